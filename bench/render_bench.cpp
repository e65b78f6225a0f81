#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/play/command.h"
#include "app/play/player.h"
#include "engine/base/files.h"
#include "engine/base/yaml.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/window.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "simulator/hand/hand.h"

namespace {

using namespace engine;

/// Whole frames at 1280 x 720. Reading each back makes the rasteriser finish it, and stands in for showing it.
void draw_frames(benchmark::State& state, const std::function<void(int frame)>& before_each = {}) {
    capture_screen();
    std::vector<double> milliseconds;
    int still_pictures_drawn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (before_each) before_each(static_cast<int>(milliseconds.size()));
        world().step();
        capture_screen();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        still_pictures_drawn += render_stats().still_pictures_drawn;
    }
    std::ranges::sort(milliseconds);
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["triangles"] = render_stats().triangles;
    state.counters["draws"] = render_stats().draws;
    state.counters["still_redrawn"] = still_pictures_drawn;
}

/// 20,000 triangles, all of them drawn into the shadow map in every frame, under a HUD. The budget is 25 ms.
void frame_of_20000_shadowed_triangles(benchmark::State& state) {
    Clock::start_virtual(0);
    World world;
    instantiate(Template::from_data(parse_yaml(R"(
Atmosphere: {fog: white}
children:
  Eye: {position: [0, 15, -24], rotation: [15, 0, 0], Camera: {field_of_view: 42}}
  Sun: {position: [0, 0, 20], rotation: [50, 30, 0], Light: {shadows: true}}
  Ground: {MeshRenderer: {mesh: {plane: 300, cells: [20, 20], color: grass}}})")));
    const Template ball = Template::from_data(parse_yaml("MeshRenderer: {mesh: {sphere: 1.6, sides: 16, color: red}}"));
    for (int i = 0; i < 86; ++i) instantiate(ball, {.position = Vec3{4.f * (i % 10) - 18, 2, 4.f * int{i / 10} + 8}});

    const auto picture = Sprite::from_data("art/effects/heart.svg")->texture(2);
    const auto hud = on_paint_overlay().subscribe([&](Painter& painter) {
        for (float x = 0; x < 1280; x += 128) {
            painter.draw_rect({x, 600, 120, 120}, Color::black.with_alpha(0.5f));
            painter.draw_rect({x, 600, 120, 120}, Color::white, picture);
        }
    });
    draw_frames(state);
}
BENCHMARK(frame_of_20000_shadowed_triangles)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(300);

constexpr std::array<std::string_view, 3> environments{"entrance", "core", "tree"};

/// Of the environment's puzzles and arcade levels, the one with the most triangles, as `--level` names it; or the one
/// of its folder that `NUBO_BENCH_LEVELS` names (such as "entrance/10 core/10 tree/10"), so that builds whose heaviest
/// levels differ can be compared on the same ones.
std::string heaviest_level(std::size_t environment) {
    if (const char* named = std::getenv("NUBO_BENCH_LEVELS")) {
        std::istringstream levels{std::string(named)};
        for (std::string level; levels >> level;) {
            if (level.starts_with(fmt::format("{}/", environments[environment]))) return level;
        }
    }
    Clock::start_virtual(0);
    World world;
    std::pair<int, std::string> heaviest;
    const std::pair<std::string, int> folders[] = {{std::string(environments[environment]), 10},
                                                   {fmt::format("arcade/env{}", environment + 1), 3}};
    for (const auto& [folder, count] : folders) {
        for (int number = 1; number <= count; ++number) {
            const auto level =
                instantiate(Template::load(fmt::format("levels/{}/Level {}", folder, number)), {.active = false});
            int triangles = 0;
            for (const auto& renderer : level->get_all_in_children<MeshRenderer>(Inactive::include)) {
                triangles += renderer->mesh ? renderer->mesh->triangle_count() : 0;
            }
            heaviest = std::max(heaviest, {triangles, fmt::format("{}/{}", folder, number)});
        }
    }
    return heaviest.second;
}

/// Two shots at the middle, each pulled for 40 frames and followed for 110, so that the rock flies and blocks fall.
void shoot_twice(int frame) {
    sim::Hand& hand = world().system<sim::Hand>();
    if (frame % 150 == 0) hand.pull(0.72f);
    if (frame % 150 == 40) hand.let_go(0.1);
}

benchmark::State* measuring = nullptr;
const app::Commands commands{{"measure", [](app::Player&, const app::Line&) { draw_frames(*measuring, shoot_twice); }}};

/// The whole game with a level under way, while shooting. The budget is 16.7 ms at the median and 20 ms at the 99th
/// percentile. With `kept` off each frame is drawn whole, as before the still picture was kept, or as a graphics card
/// draws; the 3D picture is drawn at the scale given, and smoothed up to the full size.
void frame_of_the_heaviest_level(benchmark::State& state, std::size_t environment, bool kept, float scale) {
    render_settings().keep_still_pictures = kept;
    render_settings().scene_scale = scale;
    const TemporaryFolder folder;
    app::Options options{.program = app::Program::nubo_play};
    options.level = heaviest_level(environment);
    options.script = folder.path() + "/measure.play";
    state.SetLabel(options.level);
    measuring = &state;
    const bool played =
        write_file(options.script,
                   "toy 0 0 1 -90 45\ntag 3\nuntil LevelManager.levelStarted == true\nwait 1\nmeasure\n") &&
        app::Player(options).play();
    render_settings().keep_still_pictures = true;
    render_settings().scene_scale = 0;
    if (!played) state.SkipWithError("the level did not start");
}

[[maybe_unused]] const bool registered = [] {
    for (std::size_t environment = 0; environment < environments.size(); ++environment) {
        for (const auto [kept, scale] : {std::pair{false, 1.f}, {false, 0.75f}, {true, 1.f}, {true, 0.75f}}) {
            const std::string name = fmt::format("frame_of_the_heaviest_level/{}/{}/at_{}", environments[environment],
                                                 kept ? "still_kept" : "drawn_whole", scale);
            benchmark::RegisterBenchmark(name.c_str(), frame_of_the_heaviest_level, environment, kept, scale)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime()
                ->Iterations(300);
        }
    }
    return true;
}();

}  // namespace
