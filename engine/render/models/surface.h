#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::models {

/// A piece of a model while it is being built.
struct Surface {
    struct Vertex {
        Vec3 position, normal;
        Vec2 uv;
        Color color = Color::white;
        float sway = 0, glow = 0;
    };
    struct Triangle {
        std::array<std::uint32_t, 3> corners;
        int slot = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;

    std::uint32_t add(const Vertex& vertex);
    /// Wound so that it faces the way its normals do. One without area is left out.
    void join(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void join(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    /// A sheet of `columns` by `rows` cells; `vertex_at` is asked for each of their corners.
    void add_grid(int columns, int rows, const std::function<Vertex(int column, int row)>& vertex_at);
    void append(const Surface& other);

    void transform(const Mat4& matrix);
    /// Moves every vertex through a smooth function, and turns its normal with it.
    void deform(const std::function<Vec3(Vec3)>& moved);
    /// Gives each triangle its own corners and normal.
    void facet();
    void add_back_faces();

    Bounds bounds() const;
    /// Of the highest triangle at (x, z).
    std::optional<float> height_at(float x, float z) const;
    Mesh to_mesh() const;
};

/// Smooth and repeatable, from -1 to 1, with features about one unit across.
float noise(Vec3 point, int seed = 0);

}  // namespace engine::models
