#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/gpu/handle.h"

namespace engine {

class Value;

struct BoneWeights {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{};

    bool operator==(const BoneWeights&) const = default;
};

/// Triangles in memory; they reach the graphics device when next drawn. A triangle's front is the side from which its
/// corners run clockwise. Each list of attributes is empty or has one entry for each position.
///
/// In data it is the name of a model under content/models/, or a model written in place: see docs/models.md.
class Mesh {
public:
    using Indices = std::vector<std::uint32_t>;
    static constexpr int uv_sets = 4;
    /// The UV set in which the standard shaders find how far a vertex sways (x) and how much it glows (y).
    static constexpr int sway_glow_set = 1;

    struct Placed {
        const Mesh* mesh = nullptr;  ///< Null is passed over.
        Mat4 matrix;
    };

    std::string name;

    /// A model is built once and shared by all who name it.
    static std::shared_ptr<Mesh> from_data(const Value& data);
    /// Every sub-mesh of every piece, moved by its matrix, as one sub-mesh.
    static Mesh combine(std::span<const Placed> pieces);

    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec4>& tangents() const { return tangents_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vec2>& uvs(int set = 0) const { return uvs_.at(set); }
    const std::vector<BoneWeights>& bone_weights() const { return bone_weights_; }
    /// Leaves the bounds alone.
    void set_positions(std::vector<Vec3> positions);
    void set_normals(std::vector<Vec3> normals);
    void set_tangents(std::vector<Vec4> tangents) { tangents_ = std::move(tangents); }
    void set_colors(std::vector<Color> colors);
    void set_uvs(std::vector<Vec2> uvs, int set = 0);
    void set_bone_weights(std::vector<BoneWeights> weights) { bone_weights_ = std::move(weights); }

    /// At least 1. Sub-mesh i is drawn with the renderer's material i.
    int sub_mesh_count() const { return static_cast<int>(sub_meshes_.size()); }
    /// Three indices a triangle.
    const Indices& triangles(int sub_mesh) const { return sub_meshes_.at(sub_mesh); }
    /// Of all sub-meshes, one after another.
    Indices triangles() const;
    /// Adds sub-meshes as needed and recalculates the bounds. Throws for an index without a position.
    void set_triangles(Indices indices, int sub_mesh = 0);
    int vertex_count() const { return static_cast<int>(positions_.size()); }
    int triangle_count() const;
    void clear();

    const Bounds& bounds() const { return bounds_; }
    void set_bounds(const Bounds& bounds) { bounds_ = bounds; }
    void recalculate_bounds();
    void recalculate_normals();
    /// From the normals and UV set 0.
    void recalculate_tangents();

    /// Different after every change to what is drawn, and shared only with unchanged copies.
    std::uint64_t revision() const { return revision_; }
    /// Neighbouring triangles of a sub-mesh that all sway or all stand still, as they lie on the device.
    struct Chunk {
        std::size_t first = 0, count = 0;  ///< Indices from the start of the sub-mesh.
        Bounds bounds;
        bool sways = false;   ///< Each has a swaying corner.
        float most_sway = 0;  ///< The largest sway of its corners, in the sway UV set.
    };

    /// The OpenGL vertex array, up to date; 0 when there is nothing sound to draw. On the device a large sub-mesh's
    /// triangles are grouped into chunks, so that a part of it can be drawn alone.
    unsigned prepare() const;
    /// Of a prepared sub-mesh, in order.
    const std::vector<Chunk>& chunks(int sub_mesh) const { return chunks_.at(sub_mesh); }

private:
    void changed();
    /// The triangles reordered, and their chunks added to `chunks`.
    Indices group_into_chunks(const Indices& triangles, std::vector<Chunk>& chunks) const;

    std::vector<Vec3> positions_, normals_;
    std::vector<Vec4> tangents_;
    std::vector<Color> colors_;
    std::array<std::vector<Vec2>, uv_sets> uvs_;
    std::vector<BoneWeights> bone_weights_;
    std::vector<Indices> sub_meshes_{1};
    Bounds bounds_;
    std::uint64_t revision_ = 0;

    mutable std::uint64_t uploaded_revision_ = 0;
    mutable std::vector<std::vector<Chunk>> chunks_;
    mutable gpu::Handle vertex_array_, vertex_buffer_, index_buffer_;
};

}  // namespace engine
