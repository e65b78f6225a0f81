/*
 * Finds the meshes of scene objects, edits or counts them over a tree, attaches new ones and
 * measures the space they take. The edits run through for_each_mesh(), which relies on GetMesh(),
 * and both ways of adding a mesh through attach_mesh(). GetBounds() is the base of the local
 * bounds, the unit scale and the screen rectangle. As meshes are shared, call SetEditableMeshes()
 * before an edit that must not reach other users of a filter's mesh.
 */
#include "morlinx/core/meshes/game_object_meshes.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "morlinx/core/meshes/bounds_extensions.h"
#include "morlinx/core/meshes/mesh_extensions.h"
#include "morlinx/core/scene/transform_extensions.h"

namespace zun {

using engine::Bounds;
using engine::Material;
using engine::Mesh;
using engine::Object;
using engine::Ref;
using engine::Vec3;

namespace GameObjectExtensions {
namespace {

constexpr int probes_off = 0, blend_probes = 1, blend_probes_and_sky = 2;

// A missing component and a component without a mesh both give null, so callers need one test
// only.
template <class Holder>
std::shared_ptr<Mesh> mesh_of(const Object& object) {
    const Ref<Holder> holder = object.get<Holder>();
    return holder ? holder->mesh : nullptr;
}

// Visits one mesh an object, the one GetMesh() picks. Nothing remembers which were visited: a mesh
// used by two objects of the tree and scaled by 2 ends 4 times as large, and one flipped twice is
// back as it was.
template <class Visit>
void for_each_mesh(Object& root, Visit visit) {
    root.walk(engine::Inactive::include, [&visit](Object& object) {
        if (const auto mesh = GetMesh(object)) visit(*mesh);
    });
}

// Serves both kinds of renderer. One that is already there is used again, and its material, probe
// modes and mesh are overwritten.
template <class Holder>
Ref<Holder> attach_mesh(Ref<Object> object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, bool probes,
                        bool collider) {
    if (!object) return {};
    Ref<Holder> holder = object->get<Holder>();
    if (!holder) holder = object->add<Holder>();
    holder->set_shared_material(std::move(material));
    // With probes on, the two modes differ: reflections may fall back on the sky, while light
    // probes are only blended.
    holder->light_probe_mode = probes ? blend_probes : probes_off;
    holder->reflection_probe_mode = probes ? blend_probes_and_sky : probes_off;
    // Copied and not moved, because the collider below takes the same mesh.
    holder->mesh = mesh;
    if (collider) object->add<engine::MeshCollider>([&mesh](engine::MeshCollider& added) { added.mesh = mesh; });
    return holder;
}

}  // namespace

std::shared_ptr<Mesh> GetMeshFromMeshFilter(const Object& object) { return mesh_of<engine::MeshRenderer>(object); }

std::shared_ptr<Mesh> GetMeshFromSkinnedMeshRenderer(const Object& object) {
    return mesh_of<engine::SkinnedMeshRenderer>(object);
}

std::shared_ptr<Mesh> GetMesh(const Object& object) {
    const auto mesh = GetMeshFromMeshFilter(object);
    // A filter whose mesh is null does not hide a skinned mesh on the same object.
    return mesh ? mesh : GetMeshFromSkinnedMeshRenderer(object);
}

void TransformVertices(Object& object, Vec3 s, Vec3 off) {
    for_each_mesh(object, [=](Mesh& mesh) { MeshExtensions::TransformVertices(mesh, s, off); });
}

void TransformNormals(Object& object, Vec3 s) {
    for_each_mesh(object, [=](Mesh& mesh) { MeshExtensions::TransformNormals(mesh, s); });
}

void FlipFaces(Object& object) { for_each_mesh(object, MeshExtensions::FlipFaces); }

void UploadMeshData(Object& object, bool /*markasnoreadable*/) {
    for_each_mesh(object, [](Mesh& mesh) { mesh.prepare(); });
}

void RecalculateBounds(Object& object) {
    for_each_mesh(object, [](Mesh& mesh) { mesh.recalculate_bounds(); });
}

int GetTrianglesCount(Object& object) {
    int count = 0;
    // Counts what the objects use and not what is stored: a mesh of 100 triangles on three objects
    // adds 300.
    for_each_mesh(object, [&count](Mesh& mesh) { count += mesh.triangle_count(); });
    return count;
}

int GetVerticesCount(Object& object) {
    int count = 0;
    for_each_mesh(object, [&count](Mesh& mesh) { count += mesh.vertex_count(); });
    return count;
}

// Copies the filter's mesh only. Skinned meshes stay shared, and MeshExtensions::Copy() would drop
// the bone weights they need. Each object gets a copy of its own, even where two shared one mesh
// before, and a repeated call copies again.
void SetEditableMeshes(Object& object, bool recursively) {
    if (const auto shared = GetMeshFromMeshFilter(object)) {
        const auto own = std::make_shared<Mesh>();
        MeshExtensions::Copy(*own, *shared);
        object.get<engine::MeshRenderer>()->mesh = own;
    }
    if (!recursively) return;
    for (const Ref<Object>& child : object.children()) SetEditableMeshes(*child, true);
}

Ref<engine::MeshRenderer> AddMesh(Ref<Object> object, std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat,
                                  bool probes, bool collider) {
    return attach_mesh<engine::MeshRenderer>(object, std::move(m), std::move(mat), probes, collider);
}

Ref<engine::SkinnedMeshRenderer> AddSkinnedMesh(Ref<Object> object, std::shared_ptr<Mesh> m,
                                                std::shared_ptr<Material> mat, bool probes, bool collider) {
    const auto renderer =
        attach_mesh<engine::SkinnedMeshRenderer>(object, std::move(m), std::move(mat), probes, collider);
    // The object serves as its own root bone. The test covers an empty `object`, for which no
    // renderer was made.
    if (renderer) renderer->root_bone = object;
    return renderer;
}

void AddMeshes(Object& object, std::span<const std::shared_ptr<Mesh>> meshes, const std::shared_ptr<Material>& mat,
               bool probes, bool collider) {
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        Ref<Object> carrier = object;
        if (i > 0) {
            carrier = engine::create_object(fmt::format("{}_part{}", object.name(), i));
            // Created without a parent and attached afterwards with its world pose kept, so the
            // object's own position, rotation and scale do not move the part.
            carrier->set_parent(object, engine::Keep::world_pose);
        }
        AddMesh(carrier, meshes[i], mat, probes, collider);
    }
}

std::shared_ptr<Mesh> AddProceduralMesh(Object& object, std::shared_ptr<Material> mat, bool probes) {
    // Hands back the very mesh the renderer holds, so filling it later changes what is drawn. A
    // mesh the object had before is replaced.
    return AddMesh(object, std::make_shared<Mesh>(), std::move(mat), probes, false)->mesh;
}

Ref<Object> AddEmpty(Object& object, std::string_view name) {
    return engine::create_object(std::string(name.empty() ? "Object" : name), object);
}

Bounds GetMeshBounds(const Object& object) {
    const auto mesh = GetMeshFromMeshFilter(object);
    return mesh ? mesh->bounds() : Bounds{object.position()};
}

Bounds GetBounds(const Object& object) {
    const auto own = object.get<engine::Renderer>();
    // Without a renderer of its own, the object's position is a point that the box must hold: for
    // an object at x = 0 with a child spanning 10 to 12, the box spans 0 to 12.
    Bounds bounds = own ? own->bounds() : Bounds{object.position()};
    for (const auto& renderer : object.get_all_in_children<engine::Renderer>()) bounds.encapsulate(renderer->bounds());
    return bounds;
}

Bounds GetLocalBounds(const Object& object) {
    return TransformExtensions::InverseTransformBounds(object, GetBounds(object));
}

float GetScaleToUnit(const Object& object) {
    const Vec3 size = GetBounds(object).size;
    // A box of size (2, 4, 1) gives 1 / 4 = 0.25.
    return 1 / std::max({size.x, size.y, size.z});
}

engine::Rect GetScreenRectangle(const Object& object, const engine::Camera& camera) {
    const Bounds bounds = GetBounds(object);
    // Tested first, so that corners as far out as the largest float are never projected.
    return BoundsExtensions::IsValid(bounds) ? BoundsExtensions::GetScreenRectangle(bounds, camera) : engine::Rect{};
}

}  // namespace GameObjectExtensions

void TransformExtensions::SetLocalCenterPosition(Object& t, Vec3 p) {
    // Shifts the object back by the centre of its mesh: with the centre at (1, 0, 0) and `p` at
    // (5, 0, 0) it is put at (4, 0, 0). The centre is in the mesh's own space, so it lands on `p`
    // for an object without rotation or scale.
    t.set_local_position(p - GameObjectExtensions::GetMeshBounds(t).center);
}

}  // namespace zun
