#pragma once

// Holds MeshRenderer and SkinnedMeshRenderer.

#include "engine/render/renderer.h"

namespace engine {

/// Holds an object's mesh, and draws it while enabled.
///
///     MeshRenderer: {mesh: kit/crate}
///     MeshRenderer: {mesh: {sphere: 1, color: gold}, material: {_Shine: 0.5}, casts_shadows: false}
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;  ///< Shared: copy it before changing it for one object.

    static void describe(Describe<MeshRenderer>& type);

    Bounds bounds() const override;
    Shape shape_for(const Camera&) override { return {mesh.get(), object().local_to_world()}; }
};

/// A mesh with bones, as data: it is drawn in its rest pose.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    Ref<Object> root_bone;

    static void describe(Describe<SkinnedMeshRenderer>& type);

    Bounds bounds() const override;
    Shape shape_for(const Camera&) override { return {mesh.get(), object().local_to_world()}; }
};

}  // namespace engine
