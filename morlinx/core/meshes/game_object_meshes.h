#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/render/mesh_renderer.h"

/// The meshes and bounds of scene objects. A MeshRenderer is what is here called the mesh filter.
namespace zun::GameObjectExtensions {

/// Each is null where there is none.
std::shared_ptr<engine::Mesh> GetMeshFromMeshFilter(const engine::Object& object);
std::shared_ptr<engine::Mesh> GetMeshFromSkinnedMeshRenderer(const engine::Object& object);
/// The filter's mesh, or else the skinned one.
std::shared_ptr<engine::Mesh> GetMesh(const engine::Object& object);
inline auto GetMeshFromFilterOrSkinnedMeshRenderer(const engine::Object& object) { return GetMesh(object); }

inline bool HasMeshFilterWithValidMesh(const engine::Object& object) {
    return GetMeshFromMeshFilter(object) != nullptr;
}
inline bool HasSkinnedMeshRendererWithValidMesh(const engine::Object& object) {
    return GetMeshFromSkinnedMeshRenderer(object) != nullptr;
}
inline bool HasMesh(const engine::Object& object) { return GetMesh(object) != nullptr; }

// These reach the whole tree, active or not. Meshes are shared: one is changed or counted once for each object of the
// tree that uses it, and changes for its users elsewhere too.

void TransformVertices(engine::Object& object, engine::Vec3 s, engine::Vec3 off);
void TransformNormals(engine::Object& object, engine::Vec3 s);
void FlipFaces(engine::Object& object);
/// Now, in place of when they are next drawn. The engine keeps every mesh readable, whatever `markasnoreadable` says.
void UploadMeshData(engine::Object& object, bool markasnoreadable = false);
void RecalculateBounds(engine::Object& object);
int GetTrianglesCount(engine::Object& object);
int GetVerticesCount(engine::Object& object);

/// Gives the filter a copy of its mesh, so that later changes touch this object only.
void SetEditableMeshes(engine::Object& object, bool recursively);

/// Uses the object's renderer of that kind, or adds one. `collider` adds a MeshCollider each time. An empty object
/// gives an empty handle.
engine::Ref<engine::MeshRenderer> AddMesh(engine::Ref<engine::Object> object, std::shared_ptr<engine::Mesh> m,
                                          std::shared_ptr<engine::Material> mat, bool probes = false,
                                          bool collider = false);
engine::Ref<engine::SkinnedMeshRenderer> AddSkinnedMesh(engine::Ref<engine::Object> object,
                                                        std::shared_ptr<engine::Mesh> m,
                                                        std::shared_ptr<engine::Material> mat, bool probes = false,
                                                        bool collider = false);
/// The first goes on the object, and the others on new children, "<name>_part1" and so on, at the world's origin.
void AddMeshes(engine::Object& object, std::span<const std::shared_ptr<engine::Mesh>> meshes,
               const std::shared_ptr<engine::Material>& mat, bool probes = false, bool collider = false);
/// Gives the object a new, empty mesh.
std::shared_ptr<engine::Mesh> AddProceduralMesh(engine::Object& object, std::shared_ptr<engine::Material> mat,
                                                bool probes = false);
/// A new child, exactly where the object is.
engine::Ref<engine::Object> AddEmpty(engine::Object& object, std::string_view name = "");

/// Of the filter's mesh, in the mesh's own space; without one, the object's position in the world.
engine::Bounds GetMeshBounds(const engine::Object& object);
/// In the world, around the renderers of the active tree. They hold the object's position when it has none of its own.
engine::Bounds GetBounds(const engine::Object& object);
engine::Bounds GetLocalBounds(const engine::Object& object);
/// The factor that brings the longest side of its bounds to 1; infinite for bounds of no size.
float GetScaleToUnit(const engine::Object& object);
/// In pixels; all zero when its bounds are invalid.
engine::Rect GetScreenRectangle(const engine::Object& object, const engine::Camera& camera);

}  // namespace zun::GameObjectExtensions
