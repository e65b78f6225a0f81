#pragma once

#include "engine/render/mesh.h"

namespace zun::MeshExtensions {

/// Fills `newmesh` with everything but the bone weights. The name loses every " Instance".
void Copy(engine::Mesh& newmesh, const engine::Mesh& mesh);

/// Scales each vertex by `s` and then moves it by `off`. The bounds stay as they were.
void TransformVertices(engine::Mesh& m, engine::Vec3 s, engine::Vec3 off);
/// The normals are not made of unit length again.
void TransformNormals(engine::Mesh& m, engine::Vec3 s);
/// Reverses the winding of every triangle; the normals stay.
void FlipFaces(engine::Mesh& m);

/// Binds each vertex to the two nearest of `nodes` bones spread along a line. The line gives a direction and a length
/// only: the bones begin at the mesh's origin. Without a length or bones, all goes to bone 0.
void SkinAlongLine(engine::Mesh& m, engine::Vec3 from, engine::Vec3 to, int nodes);

}  // namespace zun::MeshExtensions
