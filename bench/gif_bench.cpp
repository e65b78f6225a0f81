/*
 * Measures how long a turntable recording takes to encode as a GIF, and how much the main thread
 * is held up meanwhile. A small scene is built from YAML, captured frame by frame, and then
 * stepped until the grabber has saved its file. Two clocks are used: wall time for the encoding,
 * and this thread's processor time for the busiest frame.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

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

/// The processor time of this thread, which leaves out the clock's wait for the next frame.
double busy_seconds() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

/// Times the worker, and reports the main thread's busiest frame from the read-back until the file is written.
void save_a_turn(benchmark::State& state) {
    // The clock turns virtual before the world exists, so the scene runs on virtual time from its
    // first step.
    Clock::start_virtual(0);
    World world;
    const auto grabber =
        instantiate(Template::from_data(parse_yaml(monkey_on_a_turntable)))->get<zun::TurntableGIFGrabber>();
    world.step();

    double busiest_frame = 0;
    // Keeps the largest value seen: frames of 2, 5 and 3 ms leave 0.005 s, reported as 5 ms.
    const auto timed_step = [&] {
        const double before = busy_seconds();
        world.step();
        busiest_frame = std::max(busiest_frame, busy_seconds() - before);
    };
    for (auto _ : state) {
        // Capturing is stepped without any timing. Pre-processing counts towards the busiest frame
        // but not towards the encoding time.
        grabber->start_capturing();
        while (grabber->is_capturing()) world.step();
        while (grabber->recorder->State() == zun::RecorderState::PreProcessing) timed_step();
        const auto encoding_began = Stopwatch::now();
        while (grabber->is_saving()) timed_step();
        // With UseManualTime this interval is the reported time, so capture and pre-processing
        // stay out of it.
        state.SetIterationTime(seconds_since(encoding_began));
    }
    state.counters["busiest_frame_ms"] = busiest_frame * 1000;
}
BENCHMARK(save_a_turn)
    ->Name("gif/encode 60 frames of 640x480")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
