/*
 * Merges a small spawned scene by material in a single step, then checks what is left of the
 * sources and where the merged mesh lies.
 */
#include "game/mechanics/scenery/optimization_env.h"

#include "tests/support/world_test.h"

namespace {

using namespace engine;
using SceneryMergeTest = support::WorldTest;

TEST_F(SceneryMergeTest, ShownMeshesBecomeOneForEachMaterialWhereTheyStood) {
    const Ref<Object> scenery = spawn(R"(
OptimizationEnv: {}
children:
  Near:
    position: [10, 0, 0]
    OptimizationRules: {castShadows: false}
    children:
      Stone:
        MeshRenderer: {mesh: cube, material: unlit}
        children: {Pebble: {position: [0, 4, 0], MeshRenderer: {mesh: cube, material: unlit}}}
      Hidden: {position: [0, 50, 0], MeshRenderer: {mesh: cube, material: unlit, enabled: false}}
  Far:
    OptimizationRules: {}
    children:
      Hill: {MeshRenderer: {mesh: cube, material: unlit}}
      Haze: {MeshRenderer: {mesh: quad, material: glow}})");
    step();
    // The sources that went into a merge are switched off, while Hidden, whose renderer is
    // disabled, is left as it was.
    EXPECT_FALSE(scenery->find("Near/Stone")->active());
    EXPECT_TRUE(scenery->find("Near/Hidden")->active());

    const auto merged = find_object("MAT_unlit")->get<MeshRenderer>();
    // Stone, Pebble and Hill are cubes of 12 triangles each, so 36. Hidden would add 12 and lift
    // the bounds to y = 50.5.
    EXPECT_EQ(merged->mesh->triangle_count(), 36);
    EXPECT_TRUE(support::near(merged->bounds().max(), {10.5f, 4.5f, 0.5f}));
    EXPECT_FALSE(merged->casts_shadows) << "the first registration decides";
    EXPECT_TRUE(find_object("MAT_glow")->get<MeshRenderer>()->casts_shadows);
}

}  // namespace
