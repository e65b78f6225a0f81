/*
 * Lists the fields that data can set on the two renderers, and places their mesh's bounds in the
 * world.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/describe.h"

namespace engine {
namespace {

// Without a mesh, default bounds are placed by the object's matrix.
Bounds bounds_at(const Object& object, const Mesh* mesh) {
    return (mesh ? mesh->bounds() : Bounds{}).transformed(object.local_to_world());
}

}  // namespace

void MeshRenderer::describe(Describe<MeshRenderer>& type) {
    type.extends<Renderer>();
    type.field("mesh", &MeshRenderer::mesh);
}
ENGINE_TYPE(MeshRenderer);

Bounds MeshRenderer::bounds() const { return bounds_at(object(), mesh.get()); }

void SkinnedMeshRenderer::describe(Describe<SkinnedMeshRenderer>& type) {
    type.extends<Renderer>();
    type.field("mesh", &SkinnedMeshRenderer::mesh);
    type.field("root_bone", &SkinnedMeshRenderer::root_bone);
}
ENGINE_TYPE(SkinnedMeshRenderer);

// The root bone has no part in this: the bounds follow the object, as the drawn shape does.
Bounds SkinnedMeshRenderer::bounds() const { return bounds_at(object(), mesh.get()); }

}  // namespace engine
