/*
 * Builds tube meshes by placing a ring of vertices at successive points of a curve and joining
 * each ring to the one before. Both Build overloads feed a Sweep, in order along the curve, then
 * call finish once, since it moves the vertices out, and pass the mesh to show. They differ in
 * where the rings come from: ready samples with frames, or steps along a Bezier path.
 */
#include "game/mechanics/rope/wire_builder.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {

using engine::Vec3;

constexpr float full_turn = 2 * engine::pi;

/// A tube that grows ring by ring.
class Sweep {
public:
    /// With a seam, each ring repeats its first vertex at its end.
    Sweep(int sides, float radius, bool seam) : sides_(static_cast<std::uint32_t>(sides)) {
        if (sides < 1) throw std::invalid_argument("a tube needs vertices around it");
        // Eight sides with a seam give nine vertices. The first and the last share a place but can
        // carry different texture coordinates, 0 and 1.
        for (int k = 0; k < sides + (seam ? 1 : 0); ++k) {
            const float angle = full_turn * static_cast<float>(k) / static_cast<float>(sides);
            ring_.push_back({radius * std::cos(angle), radius * std::sin(angle), 0});
        }
    }

    void add_ring(Vec3 center, engine::Quat rotation) {
        const auto next = static_cast<std::uint32_t>(positions_.size());
        const auto size = static_cast<std::uint32_t>(ring_.size());
        for (const Vec3 offset : ring_) positions_.push_back(center + rotation * offset);
        if (next == 0) return;
        const std::uint32_t last = next - size;
        for (std::uint32_t k = 0; k < sides_; ++k) {
            // Without a seam, the last of eight sides wraps round to vertex 0, as 8 % 8 = 0. With
            // one, the ring has nine vertices and 8 % 9 = 8 picks the repeated vertex instead.
            const std::uint32_t beside = (k + 1) % size;
            indices_.insert(indices_.end(),
                            {last + k, next + beside, next + k, last + k, last + beside, next + beside});
        }
    }

    std::shared_ptr<engine::Mesh> finish(std::vector<engine::Vec2> uvs) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->set_positions(std::move(positions_));
        mesh->set_uvs(std::move(uvs));
        mesh->set_triangles(std::move(indices_));
        mesh->recalculate_normals();
        mesh->recalculate_tangents();
        mesh->recalculate_bounds();
        return mesh;
    }

private:
    std::uint32_t sides_;
    std::vector<Vec3> ring_, positions_;
    engine::Mesh::Indices indices_;
};

void show(const std::shared_ptr<engine::Mesh>& mesh, engine::Ref<engine::Object>& wire,
          std::shared_ptr<engine::Material> material) {
    if (!wire) wire = engine::create_object("wire_mesh");
    auto renderer = wire->get<engine::MeshRenderer>();
    if (!renderer) renderer = wire->add<engine::MeshRenderer>();
    renderer->mesh = mesh;
    // A null material leaves the renderer's own in place.
    if (material) renderer->set_shared_material(std::move(material));
    if (const auto collider = wire->get<engine::MeshCollider>()) collider->mesh = mesh;
}

}  // namespace

void WireBuilder::Build(std::span<const Vec3> points, std::span<const Basis3> basis, int, int section_verts,
                        float radius, engine::Ref<engine::Object>& wire,
                        std::shared_ptr<engine::Material> material) const {
    if (basis.size() < points.size()) throw std::invalid_argument("a tube needs a frame for each of its points");
    Sweep sweep(section_verts, radius, true);
    std::vector<engine::Vec2> uvs;
    float length = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A repeated point would add a ring of triangles without area. Skipping it before the
        // coordinates are added as well keeps one pair of them for each vertex.
        if (i > 0 && points[i] == points[i - 1]) continue;
        if (i > 0) length += distance(points[i - 1], points[i]);
        sweep.add_ring(points[i], engine::Quat::look_rotation(basis[i].forward(), basis[i].up()));
        for (int k = 0; k <= section_verts; ++k) {
            // The length is divided by the circumference, so v grows by 1 for each stretch as long
            // as the tube is round: about 1.88 for a radius of 0.3.
            uvs.push_back({static_cast<float>(k) / static_cast<float>(section_verts), length / (full_turn * radius)});
        }
    }
    show(sweep.finish(std::move(uvs)), wire, std::move(material));
}

void WireBuilder::Build(const Bezier_Rail_Path& path, int segment_length, int section_verts, float radius,
                        engine::Ref<engine::Object>& wire, std::shared_ptr<engine::Material> material) const {
    if (segment_length <= 0) throw std::invalid_argument("segment_length must be above 0");
    constexpr int iterations = 15;
    Sweep sweep(section_verts, radius, false);
    // The loop ends once the next step reaches 1 or passes it, so no ring is placed at the path's
    // very end.
    for (float t = 0; t < 1; t = path.GetPointForwardFrom(t, static_cast<float>(segment_length), iterations)) {
        sweep.add_ring(path.InterpolatePositions(t), engine::Quat::look_rotation(path.InterpolateTangent(t)));
    }
    show(sweep.finish({}), wire, std::move(material));
}

}  // namespace game
