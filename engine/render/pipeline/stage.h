#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace engine {

/// Everything that takes part in this frame's pictures. Components are listed while enabled, the latest last.
struct Stage {
    struct DebugLine {
        Vec3 from, to;
        Color color;
        double until = 0;
    };

    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<Atmosphere*> atmospheres;
    std::vector<Renderer*> renderers;
    std::vector<LooseMesh> loose_meshes;
    std::vector<DebugLine> debug_lines;
};

/// The standard shaders move a vertex at most this far from where it stands, in units, and at most this fast, in units
/// a second, times its sway and the wind: the bounds of the sway that `swayed` in content/shaders/include/vertex.glsl
/// gives.
constexpr float sway_reach = 1.51f, sway_speed = 2.61f;

/// One sub-mesh with all that it takes to draw it.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int sub_mesh = 0;
    Mat4 matrix;
    const Material* material = nullptr;
    const PropertyBlock* properties = nullptr;
    Bounds bounds;
    int layer = 0, order = 0;
    bool casts_shadows = false, receives_shadows = false;
    bool loose = false;  ///< Drawn for this frame alone.

    bool is_solid() const { return material->effective_queue() <= Material::last_solid_queue; }
    /// Whether its picture changes by itself as time goes by, even where nothing about it changes.
    bool animates() const;
    /// False only when it lies wholly outside the clip space that the matrix leads to.
    bool may_show(const Mat4& view_projection) const;
};

/// Which drawing of which mesh an item is, the same from frame to frame while it goes on being drawn.
struct DrawKey {
    const PropertyBlock* properties;
    const Mesh* mesh;
    int sub_mesh;

    bool operator==(const DrawKey&) const = default;

    struct Hash {
        std::size_t operator()(const DrawKey& key) const;
    };
};

/// What is kept of an item from one frame to the next, by all that keep anything: where it stands, and one fingerprint
/// of all else about it that may show, by itself or by its shadow. Two records that are alike draw alike.
struct ItemRecord {
    std::uint64_t look = 0;
    Mat4 matrix;

    bool operator==(const ItemRecord&) const = default;
};

ItemRecord record_of(const DrawItem& item);

/// False only when the box lies wholly outside the clip space that the matrix leads to.
bool may_show(const Bounds& bounds, const Mat4& view_projection);

/// What is on the camera's layers, wherever it stands.
std::vector<DrawItem> gather_items(const Stage& stage, const Camera& camera);

}  // namespace engine
