#pragma once

#include <memory>
#include <span>

#include "game/mechanics/rope/basis3.h"
#include "game/mechanics/rope/bezier_rail_path.h"

namespace engine {
class Material;
}

namespace game {

/// Sweeps a circle along a curve, into a tube with open ends.
///
/// The new mesh replaces that of `wire`'s renderer, and of its mesh collider if it has one. An empty `wire` becomes a
/// new object. `material` may be null. Fewer than one vertex around throws.
class WireBuilder {
public:
    /// A ring at each distinct point, with one frame for each point. The texture wraps once round the tube, and runs
    /// along it at the same scale. `segment_length` is not consulted.
    void Build(std::span<const engine::Vec3> points, std::span<const Basis3> basis, int segment_length,
               int section_verts, float radius, engine::Ref<engine::Object>& wire,
               std::shared_ptr<engine::Material> material) const;

    /// A ring every `segment_length`, which must be above 0. It has no texture coordinates.
    void Build(const Bezier_Rail_Path& path, int segment_length, int section_verts, float radius,
               engine::Ref<engine::Object>& wire, std::shared_ptr<engine::Material> material) const;
};

}  // namespace game
