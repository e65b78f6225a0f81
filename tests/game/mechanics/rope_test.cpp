/*
 * Checks the geometry behind ropes and rails against shapes simple enough to work out by hand:
 * splines, the tube built around them, Bézier rails and the tangent between two wheels. The
 * fixture supplies a spline through given points and a straight rail, and most expected numbers
 * follow from their even spacing. Splines sample their points into positions and frames, and the
 * editor and WireBuilder turn a path into a mesh.
 */
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/mechanics/gadgets/pulley/pulley.h"
#include "game/mechanics/rope/ccr_spline_editor.h"
#include "game/mechanics/rope/points_sequence.h"
#include "tests/support/world_test.h"

namespace {

using namespace game;
using engine::Vec3;
using support::near;

class RopeTest : public support::WorldTest {
protected:
    // An amount above 0 is the number of steps in a segment; 0 samples by length instead. The
    // points must be in place before the spline is computed, which happens here and without a
    // step.
    CentripetalCMSpline3& spline_through(std::initializer_list<Vec3> positions, float amount = 10) {
        auto& spline = *engine::create_object("Spline")->add<CentripetalCMSpline3>();
        for (const Vec3 position : positions) {
            spline.points.push_back(engine::create_object("Point"));
            spline.points.back()->set_position(position);
        }
        spline.amountOfPoints = amount;
        spline.compute_CentripetalCatmulRom();
        return spline;
    }

    // Eight control points make two cubic segments, with the joint at z = 3 given twice. Even
    // spacing makes z grow evenly with t, so z = 6t over the whole rail.
    static Bezier_Rail_Path straight_rail() {
        Bezier_Rail_Path rail;
        for (const float z : {0.0f, 1.0f, 2.0f, 3.0f, 3.0f, 4.0f, 5.0f, 6.0f}) rail.Add({0, 0, z});
        return rail;
    }
};

TEST_F(RopeTest, ASplineRunsBetweenItsInnerPointsAndSkipsRepeatedOnes) {
    const Vec3 a{0, 1, 0}, b{1, 2, 0}, c{4, 2, 1}, d{6, 0, 0};
    for (const auto* spline : {&spline_through({a, b, c, d}), &spline_through({a, b, b, c, c, d})}) {
        // Ten steps from b to c give 11 samples, both ends included. The outer points a and d only
        // shape the curve, and repeating b and c must change nothing.
        ASSERT_EQ(spline->spline_points.size(), 11u);
        EXPECT_TRUE(near(spline->spline_points.front(), b));
        EXPECT_EQ(spline->spline_points.back(), c);
        // The straight line from b to c is the root of 10, about 3.16, and the curve is only
        // slightly longer.
        EXPECT_NEAR(spline->length(), 3.25, 0.09);
        const Basis3& frame = spline->spline_bases.at(5);
        EXPECT_GT(dot(frame.forward(), normalized(c - b)), 0.98);
        EXPECT_NEAR(dot(frame.up(), spline->spline_points[5]), 0, 1e-2);
    }
    EXPECT_TRUE(
        near(spline_through({a, b, c, d}).get_middle_point_after(0), spline_through({a, b, c, d}).spline_points[5]));
    // A segment needs a neighbour on either side, so fewer than four points give no samples at
    // all.
    EXPECT_TRUE(spline_through({a, b, c}).spline_points.empty());

    // The flat aid samples the same segment in the world's x and y, whatever the points' depth.
    const Vec3 flat_c{c.x, c.y, 0};
    auto& flat = *spawn("CentripetalCMSpline2: {}")->get<CentripetalCMSpline2>();
    for (const Vec3 position : {a, b, flat_c, d}) {
        flat.points.push_back(engine::create_object("Point"));
        flat.points.back()->set_position(position + Vec3{0, 0, 3});
    }
    step();
    const auto& deep = spline_through({a, b, flat_c, d}).spline_points;
    // Ten samples and not 11: the flat spline leaves out the end point, so its last index, 9, is
    // compared with the deep one's 9.
    ASSERT_EQ(flat.newPoints.size(), 10u);
    for (const std::size_t k : {0, 5, 9}) {
        EXPECT_NEAR(distance(flat.newPoints[k], deep[k].xy()), 0, 1e-4) << k;
    }
}

TEST_F(RopeTest, SamplingByLengthCarriesItsStepIntoTheNextSegment) {
    const auto along = [](float x) { return Vec3{x, 1, 0}; };
    const auto& spline = spline_through({along(0), along(0.25f), along(0.5f), along(0.75f), along(1)}, 0);
    // The inner points run from 0.25 to 0.75, sampled every 0.1. The step from 0.45 crosses the
    // joint at 0.5 and lands on 0.55; starting afresh at the joint would give 0.6.
    ASSERT_EQ(spline.spline_points.size(), 6u);
    EXPECT_TRUE(near(spline.spline_points[3], along(0.55f)));
    // The inner segment is 0.05 long, shorter than one step, and still gives two samples.
    EXPECT_EQ(spline_through({along(0), along(1), along(1.05f), along(2)}, 0).spline_points.size(), 2u);
}

TEST_F(RopeTest, TheEditorBuildsATubeThroughItsPointsAndKnowsTheDistanceToIt) {
    const auto holder = spawn(R"(
children:
  Rope:
    CentripetalCMSpline3: {}
    CCR_Spline_Editor: {radius: 0.5}
    children: {Lonely: {CCR_Indexed_Point: {}}})");
    auto& editor = *holder->get_in_children<CCR_Spline_Editor>();
    EXPECT_NEAR(editor.spline_length(), 1, 1e-4) << "one point gives way to the two default ones";
    EXPECT_EQ(editor.add_point({-3, 1, 1})->name(), "Rope_p02");
    editor.add_point({-3, 1, 1});
    editor.RecreatePath();
    EXPECT_NEAR(editor.spline_length(), 4, 1e-3);
    EXPECT_TRUE(holder->find("Rope/Rope_p3"));
    // The wire is made beside the rope, under the same parent, and not as its child.
    EXPECT_EQ(editor.wire->parent(), holder);

    float t = 0;
    Vec3 point;
    std::optional<Basis3> frame;
    // The distance is to the tube's surface: the axis at y = 1 is 2 below the point, less the
    // radius of 0.5.
    EXPECT_NEAR(editor.wire->get<Points_Sequence>()->get_min_distance({0, 3, 1}, t, point, frame), 1.5, 1e-3);
    EXPECT_FLOAT_EQ(t, 0.5f);
}

TEST_F(RopeTest, ATubeHasARingForEachDistinctSampleAndFacesOutwards) {
    const Basis3 frame(true, Vec3::up, Vec3::forward, Vec3::left);
    auto wire = spawn("MeshCollider: {}");
    const std::vector<Vec3> points{{0, 0, 0}, {0, 0, 0}, {0, 0, engine::pi}};
    WireBuilder().Build(points, std::vector(3, frame), 1, 8, 0.5f, wire, nullptr);
    const auto mesh = wire->get<engine::MeshRenderer>()->mesh;
    // The repeated point gets no ring of its own, which leaves two. Each has 8 sides and 9
    // vertices, the first doubled to close the texture, so 18; the 8 sides between them take two
    // triangles each.
    EXPECT_EQ(mesh->vertex_count(), 18);
    EXPECT_EQ(mesh->triangle_count(), 16);
    EXPECT_NEAR(mesh->uvs().back().y, 1, 1e-5);
    EXPECT_GT(mesh->normals()[2].y, 0.9);
    EXPECT_EQ(wire->get<engine::MeshCollider>()->mesh, mesh);

    // Given an empty Ref, Build makes the object itself and hands it back through the same
    // argument.
    wire = nullptr;
    WireBuilder().Build(straight_rail(), 4, 5, 1, wire, nullptr);
    EXPECT_EQ(wire->get<engine::MeshRenderer>()->mesh->triangle_count(), 10);
    EXPECT_THROW(WireBuilder().Build(straight_rail(), 0, 5, 1, wire, nullptr), std::invalid_argument);
}

TEST_F(RopeTest, ARailIsWalkedByDistanceAndRefusesEndlessWalks) {
    Bezier_Rail_Path rail = straight_rail();
    float t = 0;
    EXPECT_NEAR(rail.Length(0.125f), 6, 1e-4);
    // t = 0.25 is z = 1.5; 3 further on is 4.5, and 4.5 / 6 = 0.75.
    EXPECT_NEAR(rail.GetPointForwardFrom(0.25f, 3, 15), 0.75, 1e-4);
    // Steps of 0.25 try z = 0, 1.5, 3, 4.5 and 6, of which 4.5 is nearest to 4.4. The answer is a
    // sample, not the exact nearest point, and t receives its parameter.
    EXPECT_TRUE(near(rail.NearestPoint(t, {2, 0, 4.4f}, 0.25f), {0, 0, 4.5f}));
    EXPECT_EQ(t, 0.75f);
    EXPECT_TRUE(near(rail.FirstPosition(), {0, 0, 0}));
    EXPECT_TRUE(near(rail.FirstPosition(1), {0, 0, 1}));
    rail.RecalculateLastSegment({0, 6, 3});
    EXPECT_TRUE(near(rail.LastPosition(), {0, 6, 3}));
    EXPECT_TRUE(near(rail.LastPosition(2), {0, 6 - 2 / 3.0f, 3}));
    EXPECT_EQ(rail.InterpolateTangent(1), rail.InterpolateTangent(0.99f));

    // A step of 0 or less would never reach the end of the rail, so it is refused with an
    // exception.
    EXPECT_THROW(rail.Length(0), std::invalid_argument);
    EXPECT_THROW(rail.NearestPoint(t, {}, -1), std::invalid_argument);
    // Three points are one short of a cubic segment.
    rail.worldPositions.resize(3);
    EXPECT_THROW(rail.InterpolatePositions(0.5f), std::invalid_argument);
}

TEST_F(RopeTest, ThePulleysRopeTouchesBothWheelsWhicheverIsLarger) {
    const Vec3 a{0, 5, 0}, b{6, 7, 3};
    // The other wheel has a radius of 1, so this one is smaller, equal and larger in turn.
    for (const float radius_b : {0.5f, 1.0f, 2.5f}) {
        const auto [on_a, on_b] = Pulley::outer_tangent_up(a, 1, b, radius_b);
        EXPECT_GT(on_a.y, a.y);
        EXPECT_NEAR(distance(on_b, b), radius_b, 1e-4);
        // A line touches a circle where it is at right angles to the radius, which is checked at
        // both ends.
        EXPECT_NEAR(dot(on_b - on_a, on_a - a), 0, 1e-4);
        EXPECT_NEAR(dot(on_b - on_a, on_b - b), 0, 1e-4);
    }
}

}  // namespace
