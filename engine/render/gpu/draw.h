#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

/// Every draw of the engine passes through here, into the current `TargetScope`.
namespace engine::gpu {

/// As content/shaders/include/vertex.glsl reads it.
struct Vertex {
    Vec3 position, normal;
    Rgba8 color{255, 255, 255, 255};
    Vec2 uv, sway_glow;
};

/// Fills a vertex array and its two buffers, making them first if need be.
void upload(Handle& array, Handle& vertex_buffer, Handle& index_buffer, std::span<const Vertex> vertices,
            std::span<const std::uint32_t> indices);

struct Call {
    const Material& material;
    Mat4 model;
    const PropertyBlock* own = nullptr;       ///< Laid over the material.
    const PropertyBlock* view = nullptr;      ///< The camera's uniforms.
    const PropertyBlock* lighting = nullptr;  ///< The lights' uniforms.
    std::string_view defines;
    bool two_sided = false, ignores_depth = false;  ///< Whatever the material says.
    std::function<void()> before;                   ///< Further state, set last.
};

/// Indices of a sub-mesh as it lies on the device, from the start of the sub-mesh: see `Mesh::chunks`.
struct IndexRange {
    std::size_t first = 0, count = 0;
};

/// All of the sub-mesh, or the range.
void draw(const Call& call, const Mesh& mesh, int sub_mesh = 0, std::optional<IndexRange> range = {});
/// For vertices that are drawn only once.
void draw(const Call& call, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
          bool lines = false);
/// All of clip space, with UVs from 0 to 1.
void draw_full_screen(const Call& call);

/// How many draws have been made so far, so as to tell whether some code drew anything.
std::uint64_t draws_made();

}  // namespace engine::gpu
