#pragma once

#include <array>

#include "engine/render/mesh.h"

namespace engine {

/// Gathers the quads of a mesh that is made anew for each camera.
class QuadList {
public:
    struct Corner {
        Vec3 position;
        Color color;
        Vec2 uv;
    };

    /// Clockwise.
    void add(const std::array<Corner, 4>& corners) {
        for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
            triangles_.push_back(std::uint32_t(positions_.size()) + corner);
        for (const auto& [position, color, uv] : corners) {
            positions_.push_back(position);
            colors_.push_back(color);
            uvs_.push_back(uv);
        }
    }

    /// `right` and `up` reach from its centre to its edges.
    void add(Vec3 center, Vec3 right, Vec3 up, Color color) {
        add({{{center - right - up, color, {0, 0}},
              {center - right + up, color, {0, 1}},
              {center + right + up, color, {1, 1}},
              {center + right - up, color, {1, 0}}}});
    }

    void move_into(Mesh& mesh) {
        mesh.clear();
        mesh.set_positions(std::move(positions_));
        mesh.set_colors(std::move(colors_));
        mesh.set_uvs(std::move(uvs_));
        mesh.set_triangles(std::move(triangles_));
    }

private:
    std::vector<Vec3> positions_;
    std::vector<Color> colors_;
    std::vector<Vec2> uvs_;
    Mesh::Indices triangles_;
};

}  // namespace engine
