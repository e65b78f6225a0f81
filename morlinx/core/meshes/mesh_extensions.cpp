/*
 * Reworks the data of a mesh in place. The edits take a copy of an array, change it and set it
 * back whole, so the mesh sees one finished change. SkinAlongLine() reads the positions as they
 * are, so move the vertices before calling it.
 */
#include "morlinx/core/meshes/mesh_extensions.h"

#include <algorithm>
#include <cmath>

#include "morlinx/core/text/string_extensions.h"

namespace zun::MeshExtensions {

using engine::Mesh;
using engine::Vec3;

void Copy(Mesh& newmesh, const Mesh& mesh) {
    newmesh = mesh;
    // The assignment brings the weights along, so they can be cleared only after it.
    newmesh.set_bone_weights({});
    newmesh.recalculate_bounds();
    newmesh.name = StringExtensions::replaced(mesh.name, " Instance", "");
}

void TransformVertices(Mesh& m, Vec3 s, Vec3 off) {
    std::vector<Vec3> positions = m.positions();
    for (Vec3& position : positions) position = position * s + off;
    m.set_positions(std::move(positions));
}

void TransformNormals(Mesh& m, Vec3 s) {
    std::vector<Vec3> normals = m.normals();
    for (Vec3& normal : normals) normal = normal * s;
    m.set_normals(std::move(normals));
}

void FlipFaces(Mesh& m) {
    for (int sub_mesh = 0; sub_mesh < m.sub_mesh_count(); ++sub_mesh) {
        Mesh::Indices indices = m.triangles(sub_mesh);
        // Swapping two corners turns the winding round: (0, 1, 2) becomes (1, 0, 2). Writing the
        // test as `i + 2` avoids an unsigned wrap on an empty list.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i], indices[i + 1]);
        m.set_triangles(std::move(indices), sub_mesh);
    }
}

void SkinAlongLine(Mesh& m, Vec3 from, Vec3 to, int nodes) {
    const Vec3 direction = normalized(to - from);
    const auto last = static_cast<float>(std::max(nodes, 1) - 1);
    // Five nodes over a length of 2 give 4 / 2 = 2 bones a unit. A vertex 0.75 along then lies at
    // 1.5, half on bone 1 and half on bone 2.
    const float bones_per_unit = direction == Vec3::zero ? 0 : last / distance(from, to);

    std::vector<engine::BoneWeights> weights;
    for (const Vec3 position : m.positions()) {
        // Vertices beyond either end are held to the first or the last bone.
        const float along = std::fmin(std::fmax(bones_per_unit * dot(position, direction), 0.0f), last);
        const int bone = static_cast<int>(along);
        const float next_share = along - std::floor(along);
        // On a whole number the bone is named twice, the second time with weight 0. At the last
        // bone this avoids an index past the end.
        weights.push_back({.bones = {bone, next_share > 0 ? bone + 1 : bone}, .weights = {1 - next_share, next_share}});
    }
    m.set_bone_weights(std::move(weights));
}

}  // namespace zun::MeshExtensions
