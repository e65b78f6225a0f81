/*
 * Plays the cut-scenes and the camera flights in full and measures where things are, frame by
 * frame or at intervals. The fixture listens to the log throughout, so a test can also fail on a
 * line that it never asks about. Scenes are loaded by name and end by themselves, which shows as a
 * change of the active scene. Positions are judged in the world for the cages and in the picture,
 * from 0 to 1 each way, for the cameras.
 */
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "game/flow/presentation/animated_camera_controller.h"
#include "tests/game/game_test.h"
#include "vexo/hub/store/ar_object.h"

namespace {

using namespace engine;

/// A misnamed sound, state or actor is only logged, so anything worse than a note fails.
class Story : public support::GameTest {
    // Held as a member, so that the listening lasts as long as the fixture and covers each test's
    // own body.
    Subscription listening_ = on_log_line().subscribe([](LogLevel level, std::string_view line) {
        if (level > LogLevel::info) ADD_FAILURE() << line;
    });
};

TEST_F(Story, EachCutScenePlaysThroughInTenToTwentySecondsAndLeadsToTheGame) {
    for (const char* scene : {"Intro", "Outro_0", "Outro_1", "Outro_2"}) {
        load_scene(scene);
        // Ten seconds is the lower bound: the scene must still be on after them, and only then
        // does the wait for the game begin.
        run_for(10);
        EXPECT_EQ(active_scene().name(), scene);
        EXPECT_TRUE(run_until([] { return active_scene().name() == "Game"; })) << scene;
    }
}

TEST_F(Story, NoMonkeySinksIntoTheFloorOfACageThatItIsOver) {
    constexpr float floor_half_width = 2.1f, floor_top = 0.4f;  // Of a cage's floor, in centimetres.
    constexpr float tolerance = 0.05f;
    for (const char* scene : {"Intro", "Outro_0", "Outro_1", "Outro_2"}) {
        load_scene(scene);
        int frames_over_a_floor = 0;
        // The condition does the measuring: run_until evaluates it again as the scene plays, and
        // it turns true only when another scene has taken over.
        const bool ended = run_until(
            [&] {
                for (const char* monkey : {"Boy", "Girl", "Freed"}) {
                    for (const char* cage : {"Cage", "Left cage", "Right cage"}) {
                        const Ref<Object> feet = find_object(monkey), floor = find_object(std::string(cage) + "/Floor");
                        // Not every scene has every monkey and cage, so a pair that is not there
                        // at the moment is passed over.
                        if (!feet || !floor) continue;
                        const Vec3 to_feet = feet->position() - floor->position();
                        if (std::abs(to_feet.x) > floor_half_width || std::abs(to_feet.z) > floor_half_width) continue;
                        if (to_feet.y < -1) continue;  // A cage that hangs above, and has yet to fall.
                        ++frames_over_a_floor;
                        // Feet may be as low as 0.35 above the floor's position, which is its top
                        // at 0.4 less the tolerance.
                        EXPECT_GE(to_feet.y, floor_top - tolerance)
                            << monkey << " in " << scene << " at " << active_scene().name();
                    }
                }
                return active_scene().name() != scene;
            },
            30);
        EXPECT_TRUE(ended) << scene;
        // Without this count, a renamed monkey or cage would let the test pass with nothing
        // measured. The Intro is exempt from it.
        if (std::string_view(scene) != "Intro") EXPECT_GT(frames_over_a_floor, 0) << scene;
    }
}

TEST_F(Story, TheMonkeysStayInThePictureWhileTheBalloonGetsAwayAtEveryShape) {
    struct Shot {
        const char* scene;
        std::vector<const char*> monkeys;
        double from, to;  // Seconds into the cut-scene.
    };
    // The leaking balloon over the reunion, until the camera turns to follow it off; the freed monkey running after the
    // balloon as it rises.
    const Shot shots[] = {
        {"Outro_2", {"Boy", "Girl"}, 4.3, 6},
        {"Outro_2", {"Girl"}, 6, 7.7},
        {"Outro_0", {"Freed"}, 7.2, 9.4},
        {"Outro_1", {"Freed"}, 7.2, 9.4},
    };
    constexpr float margin = 0.04f;  // Of the picture, kept clear around the middle of a monkey.
    // The screen's size outlives the test, so it is kept here and put back at the end.
    const Vec2 before = Screen::size();
    for (const Vec2 size : {Vec2{1440, 1080}, Vec2{1920, 1080}, Vec2{2400, 1080}}) {
        Screen::set_size(static_cast<int>(size.x), static_cast<int>(size.y));
        for (const Shot& shot : shots) {
            load_scene(shot.scene);
            run_for(shot.from);
            double worst_time = 0;
            // No room can be more than 0.5, in the very middle, so the first sample always
            // replaces this 1.
            float worst = 1;
            for (double time = shot.from; time < shot.to; time += 0.1) {
                for (const char* monkey : shot.monkeys) {
                    const Vec3 seen = Camera::main()->world_to_viewport(find_object(monkey)->point_to_world({0, 1, 0}));
                    // The distance to the nearest edge as a share of the picture. A monkey seen at
                    // (0.3, 0.97) has 0.03 left at one edge and fails the margin; one outside the
                    // picture gives a negative number.
                    const float room = std::min({seen.x, 1 - seen.x, seen.y, 1 - seen.y});
                    if (room < worst) std::tie(worst, worst_time) = std::pair(room, time);
                }
                // Moves the scene on by the same 0.1 s as the loop's time, which keeps worst_time
                // true to the cut-scene.
                run_for(0.1);
            }
            EXPECT_GE(worst, margin) << shot.scene << " at " << size.x << "x" << size.y << ", " << worst_time
                                     << " s in";
        }
    }
    Screen::set_size(static_cast<int>(before.x), static_cast<int>(before.y));
}

TEST_F(Story, EachThingToColourHasAFlightThatLooksAtIt) {
    for (std::size_t element = 0; element < hub().fields().ar_objects.size(); ++element) {
        const std::string name = hub().fields().ar_objects[element].object_identifier;
        // Four elements share an environment: 0 to 3 are in 0, 4 to 7 in 1 and 8 to 11 in 2. Scene
        // names count from 1, so element 5 is in Env2.
        const int environment = static_cast<int>(element / 4);
        load_scene(fmt::format("Env{}", environment + 1));
        progress().envIndex = environment;
        // The progress and the customised element are set before Play(), so that the flight finds
        // them when it starts.
        game::TrackedInfos::AddCustomizedElementToList(environment, name);
        const auto flight = find_component<game::AnimatedCameraController>();
        flight->Play();
        run_for(3);

        const Vec3 seen = Camera::main()->world_to_viewport(find_object("Elements/" + name)->point_to_world({0, 2, 0}));
        // Three seconds into the flight, a point 2 above the element's origin must be within 0.15
        // of the middle of the picture.
        EXPECT_LT(distance(seen.xy(), {0.5f, 0.5f}), 0.15f) << name;
        EXPECT_TRUE(run_until([&] { return flight->AnimationEnded(); })) << name;
    }
    // The loop runs over whatever the list holds, so this makes sure that it was neither empty nor
    // cut short.
    EXPECT_EQ(hub().fields().ar_objects.size(), 12u);
}

}  // namespace
