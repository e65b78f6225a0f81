#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/base/yaml.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "morlinx/media/gif/turntable_gif_grabber.h"

namespace {

using namespace engine;
using Stopwatch = std::chrono::steady_clock;

constexpr std::string_view monkey_on_a_turntable = R"(
    TurntableGIFGrabber: {turntable: {layer: 9}}
    children:
      Sun: {rotation: [35, -30, 0], Light: {}}
      Eye:
        tag: turntable camera
        position: [0, 1.4, -4]
        Camera: {field_of_view: 45, clear: color, background: "#bfe8ff"}
        RecorderComponent_Plus: {}
      Table:
        tag: turntable
        children:
          Monkey: {use: characters/monkey}
          Hill: {tag: ar customized, position: [0, -1, 0], scale: [5, 2, 5], MeshRenderer: {mesh: sphere, color: "#70b040"}}
)";

double seconds_since(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

/// Times the worker, and reports the longest frame while the pictures are read back and handed over. From then on
/// the main thread only looks at two flags.
void save_a_turn(benchmark::State& state) {
    Clock::start_virtual(0);
    World world;
    const auto grabber =
        instantiate(Template::from_data(parse_yaml(monkey_on_a_turntable)))->get<zun::TurntableGIFGrabber>();
    world.step();

    double longest_frame = 0;
    for (auto _ : state) {
        grabber->start_capturing();
        while (grabber->is_capturing()) world.step();
        while (grabber->recorder->State() == zun::RecorderState::PreProcessing) {
            const auto frame_began = Stopwatch::now();
            world.step();
            longest_frame = std::max(longest_frame, seconds_since(frame_began));
        }
        const auto encoding_began = Stopwatch::now();
        while (grabber->is_saving()) world.step();
        state.SetIterationTime(seconds_since(encoding_began));
    }
    state.counters["longest_frame_ms"] = longest_frame * 1000;
}
BENCHMARK(save_a_turn)
    ->Name("gif/encode 60 frames of 640x480")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
