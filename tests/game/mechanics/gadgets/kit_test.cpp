// The kit's gadgets as a level uses them: placed, wired, and shot at from the catapult.

#include "engine/render/mesh_renderer.h"
#include "game/mechanics/gadgets/pulley/pulley.h"
#include "game/mechanics/projectiles/ball_rock.h"
#include "game/mechanics/projectiles/ball_rock_manager.h"
#include "game/mechanics/rope/ccr_spline_editor.h"
#include "tests/game/mechanics/gadgets/gadget_test.h"

namespace {

using namespace game;
using support::near;
using GadgetKitTest = support::GadgetTest;

// An aim is relative to the gadget's place. Each shot is thrown off by up to 0.9 one way and then
// the other, and exactly one count is wanted, so neither a miss nor a bounce that fires twice
// would pass.
TEST_F(GadgetKitTest, EveryTargetAnswersAnUnsteadyShotOnceNearAndFar) {
    const struct {
        const char* gadget;
        Vec3 aim;
    } targets[] = {
        {"kit/switch, with: {works: [Counter]}", {0, 3, -0.8f}},
        {"kit/two_way_switch, with: {left: [Counter]}", {-2.2f, 3.7f, -0.7f}},
        {"kit/drum, with: {works: [Counter]}", {0, 2.5f, 0}},
        {"kit/hoop, with: {works: [Counter]}", {0, 6, 0}},
        {"kit/plate, with: {works: [Counter], rocks: true}", {0, 1, 0}},
        {"kit/basket, with: {works: [Counter], full: 1}", {0, 1.6f, 0.7f}},
        {"kit/engine, children: {Button: {Multiplexer: {activatables: [Counter]}}}", {0, 2.3f, -2.4f}},
    };
    for (const auto& [gadget, aim] : targets) {
        for (const Vec3 place : {Vec3{-8, 0, 18}, Vec3{10, 0, 33}}) {
            for (const Vec3 error : {Vec3{0.6f, 0, 0.9f}, Vec3{-0.6f, 0, -0.9f}}) {
                build(fmt::format("\n  It: {{position: [{}, 0, {}], use: {}}}", place.x, place.z, gadget));
                shoot_at(place + aim + error);
                run_for(3);
                EXPECT_EQ(count(), 1) << gadget << " at z " << place.z << ", off by " << error.z;
            }
        }
    }
}

TEST_F(GadgetKitTest, ALockedSwitchWorksOnceAnotherHasOpenedItAndThenThroughATimer) {
    build(R"(
  Opener: {use: kit/switch, with: {works: [Locked/Lock]}, position: [-6, 0, 22]}
  Locked: {use: kit/locked_switch, with: {works: [Timer], repeats: false}, position: [6, 0, 22]}
  Timer: {use: kit/timer, with: {works: [Counter], seconds: 1}})");
    // While it is shut, a strike rattles the shutters and swells the sign of what opens them.
    const auto swelled = [this] {
        const engine::Object& sign = *thing("Locked").find_descendant("Seal")->find_descendant("Sign");
        float largest = 0;
        // Lets 3 seconds pass and keeps the largest size seen, because the swelling may be over by
        // the end. The check of the count relies on this time too: it has to cover the rock's
        // flight and the timer's one second.
        for (int tenth = 0; tenth < 30; ++tenth) {
            run_for(0.1);
            largest = std::max(largest, sign.local_scale().x);
        }
        return largest > 1.1f;
    };
    // The shots go to the locked switch while it is shut, to the opener, and then twice to the
    // locked switch. Of these two the first fires and the second adds nothing, because `repeats`
    // is false.
    for (const auto& [x, expected, rattled] :
         {std::tuple{6.0f, 0, true}, {-6.0f, 0, false}, {6.0f, 1, false}, {6.0f, 1, false}}) {
        shoot_at({x, 3, 21.2f});
        EXPECT_EQ(swelled(), rattled);
        EXPECT_EQ(count(), expected);
    }
}

TEST_F(GadgetKitTest, ATwoWaySwitchOffersItsTargetsInTurnAndShowsOnlyTheStandingOnesFace) {
    build(R"(
  Other: {Counter: {}}
  Switch: {use: kit/two_way_switch, with: {left: [Counter], right: [Other]}, position: [0, 0, 22]})");
    const auto faces = [this] {
        const auto shown = [this](std::string_view target, std::string_view face) {
            return thing(target).find_descendant(face)->active();
        };
        return std::array{shown("Left", "Face"), shown("Left", "Blank"), shown("Right", "Face"),
                          shown("Right", "Blank")};
    };
    // In the order left face, left blank, right face, right blank: one side shows its face while
    // the other shows its blank.
    constexpr std::array left_up{true, false, false, true}, right_up{false, true, true, false};
    EXPECT_EQ(faces(), left_up);
    // A strike on the side that is not standing changes nothing, as the first and third shots
    // show. A strike on the standing side works that side's target and brings up the face of the
    // other.
    for (const auto& [x, left, right, standing] : {std::tuple{2.2f, 0, 0, left_up},
                                                   {-2.2f, 1, 0, right_up},
                                                   {-2.2f, 1, 0, right_up},
                                                   {2.2f, 1, 1, left_up},
                                                   {-2.2f, 2, 1, right_up}}) {
        shoot_at({x, 3.7f, 21.3f});
        run_for(2.5);
        EXPECT_EQ(std::pair(count(), count("Other")), std::pair(left, right));
        EXPECT_EQ(faces(), standing);
    }
}

TEST_F(GadgetKitTest, RocksInTheBasketMoveThePulleyThroughItsStopsBothWaysAndRideAlong) {
    build(R"(
  Pulley: {use: kit/pulley, with: {objects: [Load], works: [Counter]}, position: [2, 0, 22]}
  Load: {use: kit/key, position: [6.5, 2, 22]})");
    const auto wire = part<CCR_Spline_Editor>("Rope").wire->get<engine::MeshRenderer>();
    // Held weakly, so that the test does not itself keep the first mesh alive. It must be gone at
    // the end, or reshaping the rope would leave old meshes behind.
    const std::weak_ptr<engine::Mesh> first_rope = wire->mesh;
    // The wheels' mesh has a radius of 1, and is drawn as large as the wheel that the rope goes round.
    for (const Pulley::Bullwheel* wheel : {&part<Pulley>("Pulley").bullwheel_a, &part<Pulley>("Pulley").bullwheel_b}) {
        EXPECT_TRUE(near(wheel->bullwheel_go->local_scale(), {1, 1.1f, 1.1f}));
    }
    std::vector<Thing> rocks;
    float share = 0;
    // One rock brings the pulley to 0.34, two to 0.67 and three to the end. The fourth finds no
    // further stop, and the wheels must then not turn.
    for (const float stop : {0.34f, 0.67f, 1.0f, 1.0f}) {
        const engine::Quat turns[] = {thing("Wheel A").local_rotation(), thing("Wheel B").local_rotation()};
        rocks.push_back(shoot_at(thing("Basket").position() + Vec3{0, 2.2f, 0.8f}));
        run_for(3.5);
        EXPECT_NEAR(part<Pulley>("Pulley").percentage, stop, 1e-4);
        // The wheels turn as far as the rope runs round them, without slipping.
        const float run = (stop - share) * 4.5f;
        for (const int wheel : {0, 1}) {
            const float turned =
                engine::angle_between(turns[wheel], thing(wheel ? "Wheel B" : "Wheel A").local_rotation());
            // For the first stop the rope runs 0.34 * 4.5 = 1.53, and 1.53 / 1.1 is 1.39 radians,
            // or about 79.7 degrees.
            EXPECT_NEAR(turned, engine::degrees(run / 1.1f), 0.5f) << "wheel " << wheel << " at " << stop;
        }
        share = stop;
        EXPECT_TRUE(near(thing("Load").position(), {6.5f, 2 + 4.5f * stop, 22}, 0.1f));
        for (const Thing& rider : rocks) {
            EXPECT_NEAR(thing("Basket").point_to_local(rider->position()).y, 0.9, 0.1);
            EXPECT_EQ(rider->parent(), level);
        }
        const Vec3 rope_end = wire->object().point_to_world(wire->mesh->positions().front());
        EXPECT_TRUE(near(rope_end, thing("Basket").parent()->position(), 0.2f));
    }
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(first_rope.expired());

    // Two rocks of four remain, which gives 0.67. The fourth must therefore have been counted
    // although it moved nothing; otherwise the pulley would go back to 0.34.
    engine::destroy(rocks[0]);
    engine::destroy(rocks[1]);
    run_for(1.5);
    EXPECT_NEAR(part<Pulley>("Pulley").percentage, 0.67, 1e-4);
    engine::destroy(rocks[2]);
    run_for(1.5);
    EXPECT_NEAR(part<Pulley>("Pulley").percentage, 0.34, 1e-4);
}

TEST_F(GadgetKitTest, APitSinksWhatFallsInForAMomentBeforeItGoes) {
    build("\n  Pit: {use: kit/pit, with: {loses_key: false}, position: [0, 0, 22]}");
    const Thing falling = rock({0, 3, 22});
    const auto body = falling->get<engine::Rigidbody>();
    // Turning kinematic marks the catch: from then on the rock no longer falls by gravity but is
    // moved down by the pit.
    ASSERT_TRUE(run_until([&] { return body->kinematic; }, 2));
    const float caught_at = falling->position().y;
    run_for(0.4);
    EXPECT_TRUE(falling->active());
    EXPECT_NEAR(falling->position().y, caught_at - 1.5f, 0.2f);
    run_for(0.6);
    EXPECT_FALSE(falling->active());
}

TEST_F(GadgetKitTest, ATubeHidesARockForTwoSecondsAndThrowsItThroughItsTarget) {
    build(R"(
  Goal: {position: [-9, 5, 31]}
  Tube: {use: kit/tube, with: {target: Goal, exit: [12, 4, 10], turn: 90}, position: [-5, 0, 20]})");
    const Thing ball = shoot_at({-5, 3.5f, 20});
    ASSERT_TRUE(run_until([&] { return !ball->active(); }));
    const double swallowed = engine::Clock::now();
    ASSERT_TRUE(run_until([&] { return ball->active(); }));
    EXPECT_NEAR(engine::Clock::now() - swallowed, 2, 0.05);
    // closest_pass() steps the world itself, so it has to begin as soon as the rock is back. It
    // measures against the path between two frames, which keeps a fast rock from seeming to jump
    // over the target.
    EXPECT_LT(closest_pass(ball, thing("Goal").position(), 2), 0.3);
}

TEST_F(GadgetKitTest, ATubesFunnelTurnsAwayARockThatStrikesItsRim) {
    for (const float side : {-2.4f, 2.4f}) {
        build("\n  Tube: {use: kit/tube, position: [-5, 0, 20]}");
        const Thing ball = shoot_at({-5 + side, 3.5f, 20});
        // The tube stands at z 20. A rock that flew on over the rim would get beyond 20.5, and one
        // that was swallowed would be inactive.
        float furthest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            step();
            furthest = std::max(furthest, ball->position().z);
        }
        EXPECT_TRUE(ball->active()) << side;
        EXPECT_LT(furthest, 20.5f) << side;
    }
}

TEST_F(GadgetKitTest, ATubeLetsGoOfWhatIsDestroyedOrRecalledInside) {
    build("\n  Tube: {use: kit/tube}");
    const Thing gone = rock({-0.6f, 3.5f, 0}), recalled = rock({0.6f, 3.5f, 0});
    run_for(1);
    ASSERT_FALSE(gone->active() || recalled->active());
    engine::destroy(gone);
    // Acts as a recall: the rock now counts as being in another use, and the tube must not bring
    // it back. Its neighbour is destroyed, so the tube also has to cope with an object that is
    // gone when the time is up.
    ++recalled->get<Ball_Rock>()->use_count;
    run_for(2);
    EXPECT_FALSE(recalled->active());
}

TEST_F(GadgetKitTest, ASeesawThrowsItsLoadAndThenWorksTheOtherWay) {
    build(R"(
  First: {position: [12, 6, 28]}
  Second: {position: [-12, 4, 28]}
  Seesaw: {use: kit/seesaw, with: {target: First, second_target: Second, objects: [Load]}, position: [0, 0, 24]}
  Load: {use: kit/key, position: [4.2, 2.2, 24], rotation: [0, 0, -12]})");
    run_for(3);
    // This rock has two tasks: its fall on the left end throws the key, and it then stays there as
    // the load for the second throw.
    const Thing weight = shoot_at({-4, 3.6f, 24});
    EXPECT_LT(closest_pass(level->find("Load"), thing("First").position(), 4), 0.3);
    EXPECT_NEAR(thing("Board").euler().z, 12, 0.1);

    shoot_at({4, 3.6f, 24});
    EXPECT_LT(closest_pass(weight, thing("Second").position(), 4), 0.3);
    // 348 is -12, the tilt that the board had when the key lay on it.
    EXPECT_NEAR(thing("Board").euler().z, 348, 0.1);
}

TEST_F(GadgetKitTest, ASeesawLetsGoOfARockThatIsRecalledFromItsBoard) {
    build(R"(
  Pool: {Ball_Rock_Manager: {ball_rock_template: kit/rock, initial_pool_size: 1}}
  Goal: {position: [12, 6, 28]}
  Seesaw: {use: kit/seesaw, with: {target: Goal, second_target: Goal}, position: [0, 0, 24]})");
    const auto load = part<Ball_Rock_Manager>("Pool").get_one();
    load->object().set_position({4.2f, 2, 24});
    load->object().set_active(true);
    load->set_free(true);
    run_for(1);
    work("Seesaw");
    ASSERT_TRUE(load->rb->kinematic);

    // With one rock in the pool, asking again recalls the one on the board. It is not set free
    // this time and so has to hang where it is put; a hold that the seesaw had kept would drag or
    // throw it.
    ASSERT_EQ(part<Ball_Rock_Manager>("Pool").get_one(), load);
    load->object().set_position({0, 5, 0});
    load->object().set_active(true);
    run_for(2);
    EXPECT_TRUE(near(load->object().position(), {0, 5, 0}));
}

TEST_F(GadgetKitTest, AJumperThrowsItsLoadOnceAndComparesTheSquaredSpeed) {
    build(R"(
  Goal: {position: [9, 5, 28]}
  Jumper: {use: kit/jumper, with: {load: Load, target: Goal}, position: [0, 0, 24]}
  Load: {use: kit/key, position: [0, 4.4, 24]})");
    const Thing load = level->find("Load");
    rock({0, 2, 21.5f}, {0, 0, 2.8f}, false);
    // The load rests about 9.9 from the goal, so staying beyond 9 means that it was not thrown.
    // This rock's speed of 2.8 squares to 7.84 and the next one's 3.2 to 10.24; the limit lies
    // between them.
    EXPECT_GT(closest_pass(load, thing("Goal").position(), 2), 9);
    rock({1, 2, 21.5f}, {0, 0, 3.2f}, false);
    EXPECT_LT(closest_pass(load, thing("Goal").position(), 4), 0.3);
    shoot_at({0, 1.6f, 21.7f});
    EXPECT_GT(closest_pass(load, thing("Goal").position(), 3), 2);
}

TEST_F(GadgetKitTest, ABumperSendsEveryShotOnToItsTarget) {
    for (const Vec3 aim : {Vec3{-7, 3, 20}, Vec3{-8.2f, 2.7f, 19}, Vec3{-6, 2.7f, 21}}) {
        build(R"(
  Goal: {position: [8, 4, 30]}
  Bumper: {use: kit/bumper, with: {target: Goal}, position: [-7, 0, 20]})");
        EXPECT_LT(closest_pass(shoot_at(aim), thing("Goal").position(), 4), 0.3);
    }
}

TEST_F(GadgetKitTest, APitSwallowsBlocksAndANestBringsItsOwnBack) {
    build(R"(
  Pit: {use: kit/pit, position: [10, 0, 20]}
  Nest: {use: kit/respawner, with: {piece: kit/heavy/cube}, position: [0, 0, 20]}
  Lost: {use: kit/light/bundle, position: [8, 3, 20]})");
    // Puts the nest's own piece over the pit. It has to come back to the nest, while the bundle,
    // which belongs to no nest, stays switched off.
    thing("Piece").set_position({12, 3, 20});
    run_for(4);
    EXPECT_FALSE(thing("Lost").active());
    EXPECT_TRUE(near(thing("Piece").position(), {0, 1.4f, 20}, 0.1f));
}

TEST_F(GadgetKitTest, ARunningEngineDrivesACogwheelAShuttleAndAGate) {
    build(R"(
  Motor: {use: kit/engine, with: {running: true, works: [Cogwheel, Shuttle, Gate]}, position: [-20, 0, 20]}
  Cogwheel: {use: kit/cogwheel, position: [-10, 0, 20]}
  Shuttle: {use: kit/shuttle, with: {seconds: 2}, position: [0, 3, 30]}
  Gate: {use: kit/gate, with: {seconds: 2}, position: [0, 0, 20]}
  Load: {use: kit/light/bundle, position: [0, 4, 30]})");
    run_for(1);
    // A turn of 60 degrees backwards from 0 reads as 300. The gate is checked after one of its two
    // seconds, in the middle of its travel.
    EXPECT_NEAR(thing("Wheel").euler().z, 300, 3);
    EXPECT_NEAR(thing("Door").position().y, 2.5, 0.2);
    run_for(1);
    EXPECT_NEAR(thing("Load").position().x, 8, 0.2);
    run_for(18);
    // Twenty seconds are five whole trips of the shuttle at 2 seconds each way, so the load is
    // back where it began.
    EXPECT_TRUE(near(thing("Load").position(), {0, 4, 30}, 0.5f));
    EXPECT_TRUE(near(thing("Wheel").position(), {-10, 5, 20}));
}

}  // namespace
