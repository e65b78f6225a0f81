#include "game/mechanics/catapult/catapult.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/value.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "game/flow/audio/audio_manager.h"
#include "game/mechanics/effects/impact_marker_vfx.h"
#include "game/mechanics/helpers/force_world_position.h"
#include "game/mechanics/projectiles/ball_rock.h"
#include "tests/game/mechanics/mechanics_test.h"
#include "vexo/shell/toy/vexo_controller.h"

namespace game {
namespace {

using engine::Quat;
using engine::Ref;
using engine::Vec3;
using support::near;

/// The rig, with the test in the place of the toy.
class CatapultTest : public MechanicsTest {
protected:
    struct Move {
        float pitch, seconds;
    };

    CatapultTest() {
        ground();
        rig = spawn("{use: kit/rig, children: {Catapult: {MagnetTracker: remove, VexoController: {enabled: false}}}}");
        catapult = Catapult::instance;
        toy = catapult->object().get<vexo::VexoController>();
        run_for(1);
    }

    void move(const std::vector<Move>& moves, float aim = 0) {
        for (const auto& [pitch, seconds] : moves) {
            toy->tracked_rotation = Quat::from_euler(pitch, 180 + aim, 0);
            step(static_cast<int>(std::lround(seconds * 50)));
        }
    }

    std::vector<Ref<Ball_Rock>> fired() const { return rig->find("world_root")->get_all_in_children<Ball_Rock>(); }

    Ref<engine::Object> rig;
    Ref<Catapult> catapult;
    Ref<vexo::VexoController> toy;
};

TEST_F(CatapultTest, TheRockStrikesWhereTheMarkerWas) {
    spawn("{position: [14, 4, 28], rotation: [0, 30, 0], BoxCollider: {size: [12, 8, 1]}}");
    struct Shot {
        float pitch, aim, speed;
    };
    for (const auto [pitch, aim, speed] : {Shot{72, 0, 29.9f}, {57, -25, 21.6f}, {87, -8, 38.1f}, {83, 28, 35.9f}}) {
        SCOPED_TRACE(pitch);
        move({{pitch, 1.5f}}, aim);
        const Vec3 marker = catapult->hit_sphere->object().position();
        move({{45 + (pitch - 45) * 5 / 9, 0.2f}, {45, 0.02f}}, aim);

        const Ref<Ball_Rock> rock = fired().back();
        const Trajectory path = catapult->GetTrajectory();
        EXPECT_NEAR(path.detach_velocity, speed, 0.05f);
        EXPECT_TRUE(near(path.detach_direction, Quat::from_euler(-45, aim, 0) * Vec3::forward));
        ASSERT_TRUE(run_until([&] { return rock->firstHit; }));
        EXPECT_TRUE(near(rock->vfx->hitPosition, path.hit_point, 0.3f));
        EXPECT_TRUE(near(path.hit_sphere_pos, marker, 0.6f));
    }
    EXPECT_EQ(fired().size(), 4u);
}

TEST_F(CatapultTest, TheAimEndsOnTheSolidThatTheRockStrikesAndNotOnWhatItPassesThrough) {
    const auto camera = spawn("{tag: catapult camera, position: [0, 14, -14]}");
    const auto wall = spawn("{position: [0, 4, 21], BoxCollider: {size: [30, 8, 1]}}");
    // A hoop's volume across the path, and a clock without a body between the eye and the wall.
    spawn("{position: [0, 8, 12], BoxCollider: {size: [30, 16, 1], trigger: true}}");
    move({{72, 1.5f}});
    const Trajectory& path = catapult->GetTrajectory();
    ASSERT_NE(path.hit_index, -1);
    EXPECT_EQ(&path.raycast_hit_info.collider->object(), wall.get());
    const auto& line = catapult->trajectory_line_renderer->points;
    EXPECT_TRUE(near(line.back(), path.hit_sphere_pos)) << "the dots end where the rock meets the wall";
    const auto marker = catapult->hit_sphere->object().get<engine::Renderer>();
    EXPECT_TRUE(marker->enabled());

    const Vec3 ring = path.hit_sphere_pos, eye{0, 14, -14};
    const Vec3 before_ring = eye + (ring - eye) * 0.8f;
    const auto clock = spawn(fmt::format("{{position: {}, MeshRenderer: {{mesh: {{sphere: 1.5}}}}}}",
                                         engine::Value(before_ring).to_string()));
    step();
    EXPECT_FALSE(marker->enabled()) << "the ring would seem to lie on the clock";
    clock->set_local_scale(Vec3::zero);
    step();
    EXPECT_TRUE(marker->enabled()) << "a clock scaled to nothing, as one that pops up is at first, hides nothing";
    engine::destroy_now(clock);
    step();
    EXPECT_TRUE(marker->enabled());

    // Seen from the side, through a sign held out on an arm: what it draws lies far from where its object stands.
    const Vec3 side_eye{-4, 14, -14};
    camera->set_position(side_eye);
    step();
    ASSERT_TRUE(marker->enabled());
    const Vec3 on_sight = side_eye + (ring - side_eye) * 0.7f, arm{8, -8, 2};
    const auto sign =
        spawn(fmt::format("{{position: {}, MeshRenderer: {{mesh: {{parts: [{{box: 2, at: {}, color: red}}]}}}}}}",
                          engine::Value(on_sight - arm).to_string(), engine::Value(arm).to_string()));
    step();
    EXPECT_FALSE(marker->enabled()) << "the ring would seem to lie on the sign";
    engine::destroy_now(sign);
    camera->set_position(eye);
    step();
    EXPECT_TRUE(marker->enabled());

    move({{72 - 27 * 5.0f / 9, 0.2f}, {45, 0.02f}});
    const Trajectory flown = path;
    const Ref<Ball_Rock> rock = fired().back();
    float strayed = 0;  // From the dotted path, which the physics should fly to a hair.
    while (!rock->firstHit && strayed < 1) {
        const Vec3 at = rock->object().position();
        float nearest = 1;
        for (int i = 1; i < flown.hit_index; ++i) {
            const Vec3 from = flown.points[i - 1], along = flown.points[i] - from;
            const float share = std::clamp(dot(at - from, along) / dot(along, along), 0.0f, 1.0f);
            nearest = std::min(nearest, distance(at, from + along * share));
        }
        strayed = std::max(strayed, nearest);
        step();
    }
    EXPECT_LT(strayed, 0.01f);
    EXPECT_TRUE(near(rock->vfx->hitPosition, flown.hit_point, 0.05f));
}

TEST_F(CatapultTest, TheRingLiesFlatOnAFloorAndUprightOnAFace) {
    spawn("{tag: catapult camera, position: [0, 14, -14]}");
    const auto marker = [&] { return catapult->hit_sphere->object().rotation() * Vec3{0, 0, -1}; };
    move({{72, 1.5f}});
    ASSERT_NE(catapult->GetTrajectory().hit_index, -1);
    const Vec3 to_eye = normalized(Vec3{0, 14, -14} - catapult->hit_sphere->object().position());
    // Flat, but never seen edge on: turned from facing the eye well towards the ground.
    EXPECT_GT(dot(marker(), Vec3::up), dot(to_eye, Vec3::up) + 0.2f) << "on the ground";

    const auto wall = spawn("{position: [0, 4, 21], BoxCollider: {size: [30, 8, 1]}}");
    move({{72, 0.5f}});
    ASSERT_EQ(&catapult->GetTrajectory().raycast_hit_info.collider->object(), wall.get());
    EXPECT_GT(dot(marker(), Vec3{0, 0, -1}), 0.99f) << "on the face of a standing target";
}

TEST_F(CatapultTest, TheRingIsRightOrHiddenInEveryFrameAfterTheToyMoves) {
    struct Case {
        const char* what;
        std::vector<Move> before;
        float pitch, aim;
    };
    const std::vector<Move> shot{{72, 1.5f}, {57, 0.2f}, {45, 0.02f}};
    const Case cases[] = {
        {"turned, held at the same pull", {{72, 1.5f}}, 72, 20},
        {"pulled further", {{72, 1.5f}}, 80, 0},
        {"moved and pulled in one go", {{45, 1.5f}}, 78, -15},
        {"turned while the next rock loads", shot, 72, -20},
    };
    const auto ring_drawn = [&] {
        const engine::Object& ring = catapult->hit_sphere->object();
        return ring.active_in_hierarchy() && ring.get<engine::Renderer>()->enabled();
    };
    // Holds the pull for 100 frames; the ring must show by the last, and wherever it showed before, stand there.
    const auto expect_right_or_hidden_while_held = [&](float pitch, float aim, const char* what) {
        std::vector<std::optional<Vec3>> shown;
        for (int frame = 0; frame < 100; ++frame) {
            move({{pitch, 0.02f}}, aim);
            shown.push_back(ring_drawn() ? std::optional(catapult->hit_sphere->object().position()) : std::nullopt);
        }
        ASSERT_TRUE(shown.back()) << what << ": the ring shows once the toy is held still";
        for (std::size_t frame = 0; frame < shown.size(); ++frame) {
            if (shown[frame]) EXPECT_TRUE(near(*shown[frame], *shown.back(), 0.3f)) << what << ", frame " << frame;
        }
    };
    for (const auto& [what, before, pitch, aim] : cases) {
        SCOPED_TRACE(what);
        move(before);
        expect_right_or_hidden_while_held(pitch, aim, what);
        move({{45, 1.5f}});
    }

    // Lifted off the board, the toy aims at nothing: the ring that it left goes at once and stays gone, and once the
    // toy is put back the ring shows only where the held pull sends the rock.
    move({{72, 1.5f}});
    ASSERT_TRUE(ring_drawn());
    const Vec3 on_the_board = toy->tracked_position;
    toy->tracked_position = on_the_board + Vec3{0, 8, 0};
    for (int frame = 0; frame < 100; ++frame) {
        move({{72, 0.02f}});
        EXPECT_FALSE(ring_drawn()) << "lifted, frame " << frame;
    }
    toy->tracked_position = on_the_board;
    expect_right_or_hidden_while_held(72, 0, "put back");
    move({{45, 1.5f}});

    // Let go and left alone, the arm sinks back through every pull while the next rock loads: the ring stays on the
    // spot of the shot, or goes, and never jumps to the weak shots on the way.
    move({{72, 1.5f}, {57, 0.2f}});
    const Vec3 spot = catapult->hit_sphere->object().position();
    const auto marker = catapult->hit_sphere->object().get<engine::Renderer>();
    for (int frame = 0; frame < 100; ++frame) {
        move({{45, 0.02f}});
        if (catapult->hit_sphere->object().active_in_hierarchy() && marker->enabled()) {
            EXPECT_TRUE(near(catapult->hit_sphere->object().position(), spot, 0.3f)) << "frame " << frame;
        }
    }
}

TEST_F(CatapultTest, TheRingStaysOnTheEndOfTheDotsThroughTheSwing) {
    // The swing freezes the shot a little weaker than the pull held, as the mean takes in its first step; the arm
    // then waits short of the stop, as a hand that slows does.
    move({{72, 1.5f}});
    const auto& marker = catapult->hit_sphere->object();
    ASSERT_TRUE(marker.active_in_hierarchy() && marker.get<engine::Renderer>()->enabled());
    const Vec3 held = marker.position();
    int frames_drawn = 0;
    for (const float pitch : {60.0f, 60.0f, 60.0f, 60.0f, 60.0f, 45.0f, 45.0f}) {
        move({{pitch, 0.02f}});
        const auto& line = catapult->trajectory_line_renderer->points;
        if (!marker.active_in_hierarchy() || !marker.get<engine::Renderer>()->enabled()) continue;
        ++frames_drawn;
        EXPECT_TRUE(near(marker.position(), line.back(), 0.01f))
            << "frame " << frames_drawn << ": the ring at " << engine::Value(marker.position()).to_string()
            << ", the dots end at " << engine::Value(line.back()).to_string();
    }
    EXPECT_EQ(fired().size(), 1u);
    EXPECT_GT(frames_drawn, 0);
    EXPECT_GT(distance(marker.position(), held), 0.05f) << "the frozen shot falls short of the one held";
}

TEST_F(CatapultTest, OnlyAFastSwingThatReachesTheStopFires) {
    std::vector<Move> slow_release{{72, 1.5f}};
    for (float pitch = 72; pitch > 44; pitch -= 3.5f) slow_release.push_back({std::max(pitch, 45.0f), 0.02f});

    struct Case {
        const char* name;
        std::vector<Move> moves;
        bool fires;
    };
    const Case cases[] = {
        {"175 degrees a second", slow_release, false},
        {"185 degrees a second", {{72, 1.5f}, {68.3f, 0.02f}}, true},
        {"a jump to rest", {{72, 1.5f}}, false},
        {"caught, then eased", {{72, 1.5f}, {60, 0.1f}, {59, 0.1f}}, false},
        {"caught, then pulled again", {{72, 1.5f}, {60, 0.1f}, {66, 0.1f}}, true},
        {"too brief a pull", {{72, 0.1f}, {60, 0.02f}}, false},
    };
    for (const auto& [name, moves, fires] : cases) {
        const std::size_t before = fired().size();
        move(moves);
        move({{45, 1.5f}});
        EXPECT_EQ(fired().size(), before + fires) << name;
    }

    // Only the ends of the arm's range come out exact. So for a swing of exactly the trigger's speed, the top of the
    // range comes down by one step's worth under a toy that is pulled beyond it.
    const float drop = catapult->angular_velocity_trigger_deg * engine::Clock::fixed_step;
    ASSERT_EQ(drop / engine::Clock::fixed_step, 180);
    const std::size_t before = fired().size();
    move({{100, 1.5f}});
    catapult->arm_max_deg -= drop;
    move({{100, 0.02f}, {45, 0.02f}});
    catapult->arm_max_deg += drop;
    move({{45, 1.5f}});
    EXPECT_EQ(fired().size(), before + 1) << "exactly 180 degrees a second";

    // In the same way, an arm brought down to exactly 2 degrees short of the stop is not at it yet.
    const float top = catapult->arm_max_deg;
    move({{100, 1.5f}});
    catapult->arm_max_deg = catapult->arm_min_deg + catapult->end_epsilon_angle;
    move({{100, 0.1f}});
    EXPECT_EQ(fired().size(), before + 1) << "2 degrees short of the stop";
    move({{45, 0.02f}});
    catapult->arm_max_deg = top;
    EXPECT_EQ(fired().size(), before + 2) << "at the stop";
}

TEST_F(CatapultTest, AFreshOneNeedsTwoStepsToSeeASwingAndASpanOfTimeToAverage) {
    engine::destroy_now(rig);
    rig = spawn(R"({use: kit/rig, children: {Catapult: {MagnetTracker: remove, VexoController: {enabled: false}}}})");
    catapult = Catapult::instance;
    catapult->seconds_angles_buffer = 0;  // Content refuses it; code can still set it before the first frame.
    toy = catapult->object().get<vexo::VexoController>();
    move({{72, 0.02f}, {45, 1.5f}});  // Pulled from its very first step, then let go.
    EXPECT_TRUE(fired().empty());
    EXPECT_EQ(catapult->seconds_angles_buffer, 1);
}

TEST_F(CatapultTest, DuringTheTransformationItFollowsTheToyButNeverFires) {
    int arm_events = 0;
    const auto listening = catapult->onArmMoving.subscribe([&] { ++arm_events; });
    GameManager::activeState = GameState::TRANSFORMATION;
    move({{72, 1.5f}});
    EXPECT_NEAR(catapult->ArmAngle(), 342, 0.01f);
    move({{60, 0.2f}, {45, 0.3f}});
    EXPECT_EQ(arm_events, 100);
    EXPECT_TRUE(fired().empty());

    GameManager::activeState = GameState::PAUSE;
    move({{72, 0.2f}});
    EXPECT_EQ(arm_events, 100);
    EXPECT_NEAR(catapult->ArmAngle(), 315, 0.01f);
}

TEST_F(CatapultTest, TheBaseStaysLevelEvenWhenTheArmIsPulledPastUpright) {
    for (const float pitch : {45.0f, 70.0f, 89.0f, 100.0f}) {
        move({{pitch, 0.1f}}, 20);
        EXPECT_TRUE(near(catapult->catapult_base_go->rotation(), Quat::from_euler(0, 20, 0))) << pitch;
        EXPECT_NEAR(catapult->catapult_base_go->position().y, catapult->grounded_local_y, 1e-3f);
    }
}

/// A toy pulled past upright reads as rolled over, its yaw turned round; it is read as aiming the way it faces while
/// the roll lies within 20 degrees of 180, so a toy that also leans a little keeps its aim, and one that leans further
/// is taken as it reads.
TEST_F(CatapultTest, AToyPulledPastUprightKeepsItsAimWhileItLeansLessThanTwentyDegrees) {
    struct Case {
        float roll;
        bool turned;
    };
    for (const auto [roll, turned] :
         {Case{180, true}, {160.5f, true}, {199.5f, true}, {159.5f, false}, {200.5f, false}}) {
        toy->tracked_rotation = Quat::from_euler(80, 30, roll);
        step();
        EXPECT_TRUE(near(catapult->object().local_rotation(), Quat::from_euler(90, turned ? -150 : 30, 0))) << roll;
    }
}

TEST_F(CatapultTest, TheGaugeAndThePreviewFollowThePull) {
    EXPECT_NEAR(catapult->slider->local_scale().x, -0.1f, 1e-3f);
    EXPECT_FALSE(catapult->trajectory_line_renderer->enabled());
    EXPECT_FALSE(catapult->hit_sphere->object().active());

    move({{81, 0.5f}});
    EXPECT_NEAR(catapult->slider->local_scale().x, 1.1f * 0.4f - 0.1f, 1e-3f) << "half of the last second at 0.8";
    EXPECT_TRUE(catapult->trajectory_line_renderer->enabled());
    EXPECT_TRUE(near(catapult->trajectory_line_renderer->points.back(), catapult->hit_sphere->position));
    EXPECT_TRUE(catapult->hit_sphere->object().active());
}

/// The arm creaks once as a pull begins, however long it is held, and again on the next pull from rest; a toy that
/// barely leans forward of rest does not creak.
TEST_F(CatapultTest, TheArmCreaksOnceForEachPullFromRest) {
    int creaks = 0;
    std::map<const engine::AudioSource*, double> heard;  // each source's time into a creak, or -1
    const auto listen = [&](float pitch, double seconds) {
        toy->tracked_rotation = Quat::from_euler(pitch, 180, 0);
        for (int frame = 0; frame < std::lround(seconds * 50); ++frame) {
            step();
            for (const auto& source : AudioManager::I()->object().get_all<engine::AudioSource>()) {
                const bool creaking = source->playing() && source->clip->name.starts_with("Catapult_Load");
                const auto [known, fresh] = heard.try_emplace(source.get(), -1);
                creaks += creaking && (known->second < 0 || source->time() < known->second);
                known->second = creaking ? source->time() : -1;
            }
        }
    };
    // The arm's range is the toy's lean from 45 to 90 degrees.
    listen(47, 2);
    EXPECT_EQ(creaks, 0) << "a lean of less than a twentieth of the range is no pull";
    listen(81, 3);
    EXPECT_EQ(creaks, 1);
    listen(30, 2);
    listen(47.5f, 2);
    EXPECT_EQ(creaks, 2) << "a twentieth of the range and a little more is";
}

TEST_F(CatapultTest, ALiftedToyIsFollowedSmoothlyAndHidesTheLine) {
    move({{72, 1}});
    toy->tracked_position = {0, 7.45f, 0};
    step(13);
    EXPECT_EQ(catapult->grounding_status(), Catapult::Grounding_Status::NOT_GROUNDED);
    EXPECT_NEAR(catapult->object().position().y, 4.3f, 0.2f);
    EXPECT_FALSE(catapult->trajectory_line_renderer->enabled());
    step(15);
    EXPECT_NEAR(catapult->object().position().y, 7.45f, 1e-3f);
}

TEST_F(CatapultTest, UnloadingRecallsTheRockInFlightAndStopsTheReload) {
    move({{72, 1.5f}, {60, 0.1f}, {45, 0.1f}});
    ASSERT_EQ(fired().size(), 1u);
    catapult->UnloadBallRock();
    run_for(2);
    EXPECT_TRUE(fired().empty());
    EXPECT_EQ(catapult->projectile_status(), Catapult::Projectile_Status::NOT_LOADED);
}

TEST_F(CatapultTest, TheDevelopersSweepFindsOnlyWhatIsWithinReach) {
    const auto near_target = spawn("{position: [2, 1, 20], BoxCollider: {size: 2}}");
    const auto off_to_the_side = spawn("{position: [15, 1, 20], BoxCollider: {size: 2}}");
    std::vector<Trajectory> tried;
    EXPECT_TRUE(catapult->trajectory_check_on_target(*near_target, tried));
    EXPECT_FALSE(catapult->trajectory_check_on_target(*off_to_the_side, tried));
    // A piece is hit where any of its colliders is, and one of its parts counts for itself too.
    const auto piece =
        spawn("{position: [-2, 1, 20], Rigidbody: {kinematic: true}, children: {Part: {BoxCollider: {size: 2}}}}");
    EXPECT_TRUE(catapult->trajectory_check_on_target(*piece, tried));
    EXPECT_TRUE(catapult->trajectory_check_on_target(piece->child(0), tried));
    EXPECT_EQ(tried.size(), 102u * 41);

    // Straight ahead, it tries every hundredth of the pull.
    std::set<std::pair<float, float>> pulls;
    for (std::size_t k = 20; k < tried.size(); k += 41)
        pulls.emplace(tried[k].detach_velocity, tried[k].detach_angle_deg);
    EXPECT_EQ(pulls.size(), 101u);
}

TEST_F(MechanicsTest, TheSamplerStopsAtTheEndOfItsArrayItsLengthOrItsPatience) {
    struct Case {
        std::size_t capacity;
        float length, speed;
        int used;
    };
    for (const auto [capacity, length, speed, used] :
         {Case{30, 10, 20, 28}, {1, 10, 20, 1}, {30, -1, 20, 1}, {30, 10, 0, 1}, {5, 10, 0.5f, 5}}) {
        Trajectory path{.desired_length = length, .detach_velocity = speed, .detach_direction = Vec3::forward};
        path.points.resize(capacity);
        path.compute();
        EXPECT_EQ(path.used_points_count, used) << capacity << " " << length << " " << speed;
        EXPECT_EQ(path.hit_index, -1);
    }
}

TEST(RingBuffer, KeepsTheNewestAndHandsOutItsSlots) {
    int next = 100, e = -1;
    RingBuffer<int> ring(3, [&] { return next++; });
    EXPECT_FALSE(ring.peek_head(e) || ring.pop_tail(e));
    EXPECT_TRUE(ring.insert_get_if_free(e) && e == 100);

    EXPECT_FALSE(ring.insert(2) || ring.insert(3));
    EXPECT_FALSE(ring.insert_if_free(9));
    EXPECT_TRUE(ring.insert(4));
    EXPECT_TRUE(ring.peek_index(0, e) && e == 2);
    EXPECT_FALSE(ring.peek_index(3, e) || ring.peek_index(-1, e));

    EXPECT_TRUE(ring.pop_head(e) && e == 4);
    EXPECT_TRUE(ring.pop_tail(e) && e == 2);
    EXPECT_TRUE(ring.pop_head(e) && e == 3);
    EXPECT_EQ(ring.get_index_next_insertion(), 0);
}

}  // namespace
}  // namespace game
