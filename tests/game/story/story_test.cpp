#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "game/flow/presentation/animated_camera_controller.h"
#include "tests/game/game_test.h"

namespace {

using namespace engine;

/// A misnamed sound, state or actor is only logged, so anything worse than a note fails.
class Story : public support::GameTest {
    Subscription listening_ = on_log_line().subscribe([](LogLevel level, std::string_view line) {
        if (level > LogLevel::info) ADD_FAILURE() << line;
    });
};

TEST_F(Story, EachCutScenePlaysThroughInTenToTwentySecondsAndLeadsToTheGame) {
    for (const char* scene : {"Intro", "Outro_0", "Outro_1", "Outro_2"}) {
        load_scene(scene);
        run_for(10);
        EXPECT_EQ(active_scene().name(), scene);
        EXPECT_TRUE(run_until([] { return active_scene().name() == "Game"; })) << scene;
    }
}

TEST_F(Story, EachThingToColourHasAFlightThatLooksAtIt) {
    for (std::size_t element = 0; element < hub().ar_objects.size(); ++element) {
        const std::string name = hub().ar_objects[element].object_identifier;
        const int environment = static_cast<int>(element / 4);
        load_scene(fmt::format("Env{}", environment + 1));
        progress().envIndex = environment;
        game::TrackedInfos::AddCustomizedElementToList(environment, name);
        const auto flight = find_component<game::AnimatedCameraController>();
        flight->Play();
        run_for(3);

        const Vec3 seen = Camera::main()->world_to_viewport(find_object("Elements/" + name)->point_to_world({0, 2, 0}));
        EXPECT_LT(distance(seen.xy(), {0.5f, 0.5f}), 0.15f) << name;
        EXPECT_TRUE(run_until([&] { return flight->AnimationEnded(); })) << name;
    }
    EXPECT_EQ(hub().ar_objects.size(), 12u);
}

}  // namespace
