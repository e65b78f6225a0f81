/*
 * Times whole steps of a world whose camera is shown a photographed page of markers, and sets them
 * against cv::aruco::detectMarkers on the same pixels. World, frame and OpenCV input are built
 * once before the loop, and the run is skipped with an error if the first step leaves nothing to
 * grab.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "ar_texturing/ar_texturing.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "tests/ar_texturing/photographs.h"
#include "vexo/shell/colouring/ar_capturing.h"

namespace {

using namespace engine;

template <class Work>
double seconds_for(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A whole frame of the game's tracker, taking turns with the one OpenCV call that it cannot do without.
void track_a_frame(benchmark::State& state) {
    Clock::start_virtual(0);
    World world;
    CameraFrame frame = support::photograph(support::page_with_markers({3, 2, 1, 0}), {.tilt = 15});
    support::show_to_camera(frame);
    const auto capturing = instantiate(Template::load("colouring/capture"))->get_in_children<vexo::AR_Capturing>();
    capturing->set_enabled(false);
    world.step();
    if (!capturing->can_grab()) return state.SkipWithError("the sheet was not found");

    cv::Mat rgb;
    // The inner cv::Mat wraps the frame's pixels without a copy. detectMarkers takes one or three
    // channels, so the alpha is dropped here, outside the timed part.
    cv::cvtColor(cv::Mat(frame.height, frame.width, CV_8UC4, frame.pixels.data()), rgb, cv::COLOR_RGBA2RGB);
    const auto dictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_4X4_50);
    std::vector<std::vector<cv::Point2f>> corners;
    std::vector<int> ids;
    double tracking = 0, detecting = 0;
    for (auto _ : state) {
        const double took = seconds_for([&] { world.step(); });
        // With UseManualTime this is the time reported, which keeps the OpenCV call out of it.
        state.SetIterationTime(took);
        tracking += took;
        detecting += seconds_for([&] { cv::aruco::detectMarkers(rgb, dictionary, corners, ids); });
    }
    // 30 ms of steps against 20 ms of detection gives 1.5.
    state.counters["times_detectMarkers"] = tracking / detecting;
}
BENCHMARK(track_a_frame)->Name("colouring/track a frame of 1280x720")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
