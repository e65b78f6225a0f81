/*
 * Checks the mesh, bounds and material helpers against results worked out by hand on small spawned
 * objects. The recurring question is what a helper reaches: a shared mesh or material or the
 * object's own copy, active children or hidden ones. Steps within a test build on one another, so
 * later expectations depend on what earlier calls left in the same mesh or material.
 */
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "morlinx/core/meshes/bounds_extensions.h"
#include "morlinx/core/meshes/game_object_materials.h"
#include "morlinx/core/meshes/game_object_meshes.h"
#include "morlinx/core/meshes/mesh_extensions.h"
#include "morlinx/core/scene/game_object_components.h"
#include "morlinx/core/scene/objects_extensions.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

namespace Go = GameObjectExtensions;
using engine::Mesh;
using engine::Vec3;
using support::near;
using Meshes = support::WorldTest;

std::shared_ptr<Mesh> two_triangles() {
    const auto mesh = std::make_shared<Mesh>();
    mesh->name = "Leaf Instance";
    mesh->set_positions({{0, 0, -1}, {1, 0, 0.5f}, {0, 1, 3}, {1, 1, 1}});
    mesh->set_triangles({0, 1, 2}, 0);
    mesh->set_triangles({1, 2, 3}, 1);
    return mesh;
}

TEST_F(Meshes, ASharedMeshChangesOnceForEachUserUnlessMadeEditable) {
    const auto shared = two_triangles();
    const auto rock = spawn("name: rock");
    Go::AddMeshes(*rock, std::array{shared, shared}, nullptr, false, true);
    const auto part = rock->find("rock_part1");
    EXPECT_EQ(part->get<engine::MeshCollider>()->mesh, shared);
    EXPECT_EQ(Go::GetTrianglesCount(*rock), 4);
    // Runs once for each of the two users on the one shared mesh: (0, 0, -1) doubled and moved is
    // (1, 0, -2), and the second time (3, 0, -4). Scaling comes before the offset.
    Go::TransformVertices(*rock, Vec3::one * 2, {1, 0, 0});
    EXPECT_EQ(shared->positions()[0], (Vec3{3, 0, -4}));

    // From here the users have copies of their own; on a mesh still shared by two, both flips
    // would cancel out.
    Go::SetEditableMeshes(*rock, true);
    Go::FlipFaces(*rock);
    EXPECT_EQ(Go::GetMesh(*part)->name, "Leaf");
    // A flip swaps the first two indices of a triangle, which reverses its winding.
    EXPECT_EQ(Go::GetMesh(*part)->triangles(1), (Mesh::Indices{2, 1, 3}));
    EXPECT_EQ(shared->triangles(1), (Mesh::Indices{1, 2, 3}));
}

TEST_F(Meshes, SkinAlongLineSharesEachVertexBetweenTwoBones) {
    using Weights = engine::BoneWeights;
    const auto mesh = two_triangles();
    // Three nodes stand at z = 0, 1 and 2. The vertex at 0.5 is split evenly between bones 0 and
    // 1, those at -1 and 3 are clamped to the end bones, and the one exactly on a node names that
    // bone twice with the weight 1.
    MeshExtensions::SkinAlongLine(*mesh, {}, {0, 0, 2}, 3);
    EXPECT_EQ(mesh->bone_weights(),
              (std::vector<Weights>{{{0, 0}, {1}}, {{0, 1}, {0.5f, 0.5f}}, {{2, 2}, {1}}, {{1, 1}, {1}}}));

    // Neither a line without length nor one without nodes has a place to measure, so the vertices
    // go wholly to bone 0.
    for (const auto& [to, nodes] : {std::pair{Vec3::zero, 3}, {Vec3::forward, 0}}) {
        MeshExtensions::SkinAlongLine(*mesh, {}, to, nodes);
        EXPECT_EQ(mesh->bone_weights(), std::vector<Weights>(4, {{0, 0}, {1}}));
    }
}

TEST_F(Meshes, BoundsHoldTheActiveRenderersAndTheBareRoot) {
    const auto root = spawn(R"(
        position: [1, 0, 0]
        children:
          Seen: {position: [3, 0, 0], scale: [2, 2, 1], MeshRenderer: {mesh: cube}}
          Hidden: {active: false, position: [0, 50, 0], MeshRenderer: {mesh: cube}}
    )");
    // The visible cube spans 3 to 5 in x, and the root's own position at x = 1 stretches that to a
    // width of 4. The inactive cube at y = 50 would show up in the height.
    EXPECT_TRUE(near(Go::GetBounds(*root).size, {4, 2, 1}));
    EXPECT_TRUE(near(Go::GetLocalBounds(*root).center, {2, 0, 0}));
    EXPECT_FLOAT_EQ(Go::GetScaleToUnit(*root), 0.25f);
    EXPECT_TRUE(Go::IsEmpty(*root) && !Go::IsEmpty(*root->find("Seen")));
    EXPECT_FALSE(BoundsExtensions::IsValid(BoundsExtensions::FromPointCloud({})));

    // 10 pixels to a unit, with the origin at (100, 50).
    const auto camera = spawn("{position: [0, 0, -9], Camera: {orthographic: true, target: {size: [200, 100]}}}")
                            ->get<engine::Camera>();
    const engine::Rect seen = Go::GetScreenRectangle(*root, *camera);
    EXPECT_TRUE(near(Vec3{seen.x, seen.y, seen.width}, {110, 40, 40}));
    // This variant starts at the upper edge, 60, and reaches down with a negative height.
    const engine::Rect from_top = ObjectsExtensions::ToScreenSpace(*camera, Go::GetBounds(*root));
    EXPECT_TRUE(near(Vec3{from_top.y, from_top.width, from_top.height}, {60, 40, -20}));
    const auto corners = BoundsExtensions::GetScreenSpaceCornerPoints(Go::GetBounds(*root), *camera);
    // Round the near face, then round the far one, which an orthographic camera sees in the same place.
    constexpr std::array<Vec3, 4> round{{{110, 40, 0}, {150, 40, 0}, {150, 60, 0}, {110, 60, 0}}};
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(near(Vec3{corners[i].x, corners[i].y, 0}, round[i % 4])) << i;
}

TEST_F(Meshes, BlendingSetsEverythingThatGoesWithIt) {
    engine::Material material(nullptr);
    const auto state = [&material] {
        std::string text;
        for (const char* name : {"_Mode", "_SrcBlend", "_DstBlend", "_ZWrite"})
            text += fmt::format("{} ", material.get_int(name));
        for (const char* name : {"TEST", "BLEND", "PREMULTIPLY"}) {
            if (material.keywords.has(fmt::format("_ALPHA{}_ON", name))) text += fmt::format("{} ", name);
        }
        return text + std::to_string(material.queue);
    };
    // The rows share one material, so they also show that the keyword of the row before is
    // switched off. Modes 100 to 103 are stored less 100, and 99 ends up like 103.
    for (const auto& [mode, expected] : {std::pair{101, "1 1 0 1 TEST 2450"},
                                         {102, "2 5 10 0 BLEND 3000"},
                                         {100, "0 1 0 1 -1"},
                                         {103, "3 1 10 0 PREMULTIPLY 3000"},
                                         {99, "3 1 10 0 PREMULTIPLY 3000"}}) {
        ObjectsExtensions::SetStandardMode(material, mode);
        EXPECT_EQ(state(), expected);
    }
    // Negative factors pick the defaults, 5 and 10.
    ObjectsExtensions::SetStandardBlending(material, -1, -1);
    EXPECT_EQ(state(), "3 5 10 0 BLEND 3000");
    ObjectsExtensions::SetStandardBlending(material, 1, 1);
    EXPECT_EQ(state(), "3 1 1 0 BLEND 3000") << "adding is no solid blend, though it takes all of the source";
    ObjectsExtensions::SetStandardSolid(material);
    EXPECT_EQ(state(), "0 1 0 1 2000");
}

TEST_F(Meshes, MaterialChangesStayWithTheirObject) {
    const auto shared = std::make_shared<engine::Material>(nullptr);
    shared->set_color(engine::Color::red);
    const auto object = spawn("MeshRenderer: {mesh: cube}");
    Go::SetMaterial(*object, shared);

    // A negative channel keeps its old value, so red becomes (1, 1, 0, 0). The alpha of 0 also
    // disables the renderer, and a visible alpha enables it again.
    Go::SetMaterialColor(*object, {-1, 1, -1, 0}, true);
    EXPECT_EQ(Go::GetMaterial(*object)->color(), (engine::Color{1, 1, 0, 0}));
    EXPECT_FALSE(Go::GetRenderer(*object)->enabled());
    Go::SetMaterialAlpha(*object, 0.5f, true);
    EXPECT_TRUE(Go::GetRenderer(*object)->enabled());
    EXPECT_EQ(shared->color(), engine::Color::red);
    const auto picture = std::make_shared<engine::Texture>(engine::Image(1, 1, engine::Rgba8{}));
    Go::SetMaterialTexture(*object, picture);
    EXPECT_TRUE(Go::GetMaterial(*object)->main_texture() == picture && !shared->main_texture());
    EXPECT_THROW(Go::GetMaterial(*object, 1), std::out_of_range);
}

}  // namespace
}  // namespace zun
