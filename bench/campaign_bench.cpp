// The whole app without a window, played by the scripts of tests/play. Times are the processor's, on the main thread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "app/level_trial.h"
#include "app/play/command.h"
#include "app/play/player.h"
#include "engine/scene/scene.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/progress/tracked_infos.h"

namespace {

using game::LevelManager;

double thread_milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string script_path(std::string_view name) {
    return fmt::format("{}/../tests/play/{}.play", engine::content_folder(), name);
}

/// What the script lines below have measured in the last level played, in milliseconds.
struct {
    double placing = 0;
    std::vector<double> frames;
} measured;

class FrameTimer : public engine::Component {
    void update() override {
        if (LevelManager::IsLevelCompleted()) return;
        const double now = thread_milliseconds();
        if (last_ > 0) measured.frames.push_back(now - last_);
        last_ = now;
    }

    double last_ = 0;
};

void time_placing(app::Player&, const app::Line& line) {
    const app::LevelChoice choice = app::LevelChoice::parse(line.text(0)).value();
    game::TrackedInfos::instance->isArcadeLevel = choice.arcade;
    const double before = thread_milliseconds();
    LevelManager::LoadLevel(choice.level, false);
    measured.placing = thread_milliseconds() - before;
}

const app::Commands commands{
    {"time-placing LEVEL", time_placing},
    {"time-frames", [](app::Player&, const app::Line&) { engine::create_object("Frame timer")->add<FrameTimer>(); }},
};

/// Those with a recorded solution, by its name.
std::vector<std::string> level_names() {
    std::vector<std::string> names;
    for (int env = 0; env < game::TrackedInfos::environment_count; ++env) {
        for (int level = 1; level <= LevelManager::MAX_LEVELS; ++level)
            names.push_back(fmt::format("{}-{}", LevelManager::GetEnvironmentName(env), level));
        for (int level = 1; level <= LevelManager::MAX_ARCADE_LEVELS; ++level)
            names.push_back(fmt::format("arcade-env{}-{}", env + 1, level));
    }
    return names;
}

/// The app starts in another level of the same environment, so that this one is placed for the first time.
bool measure_level(const std::string& name) {
    std::string level = name;
    std::ranges::replace(level, '-', '/');
    const app::LevelChoice choice = app::LevelChoice::parse(level).value();
    const std::string other =
        fmt::format("{}/{}", LevelManager::GetEnvironmentName(choice.environment), choice.level == 0 ? 2 : 1);

    const engine::TemporaryFolder folder;
    const std::string path = folder.path() + "/level.play";
    const std::string script =
        fmt::format(R"(include "{}"
        time-placing {}
        wait 1
        time-frames
        include "{}"
        until Level.levelCompleted == true)",
                    script_path("game/common/begin_level"), level, script_path("levels/common/" + name));
    measured = {};
    return engine::write_file(path, script) &&
           app::Player({.program = app::Program::nubo_play, .level = other, .script = path}).play();
}

/// Logic and physics at 60 frames a second while each level is won, and the placing of each. The budgets are 2 ms for
/// a frame and 100 ms for the placing.
void heaviest_level(benchmark::State& state) {
    using Record = std::pair<double, std::string>;
    Record mean, busy, placing;
    for (auto _ : state) {
        for (const std::string& name : level_names()) {
            if (!measure_level(name)) return state.SkipWithError((name + " was not won").c_str());
            std::vector<double>& frames = measured.frames;
            std::ranges::sort(frames);
            mean =
                std::max(mean, {std::reduce(frames.begin(), frames.end()) / static_cast<double>(frames.size()), name});
            busy = std::max(busy, {frames[frames.size() * 99 / 100], name});
            placing = std::max(placing, {measured.placing, name});
        }
    }
    state.counters["frame_mean_ms"] = mean.first;
    state.counters["frame_p99_ms"] = busy.first;
    state.counters["placing_ms"] = placing.first;
    state.SetLabel(fmt::format("mean: {}, p99: {}, placing: {}", mean.second, busy.second, placing.second));
}
BENCHMARK(heaviest_level)->Unit(benchmark::kSecond)->Iterations(1);

/// Seconds of play for each second on the wall's clock. The budget is at least 10.
void whole_campaign(benchmark::State& state) {
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!app::Player({.program = app::Program::nubo_play, .script = script_path("campaign")}).play())
            return state.SkipWithError("the campaign was not won");
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - began;
    state.counters["played_s"] = engine::Clock::real_now();
    state.counters["times_real_time"] = engine::Clock::real_now() / taken.count();
}
BENCHMARK(whole_campaign)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
