/*
 * Runs the physics on small scenes and checks where bodies end up, how fast they move and what
 * stirs the frame rate. PhysicsTest supplies ground(), block(), ball() and spawn(), and step() or
 * run_for() moves the world on. Balls feel no gravity until a test switches it on, so most scenes
 * show one effect alone. Expected values are mostly worked out from the shapes: the ground's top
 * is at 0, a block is 2 high and a ball has a radius of 0.5.
 */
#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "engine/base/yaml.h"
#include "engine/scene/lifecycle.h"
#include "tests/engine/physics/physics_test.h"

namespace engine {
namespace {

using support::near;
using Bodies = PhysicsTest;

TEST_F(Bodies, ATowerStandsForAMinuteAndFallsWithItsBase) {
    ground();
    std::vector<Ref<Object>> tower;
    // Each block is 2 high, so the centres lie at 1, 3, 5 and so on up to 19, touching from the
    // start.
    for (int i = 0; i < 10; ++i) tower.push_back(block({0, 1 + 2.0f * i, 20}));

    run_for(60);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(near(tower[i]->position(), {0, 1 + 2.0f * i, 20}, 0.1f)) << i;

    destroy(tower.front());
    run_for(2);
    // Without its base the tower comes down by one block, from 19 to 17, if it does not topple.
    EXPECT_LT(tower.back()->position().y, 17.1f);
}

TEST_F(Bodies, ABallRollsOffTheGentlestSlope) {
    ground()->set_euler({1, 0, 0});
    const auto rock = ball({0, 0.5f, 0});
    rock->use_gravity = true;
    run_for(4);
    EXPECT_GT(rock->object().position().z, 3);
}

TEST_F(Bodies, ABallSetRollingSlowlyOverTheLevelKeepsRolling) {
    ground();
    const auto rolling = ball({0, 0.5f, 0}, {0, 0, 0.05f});
    rolling->use_gravity = true;
    // A spin of 0.1 on a radius of 0.5 gives the 0.05 at which the ball travels, so it rolls
    // without sliding and friction has nothing to slow. In 10 seconds it covers 0.5. A body put to
    // rest for being slow would fall short.
    rolling->angular_velocity = {0.1f, 0, 0};
    run_for(10);
    EXPECT_NEAR(rolling->object().position().z, 0.5f, 0.05f);
}

TEST_F(Bodies, ASlidingBlockStopsAsFarAsTheMeanOfBothSurfacesFrictionsAllows) {
    ground();  // of the usual friction, 0.6
    // Even at 0 the block stops, because the mean with the ground is 0.3. Multiplying the two, or
    // taking the smaller, would let it slide on for ever.
    for (const float friction : {0.2f, 0.0f}) {
        const Ref<Object> sliding = block({0, 1, 0});
        sliding->get<Collider>()->friction = friction;
        // Lets the block settle first, so that friction acts from the moment it is given its
        // speed.
        step(10);
        sliding->get<Rigidbody>()->velocity = {8, 0, 0};
        run_for(3);
        // v² / 2µg, with µ the mean of the two frictions.
        const float mean = (friction + 0.6f) / 2;
        EXPECT_NEAR(sliding->position().x, 64 / (2 * mean * -gravity.y), 0.1f) << friction;
        // Removed at once because the next block starts in the same place.
        destroy_now(sliding);
    }
}

TEST_F(Bodies, FastBallsBounceAlikeOffAThinWall) {
    spawn("{position: [0, 0, 10], BoxCollider: {size: [200, 10, 0.3]}}");
    std::vector<Ref<Rigidbody>> balls;
    // At 50 a second and 50 steps a second, a ball moves 1 unit a step, more than the wall's 0.3.
    // The starts are spread over 49 * 0.0203 = 0.99 units, so the balls meet the wall at nearly
    // every point within a step. They stand 2 apart and do not touch each other.
    for (int i = 0; i < 50; ++i) balls.push_back(ball({2.0f * i - 50, 0, 0.0203f * i}, {0, 0, 50}));

    run_for(0.5);
    for (const auto& each : balls) {
        EXPECT_LT(each->object().position().z, 10);
        // Every ball comes back at half its speed, wherever in the step it struck.
        EXPECT_TRUE(near(each->velocity, {0, 0, -25}, 0.25f));
    }
}

TEST_F(Bodies, ASceneReplaysBitForBitWhateverCameBefore) {
    // Builds the level, runs 200 frames and gives the poses of its children. With queries, it also
    // casts a sphere before each step and ignores the result, since asking the world must not
    // change how it moves.
    const auto play = [&](bool with_queries) {
        const auto level = create_object("Level");
        ground()->set_parent(level);
        for (int i = 0; i < 24; ++i) {
            const int column = i % 4, row = i / 4;
            block({2.1f * column, 1 + 2.0f * row, 10})->set_parent(level);
        }
        spawn(R"(
            position: [3, 14, 10]
            Rigidbody: {}
            BoxCollider: {size: [7, 1, 2]}
            CapsuleCollider: {center: [2, 1, 0], axis: z})")
            ->set_parent(level);
        const auto rock = ball({0, 3, 0}, {12, 4, 45});
        rock->mass = 8;
        rock->object().set_parent(level);

        for (int frame = 0; frame < 200; ++frame) {
            if (with_queries) sphere_cast({{0, 1, 0}, Vec3::forward}, 0.5f, 30);
            step();
        }
        std::vector<Mat4> poses;
        // Read before the level is destroyed. The order is that of creation, which makes the two
        // lists comparable item by item.
        for (const auto& child : level->children()) poses.push_back(child->local_to_world());
        destroy_now(level);
        return poses;
    };

    const auto first = play(false);
    // Child 0 is the ground, so child 22 is block 21: column 1 and row 5, which started at {2.1,
    // 11, 10}. Without this check a wall that never moved would replay perfectly and prove
    // nothing.
    ASSERT_GT(distance(first[22].position(), {2.1f, 11, 10}), 1) << "the wall should have fallen";

    const auto clutter = create_object("Clutter");
    Random random(7);
    for (int i = 0; i < 30; ++i) block(random.in_unit_sphere() * 4)->set_parent(clutter);
    // The clutter collides for a while and then goes, so the second run starts in a world that has
    // been used.
    step(17);
    destroy_now(clutter);

    // Compared exactly and without a tolerance, since the smallest difference grows with every
    // collision.
    EXPECT_TRUE(play(true) == first);
}

TEST_F(Bodies, ALevelLoadedTwiceEndsInTheSamePosesWhileAKeptBodyLivesOn) {
    // The kept body means that the world never empties, so only the load itself can make it fresh. It touches
    // nothing: one that did would take part in the same solve, and its own pose is not replayed.
    make_persistent(ball({-90, 50, -90}, {0, 0, 1})->object());
    std::string yaml = "children:\n  Ground: {position: [0, -1, 0], BoxCollider: {size: [200, 2, 200]}}\n";
    for (int i = 0; i < 24; ++i) {
        // Doubled braces come out of fmt::format as single ones, which YAML reads as a map.
        yaml += fmt::format("  Block{}: {{position: [{}, {}, 10], Rigidbody: {{}}, BoxCollider: {{size: 2}}}}\n", i,
                            2.1f * (i % 4), 1 + 2 * (i / 4));
    }
    yaml += "  Rock: {position: [0, 3, 0], Rigidbody: {mass: 8, velocity: [12, 4, 45]}, SphereCollider: {}}\n";
    const auto level = detail::read_blueprint(parse_yaml(yaml), "Level");
    const auto play = [&] {
        // LoadMode::single replaces the scene, so each run starts without the bodies of the one
        // before, apart from the persistent one.
        detail::Lifecycle::get().change_scenes([&] { detail::Lifecycle::get().load(level, LoadMode::single); });
        step(200);
        std::vector<Mat4> poses;
        for (const auto& root : active_scene().roots()) poses.push_back(root->local_to_world());
        return poses;
    };
    const auto first = play();
    ASSERT_GT(distance(first[22].position(), {2.1f, 11, 10}), 1) << "the wall should have fallen";

    Random random(7);
    // These are left in the scene on purpose: the second load has to clear them away.
    for (int i = 0; i < 30; ++i) block(random.in_unit_sphere() * 4);
    step(17);
    EXPECT_TRUE(play() == first);
}

TEST_F(Bodies, GravityDragAndAddedAccelerationAreEachBodysOwn) {
    const auto falling = ball({0, 0, 0}), dragged = ball({5, 0, 0}, {10, 0, 0}), pushed = ball({-5, 0, 0});
    falling->use_gravity = true;
    dragged->drag = 1;
    pushed->mass = 9;
    for (int i = 0; i < 50; ++i) {
        // An added acceleration lasts for one step, so it is given again before each. Fifty steps
        // are a second, which makes 3 units a second, and the mass of 9 does not matter.
        pushed->add_acceleration({0, 0, 3});
        step();
    }
    EXPECT_TRUE(near(falling->velocity, gravity, 0.01f));
    // After a second with a drag of 1 this is 10 / e = 3.679. Taking a fiftieth off in each step
    // would give 3.642, which is outside the tolerance.
    EXPECT_NEAR(dragged->velocity.x, 3.679f, 0.01f);
    EXPECT_TRUE(near(pushed->velocity, {0, 0, 3}));

    const auto held = ball({0, 0, 5});
    held->kinematic = true;
    held->add_acceleration({0, 0, 100});
    held->velocity = {0, 0, 10};
    held->angular_velocity = {0, 10, 0};
    step();
    EXPECT_TRUE(near(held->velocity, {}) && near(held->angular_velocity, {})) << "a kinematic body's read zero";
    held->kinematic = false;
    step();
    EXPECT_TRUE(near(held->velocity, {})) << "what was added while it was kinematic is gone";
}

TEST_F(Bodies, OnlyWhatComesFastEnoughBouncesAndAKinematicBodyStrikesAsFarAsItSweeps) {
    ground();
    // The slow one touches the ground already, so no gap is left to take its bounce.
    const auto slow = ball({0, 0.5f, 0}, {0, -2.5f, 0}), fast = ball({5, 0.6f, 0}, {0, -6, 0});
    // Moved by as much as a sweep may go, or a little more, through a ball that lies in its way.
    std::vector<std::pair<Ref<Object>, Ref<Rigidbody>>> paddles;
    for (const float z : {10.f, 20.f}) {
        const auto paddle = spawn("{Rigidbody: {kinematic: true}, BoxCollider: {size: 1}}");
        paddle->set_position({0, 2, z});
        paddles.emplace_back(paddle, ball({1.4f, 2, z}));
    }
    // Puts the paddles into the world where they stand, so that the next positions count as moves
    // from there.
    step();
    paddles[0].first->set_position({Rigidbody::longest_sweep, 2, 10});
    // A hundredth further than a sweep may go, so the paddle jumps. It gives the ball no blow, and
    // at most pushes it out of the way.
    paddles[1].first->set_position({Rigidbody::longest_sweep + 0.01f, 2, 20});
    run_for(1);
    EXPECT_NEAR(slow->object().position().y, 0.5f, 0.01f) << "at rest";
    EXPECT_GT(fast->velocity.y, 2) << "bounced";
    EXPECT_GT(paddles[0].second->velocity.x, 20) << "struck";
    EXPECT_LT(paddles[1].second->velocity.x, 5) << "pushed aside";
}

TEST_F(Bodies, AThrownBallFallsBelowTheIdealCurveAsFarAsTheStepsSay) {
    // What the aim line allows for: its path is the ideal curve, and the rock's steps take it a little lower.
    const Vec3 start{0, 2, 0}, throw_velocity{3, 24, 24};
    const auto thrown = ball(start, throw_velocity);
    thrown->use_gravity = true;
    int done = 0;
    for (const int steps : {25, 50, 75}) {
        // Goes only from the mark reached before to the next one, 25 steps each time, so that the
        // ball has made 25, 50 and 75 steps in all.
        step(steps - std::exchange(done, steps));
        const float seconds = static_cast<float>(steps) * Clock::fixed_step;
        const Vec3 ideal = start + throw_velocity * seconds + gravity * (seconds * seconds / 2);
        SCOPED_TRACE(seconds);
        EXPECT_TRUE(near(thrown->object().position(), ideal + Vec3{0, -fall_below_curve(gravity, seconds), 0}, 1e-3f));
        // Ten times the tolerance above, so the ideal curve alone would not pass.
        EXPECT_GT(fall_below_curve(gravity, seconds), 0.01f);
    }
}

TEST_F(Bodies, FrozenAxesHoldUnderABlowAndSpinIsLimited) {
    EXPECT_EQ(Axes::from_data(Value("y")), (Axes{.y = true}));
    // The letters may come in either order, but one that is no axis is refused.
    EXPECT_EQ(Axes::from_data(Value("zx")), (Axes{.x = true, .z = true}));
    EXPECT_THROW(Axes::from_data(Value("xw")), ContentError);
    // The door may turn only about its own x, which the quarter turn about z points along the
    // world's y. The ball strikes it off centre on both sides, so the blow would also turn it
    // about the frozen axes.
    const auto door = spawn(R"(
        rotation: [0, 0, 90]
        Rigidbody: {freeze_position: xyz, freeze_rotation: yz, max_angular_speed: 2}
        BoxCollider: {size: [4, 4, 0.5]})");
    ball({1.5f, 1.5f, -3}, {0, 0, 40});
    step(10);

    // One that may not turn at all is given a spin.
    const auto fixed = ball({20, 0, 0});
    fixed->freeze_rotation = {.x = true, .y = true, .z = true};
    fixed->angular_velocity = {1, 2, 3};
    // And one spun faster than any body may turn unless told otherwise.
    const auto whirled = ball({30, 0, 0});
    whirled->angular_velocity = {0, 80, 0};
    // Without angular drag, only the limit can bring 80 down to 50.
    whirled->angular_drag = 0;
    step(10);
    EXPECT_NEAR(length(whirled->angular_velocity), 50, 0.01f);

    EXPECT_TRUE(near(door->position(), {}, 0.01f));
    const Vec3 spin = door->get<Rigidbody>()->angular_velocity;
    EXPECT_TRUE(near(spin, {0, -2, 0}, 0.05f)) << "its own x is the world's y";
    EXPECT_TRUE(near(fixed->object().rotation(), {}));
}

TEST_F(Bodies, TheCentreOfMassDecidesWhetherAnOverhangTips) {
    // The stand reaches from -1 to 1 in x and has its top at 0. A plank tips when its centre of
    // mass lies more than 1 from the middle. They are spread along z so that they do not meet.
    spawn("{position: [0, -1, 0], BoxCollider: {size: [2, 2, 50]}}");
    const auto even = spawn("{position: [0, 0.25, 0], Rigidbody: {}, BoxCollider: {size: [8, 0.5, 2]}}");
    const auto weighted = spawn(R"(
        position: [0, 0.25, 5]
        Rigidbody: {center_of_mass: [2, 0, 0]}
        BoxCollider: {size: [8, 0.5, 2]})");
    const auto loaded = spawn(R"(
        position: [0, 0.25, 10]
        Rigidbody: {}
        BoxCollider: {size: [8, 0.5, 2]}
        children: {Load: {position: [3, 1.25, 0], scale: 2, BoxCollider: {}}})");
    // Plank and load both have a volume of 8, so the centre is halfway between {0, 0.25} and {3,
    // 1.5}. At 1.5 in x it is past the edge of the stand.
    EXPECT_TRUE(near(loaded->get<Rigidbody>()->world_center_of_mass(), {1.5f, 0.875f, 10}));
    const auto lopsided = spawn(
        "{position: [0, 5, 30], Rigidbody: {}, BoxCollider: {size: [2, 2, 4]}, children: "
        "{Knob: {position: [3.4, 0, 0], BoxCollider: {}}}}");
    // The volumes are 16 and 1, so the centre lies at 3.4 * 1 / 17 = 0.2. Counting each part alike
    // would give 1.7.
    EXPECT_TRUE(near(lopsided->get<Rigidbody>()->world_center_of_mass(), {0.2f, 5, 30})) << "weighed by volume";
    // Weighted off its pivot, but still above the stand.
    const Ref<Object> balanced[] = {
        spawn("{position: [0, 0.25, 15], Rigidbody: {}, BoxCollider: {size: [8, 0.5, 2], center: [0.5, 0, 0]}}"),
        spawn("{position: [0, 0.25, 20], Rigidbody: {}, MeshCollider: {mesh: {box: [8, 0.5, 2], at: [0.5, 0, 0]}}}"),
    };
    // Four times as heavy, a plank tips as fast: its weight and its inertia grow alike.
    std::vector<Ref<Object>> tipping;
    for (const float mass : {1.f, 4.f}) {
        tipping.push_back(spawn(
            fmt::format("{{position: [2.5, 0.25, {}], Rigidbody: {{mass: {}}}, BoxCollider: {{size: [4, 0.5, 1]}}}}",
                        -3 - 3 * mass, mass)));
    }
    // Compared early, while both planks are still tipping over the edge; the others are judged
    // after a full second.
    run_for(0.3);
    EXPECT_GT(angle_between(tipping[0]->rotation(), {}), 5);
    EXPECT_NEAR(angle_between(tipping[0]->rotation(), {}), angle_between(tipping[1]->rotation(), {}), 1);

    run_for(0.7);
    EXPECT_TRUE(near(even->rotation(), {}));
    for (const auto& each : balanced) EXPECT_TRUE(near(each->rotation(), {})) << each->position().z;
    EXPECT_GT(angle_between(weighted->rotation(), {}), 20);
    EXPECT_GT(angle_between(loaded->rotation(), {}), 20);
}

TEST_F(Bodies, EachPartOfABodyIsSolidWhereItIsWhereverItsCentreOfMass) {
    ground();
    spawn("{position: [0, 0.25, 0], Rigidbody: {center_of_mass: [2, 0, 0]}, BoxCollider: {size: [8, 0.5, 2]}}");
    // Its parts share their centre, which is its centre of mass.
    spawn(R"(
        position: [0, 0.25, 10]
        Rigidbody: {}
        BoxCollider: {size: [8, 0.5, 2]}
        children: {Bar: {BoxCollider: {size: [2, 0.5, 8]}}})");
    std::vector<Ref<Rigidbody>> balls;
    // Each ball falls onto an end of a plank, far from its centre of mass. It comes to rest at 0.5
    // + 0.5 = 1 only if the shape is solid there, and the last one lands on the Bar.
    for (const Vec3 at : {Vec3{-3.5f, 2, 0}, {3.5f, 2, 0}, {-3.5f, 2, 10}, {0, 2, 13.5f}}) {
        balls.push_back(ball(at));
        balls.back()->use_gravity = true;
    }
    run_for(2);
    for (const auto& each : balls) EXPECT_NEAR(each->object().position().y, 1, 0.05f) << "on the top, 0.5 high";
}

TEST_F(Bodies, AMovedKinematicBodyCarriesItsRiderAndFallsOnceFreed) {
    const auto platform =
        spawn("{position: [0, -0.5, 0], Rigidbody: {kinematic: true}, BoxCollider: {size: [6, 1, 6]}}");
    const auto rider = block({0, 1, 0});
    step(5);
    for (int i = 0; i < 100; ++i) {
        // A hundred small moves add up to {4, 2, 0}, which takes the rider from {0, 1, 0} to {4,
        // 3, 0}.
        platform->set_position(platform->position() + Vec3{0.04f, 0.02f, 0});
        step();
    }
    EXPECT_TRUE(near(rider->position(), {4, 3, 0}, 0.15f));

    platform->get<Rigidbody>()->kinematic = false;
    run_for(0.5);
    // There is no ground in this scene, so nothing stops it from falling.
    EXPECT_LT(platform->position().y, -3);
}

TEST_F(Bodies, ATurningKinematicBodyCarriesItsRiderRoundAndAFarMoveIsAJump) {
    const auto table =
        spawn("{position: [0, -0.5, 0], Rigidbody: {kinematic: true}, BoxCollider: {size: [10, 1, 10]}}");
    const auto rider = block({3, 1, 0});
    step(5);
    for (int i = 1; i <= 120; ++i) {
        table->set_euler({0, 0.5f * static_cast<float>(i), 0});
        step();
    }
    // In the table's own space the rider has not moved: it is 3 from the middle, and 1.5 up
    // because the table's centre is at -0.5.
    EXPECT_TRUE(near(table->point_to_local(rider->position()), {3, 1.5f, 0}, 0.15f)) << "turned with it by 60 degrees";

    // 40 units in one go is further than a sweep may reach, so the rider is not dragged along and
    // falls.
    table->set_position({0, -0.5f, 40});
    run_for(1);
    EXPECT_LT(rider->position().y, -1) << "the table left it";
    const auto below = raycast({{0, 10, 40}, Vec3::down});
    ASSERT_TRUE(below);
    // The ray starts at 10 and the table's top is at 0, so the collider has moved with the object.
    EXPECT_NEAR(below->distance, 10, 0.01f);
}

TEST_F(Bodies, AnAnimatorMovesCollidersAlikeAtAnyFrameRate) {
    std::vector<Vec3> ends;
    for (const int frame_rate : {20, 144}) {
        Clock::set_frame_rate(frame_rate);
        // The animator follows physics steps, not frames, so 20 and 144 frames a second give the
        // same pushes. The ram is raised by 0.1 to keep it clear of the floor.
        const auto level = spawn(R"(
            children:
              Floor: {position: [0, -1, 0], BoxCollider: {size: [40, 2, 40]}}
              Crate: {position: [3, 1, 0], Rigidbody: {}, BoxCollider: {size: 2}}
              Ram:
                Rigidbody: {kinematic: true}
                BoxCollider: {size: [2, 2, 4], center: [0, 1.1, 0]}
                Animator: {timing: physics, start: Push, states: {Push: {position.x: {0: 0, 1: 6}}}})");
        run_for(2);
        ends.push_back(level->find("Crate")->position());
        destroy_now(level);
    }
    // The ram ends at 6 with its face at 7, and the crate's centre is 1 further on.
    EXPECT_TRUE(near(ends[0], {8, 1, 0}, 0.3f));
    EXPECT_TRUE(near(ends[1], ends[0]));
}

TEST_F(Bodies, APoseSetOnABodyOrItsParentIsAJump) {
    const auto cart = create_object("Cart");
    const auto rock = ball({0, 0, 0});
    rock->object().set_parent(cart);
    spawn("{position: [5, 0, 0], BoxCollider: {size: 3}}");
    step(2);

    // The way from 0 to 10 leads through the box at 5. A jump passes it without a hit and leaves
    // the body no velocity.
    cart->set_position({10, 0, 0});
    step(2);
    EXPECT_TRUE(near(rock->object().position(), {10, 0, 0}));
    EXPECT_TRUE(near(rock->velocity, {}));
}

TEST_F(Bodies, AMeshCollidesAsItsTrianglesOrAsItsHull) {
    // Drops a ball over the middle of a ring lying flat. As triangles the ring has a hole 1.5 in
    // radius, and the ball falls through; as a hull the hole is closed, and it lands on top.
    const auto drop_into = [&](std::string_view convex, float x) {
        spawn(fmt::format("{{position: [{}, 0, 0], MeshCollider: {{mesh: {{torus: [2, 0.5]}}, convex: {}}}}}", x,
                          convex));
        const auto rock = ball({x, 2, 0});
        rock->use_gravity = true;
        return rock;
    };
    const auto through_ring = drop_into("false", 0), on_hull = drop_into("true", 10);
    const auto on_triangles = drop_into("false", 20);
    on_triangles->object().set_position({22, 2, 0});
    // Moved over the tube's crest, the ball would roll off to either side, so it may only go up
    // and down.
    on_triangles->freeze_position = {.x = true, .z = true};

    // The ring is solid all the way round, and across its tube, where its facets lie.
    int holes = 0;
    for (int i = 0; i < 64; ++i) {
        for (const float off : {-0.25f, 0.f, 0.25f}) {
            // Goes once round in 64 directions, at the crest and 0.25 to each side of it.
            const Vec2 way = Vec2{std::cos(pi * i / 32), std::sin(pi * i / 32)} * (2 + off);
            const auto top = raycast({{way.x, 5, way.y}, Vec3::down});
            // The tube's top is at the root of 0.25 - off²: 0.5 at the crest and 0.433 beside it,
            // so a ray from 5 should travel 4.5 or 4.567. The tolerance of 0.1 allows for flat
            // facets.
            holes += !top || std::abs(top->distance - (5 - std::sqrt(0.25f - off * off))) > 0.1f;
        }
    }
    EXPECT_EQ(holes, 0);

    run_for(1.5);
    EXPECT_LT(through_ring->object().position().y, -5);
    // The top of the tube at 0.5 and the ball's radius of 0.5 put its centre at 1.
    EXPECT_NEAR(on_hull->object().position().y, 1, 0.1f);
    EXPECT_NEAR(on_triangles->object().position().y, 1, 0.1f);
}

TEST_F(Bodies, KeepTheFullFrameRateWhileABodyFliesButNotOnceItRests) {
    Clock::set_calm_frame_rate(25);
    ground();
    const Ref<Object> falling = block({0, 1, 0});
    step(50);
    EXPECT_TRUE(Clock::calm()) << "a block at rest";

    falling->set_position({0, 8, 0});
    int frames = 0, stirred = 0;
    // A block at rest has its centre at 1, so this counts frames until it is almost down.
    for (; falling->position().y > 1.01f; ++frames) {
        step();
        stirred += !Clock::calm();
    }
    EXPECT_GT(frames, 10);
    EXPECT_GE(stirred, frames - 2) << "falling, from the frame after it began to";
    run_for(1);
    EXPECT_TRUE(Clock::calm());

    // A ball rolling a couple of units a second or turning half a turn in six seconds is still plainly moving, and
    // looks jerky at the calm rate; slower than that, it is drifting to rest.
    const struct {
        Vec3 velocity, spin;
        bool stirs;
    } speeds[] = {
        {{1.6f, 0, 0}, {0, 0.45f, 0}, false},
        {{0, 0, 2.4f}, {}, true},
        {{}, {0, 0.6f, 0}, true},
    };
    for (const auto& [velocity, spin, stirs] : speeds) {
        const auto moving = ball({0, 5, 0}, velocity);
        moving->angular_velocity = spin;
        step(3);
        EXPECT_EQ(!Clock::calm(), stirs) << velocity.x << " " << velocity.z << " " << spin.y;
        destroy_now(moving->object());
        // Lets the stir of this ball wear off, so that the next row is judged on its own speed.
        run_for(1);
    }
}

}  // namespace
}  // namespace engine
