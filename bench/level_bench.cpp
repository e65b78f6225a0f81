#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "app/application.h"
#include "game/flow/levels/level_manager.h"
#include "game/mechanics/catapult/catapult.h"
#include "simulator/board/tabletop.h"
#include "simulator/hand/hand.h"

namespace {

using engine::Clock;

/// The whole app without a window, in its first level.
struct LevelInPlay {
    LevelInPlay() {
        Clock::start_virtual(0);
        application.emplace(app::Options{.program = app::Program::nubo_play, .level = "entrance/1"});
        hand().set_stance({});
        application->world().system<sim::Tabletop>().board().set_tag(sim::catapult_tag);
        while (!game::LevelManager::instance || !game::LevelManager::instance->levelStarted) {
            if (Clock::real_now() > 60) throw std::runtime_error("the level did not start");
            step();
        }
    }

    sim::Hand& hand() { return application->world().system<sim::Hand>(); }
    void step() { application->world().step(); }

    std::optional<app::Application> application;
};

/// Logic and physics at 60 frames a second, while aiming and shooting at the scenery. The budget is 2 ms.
void level_frame_while_shooting(benchmark::State& state) {
    LevelInPlay level;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 120 == 0) {
            level.hand().set_stance({.aim = frame % 240 == 0 ? 20.0f : -21.0f});
            level.hand().pull(0.72f);
        }
        if (++frame % 120 == 100) level.hand().let_go(0.1);
        level.step();
    }
}
BENCHMARK(level_frame_while_shooting)->Unit(benchmark::kMillisecond)->Iterations(2400);

/// Virtual time from the toy's move to the twin's. The budget is one physics step and one frame: 36.7 ms.
void pose_reaches_the_twin(benchmark::State& state) {
    LevelInPlay level;
    float x = 1;
    double longest = 0;
    for (auto _ : state) {
        x = -x;
        level.hand().set_stance({.x = x});
        const double moved_at = Clock::real_now();
        while (std::abs(game::Catapult::instance->object().local_position().x - x) > 0.01f) level.step();
        longest = std::max(longest, Clock::real_now() - moved_at);
    }
    state.counters["longest_ms"] = longest * 1000;
}
BENCHMARK(pose_reaches_the_twin)->Iterations(200);

}  // namespace
