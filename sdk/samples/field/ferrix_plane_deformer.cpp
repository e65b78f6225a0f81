/*
 * Builds a flat grid mesh on creation and bends it every frame to follow the magnetic field.
 * Creation also adds the renderer, which the start step then looks up, and start creates the
 * interpolation that each update reads. Updates move only the inner vertices, starting from their
 * last positions, so heights ease towards their goal instead of jumping.
 */
#include "sdk/samples/field/ferrix_plane_deformer.h"

#include "engine/scene/describe.h"

namespace nubo {

void FerrixPlaneDeformer::describe(engine::Describe<FerrixPlaneDeformer>& type) {
    type.field("InterpolationGridSize", &FerrixPlaneDeformer::InterpolationGridSize);
    type.field("HeightFactor", &FerrixPlaneDeformer::HeightFactor);
    type.field("PlaneMaterial", &FerrixPlaneDeformer::PlaneMaterial);
    type.field("PlaneLength", &FerrixPlaneDeformer::PlaneLength);
    type.field("PlaneWidth", &FerrixPlaneDeformer::PlaneWidth);
    type.property("peak", [](const FerrixPlaneDeformer& self) { return self._mesh->bounds().max().y; });
}
ENGINE_TYPE(FerrixPlaneDeformer);

void FerrixPlaneDeformer::GenerateProceduralPlane() {
    // With fewer than 2 vertices on a side, the division by n - 1 below would have no valid
    // result.
    InterpolationGridSize = std::max(InterpolationGridSize, 2);
    const auto n = static_cast<std::uint32_t>(InterpolationGridSize);
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uvs;
    engine::Mesh::Indices triangles;
    for (std::uint32_t corner = 0; corner < n * n; ++corner) {
        const std::uint32_t row = corner / n, column = corner % n;
        const engine::Vec2 uv =
            engine::Vec2{static_cast<float>(column), static_cast<float>(row)} / static_cast<float>(n - 1);
        uvs.push_back(uv);
        vertices.push_back({(uv.x - 0.5f) * PlaneLength, 0, (uv.y - 0.5f) * PlaneWidth});
        // Vertices in the last row and column begin no cell. For n = 3, corner 0 gives the
        // triangles 3, 1, 0 and 3, 4, 1, and the four cells take 24 indices in all.
        if (row < n - 1 && column < n - 1)
            triangles.insert(triangles.end(), {corner + n, corner + 1, corner, corner + n, corner + n + 1, corner + 1});
    }
    _mesh->set_positions(std::move(vertices));
    _mesh->set_normals(std::vector(n * n, engine::Vec3::up));
    _mesh->set_uvs(std::move(uvs));
    _mesh->set_triangles(std::move(triangles));

    object().add<engine::MeshRenderer>([this](engine::MeshRenderer& renderer) {
        renderer.mesh = _mesh;
        renderer.casts_shadows = renderer.receives_shadows = false;
        renderer.set_shared_material(PlaneMaterial);
    });
}

// The grid size must stay what it was when the mesh was built, or the wrong vertices count as
// edge. For a size of 3, only index 4 is inside.
bool FerrixPlaneDeformer::IsBorderVertice(int index) const {
    const int n = InterpolationGridSize;
    return index < n - 1 || index > n * (n - 1) || index % n == 0 || (index + 1) % n == 0;
}

void FerrixPlaneDeformer::on_start() {
    constexpr int power = 4;
    object().get<engine::MeshRenderer>()->set_shared_material(PlaneMaterial);
    MagnetometerManager& manager = *object().get<MagnetometerManager>();
    _ferrixInterpolation.emplace(manager, InterpolationGridSize, power);
    // A wired board may have answered before anything listened.
    if (!manager.Magnetometers().empty()) _ferrixInterpolation->GenerateGrid();
}

void FerrixPlaneDeformer::update() {
    _ferrixInterpolation->UpdateFieldVectors();
    const engine::Mat4 to_world = object().local_to_world(), to_local = object().world_to_local();
    std::vector<engine::Vec3> vertices = _mesh->positions();
    for (int index = 0; index < std::ssize(vertices); ++index) {
        if (IsBorderVertice(index)) continue;
        // The field is sampled at world x and z, and the height is measured from the object's
        // world y, so the point goes to world space and back.
        engine::Vec3 point = to_world.transform_point(vertices[index]);
        const float height = length(_ferrixInterpolation->GetField(point.x, point.z)) * HeightFactor * 0.001f;
        // A field of length 50 with a HeightFactor of 20 aims 1 unit up. At 0.02 seconds a frame,
        // the point covers 4% of what remains.
        point.y = engine::lerp(point.y, to_world.position().y + height, 2 * engine::Clock::delta());
        vertices[index] = to_local.transform_point(point);
    }
    _mesh->set_positions(std::move(vertices));
    _mesh->recalculate_normals();
    _mesh->recalculate_bounds();
}

}  // namespace nubo
