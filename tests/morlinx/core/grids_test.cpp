/*
 * Lays out two kinds of grid in a small world and checks where their cells and objects end up. The
 * flat grid is laid out repeatedly on one object, so each case also tests how the cells of the
 * previous one are reused or retired. Further tests let bodies fall through the cells and let the
 * randomizer place, scatter and clean its templates, stepping the world where a change needs time
 * to show.
 */
#include <cmath>

#include "morlinx/core/grids/flat_grid.h"
#include "morlinx/core/grids/grid_2d_randomizer.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using Grids = support::WorldTest;

TEST_F(Grids, AFlatGridReusesItsCellsForEachLayout) {
    const auto grid = spawn("{layer: 5, FlatGrid: {}}")->get<FlatGrid>();
    const struct {
        float radius, side;
        int cells, warnings_so_far;
        // Stands last so that most layouts can leave it out.
        float height = 1;
    } layouts[] = {{10, 1, 316, 0}, {18, 1, 1020, 0}, {20, 1, 1024, 1},
                   {1, 1, 4, 1},    {3, 4, 4, 1, 2},  // each centre, at (±2, 1, ±2), lies at 3 exactly
                   {0.5f, 1, 0, 1}, {10, 0, 0, 1}};
    // Cells count when their centre is within the radius, the limit included: for radius 1 the
    // centres (±0.5, 0.5, ±0.5) lie at 0.87, which gives 4. The cap is 1024, and a side of 0 gives
    // no cells. The warnings add up over the loop.
    for (const auto& layout : layouts) {
        grid->radiusConstraint = layout.radius;
        grid->cellSide = layout.side;
        grid->height = layout.height;
        grid->lay_out();
        EXPECT_EQ(std::ssize(grid->wrapper->get_all_in_children<InTriggerCounter>()), layout.cells);
        EXPECT_EQ(grid->box_colliders_in_use_count, layout.cells);
        EXPECT_EQ(support::logged("grid can only have 1024cells"), layout.warnings_so_far);
    }
    // The last layout uses no cells, yet the colliders are kept for reuse, so there is still a
    // first one.
    EXPECT_EQ(grid->box_colliders.front()->layer(), 5) << "a cell is on its grid's layer";
}

TEST_F(Grids, ACellCountsABodyThatFallsThroughIt) {
    const auto grid = spawn("FlatGrid: {cellSide: 4, height: 4, radiusConstraint: 4}")->get<FlatGrid>();
    // Falls through the cell whose centre is (2, 2, 2). The second body falls through another cell
    // but has no counted type, so it must leave no entry.
    spawn("{position: [2, 6, 2], SphereCollider: {}, Rigidbody: {}, CountedType: {countedTypeID: 3}}");
    spawn("{position: [-2, 6, 2], SphereCollider: {}, Rigidbody: {}}");
    int in_use = 0;
    const auto cells = grid->GetCells(in_use);
    ASSERT_EQ(in_use, 4);

    using Counts = std::map<int, int>;
    EXPECT_TRUE(run_until([&] { return cells[3]->counter == Counts{{3, 1}}; }));
    // After the body leaves, its type stays in the map with a count of 0.
    EXPECT_TRUE(run_until([&] { return cells[3]->counter == Counts{{3, 0}}; }));
    for (const auto& other : cells.first(3)) EXPECT_TRUE(other->counter.empty());
}

TEST_F(Grids, TheRandomizerFillsItsAreaByWeight) {
    const auto field = spawn(R"(
        position: [50, 0, 0]
        BoxCollider: {size: [3, 1, 6]}
        Grid_2D_Randomizer:
          area: .
          grid_size: [2, 2]
          templates: [{template: {name: Never}, weight: 0}, {template: {name: Fern}, weight: 3}]
    )");
    const auto randomizer = field->get<Grid_2D_Randomizer>();
    randomizer->place();
    ASSERT_EQ(field->child_count(), 4);
    // Two places divide a width of 3 into three parts, so x is -1.5 + 1 = -0.5, and likewise z is
    // -3 + 4 = 1. z varies faster than x in the numbering.
    EXPECT_TRUE(support::near(field->find("Fern 001")->local_position(), {-0.5f, 0, 1}));
    EXPECT_TRUE(support::near(field->find("Fern 002")->local_position(), {0.5f, 0, -1}));

    // Scattered round its cell, a fern stays on the ground and within the radius.
    randomizer->clean();
    // Lets the cleaned ferns disappear before the new ones are counted.
    step();
    randomizer->displacement_radius = 0.25f;
    randomizer->place();
    ASSERT_EQ(field->child_count(), 4);
    for (const engine::Ref<engine::Object> fern : field->children()) {
        const engine::Vec3 at = fern->local_position();
        EXPECT_EQ(at.y, 0);
        // The absolute values fold all four cells on to the one at (0.5, 1), so one distance
        // serves them all.
        EXPECT_LE(std::hypot(std::abs(at.x) - 0.5f, std::abs(at.z) - 1), 0.25f + 1e-5f) << fern->name();
    }

    randomizer->clean();
    randomizer->displacement_radius = 0;
    // Only the template of weight 0 is left, so there is nothing to choose and nothing gets
    // placed.
    randomizer->templates.pop_back();
    randomizer->place();
    step();
    EXPECT_EQ(field->child_count(), 0);
}

}  // namespace
}  // namespace zun
