#include <benchmark/benchmark.h>

#include "engine/base/random.h"
#include "tests/protocol/loopback_device.h"

namespace {

void feed_repeatedly(benchmark::State& state, support::LoopbackDevice& device, const engine::Bytes& bytes) {
    for (auto _ : state) device.feed(bytes);
    state.SetBytesProcessed(state.iterations() * std::ssize(bytes));
}

/// From bytes to events, in the reads of a serial port. The budget is 100 MB/s.
void parse_pose_frames(benchmark::State& state) {
    support::LoopbackDevice device;
    float sum = 0;
    const auto listening = device.Magnet().OnMagnetLocalization.subscribe(
        [&](int, const auto& position, const auto&) { sum += position[0]; });
    const engine::Bytes frame = support::hex("B3 06 40 01 E8 03 30 F8 F4 01 28 23 6C EE 57 BA");
    engine::Bytes read;
    while (read.size() < 4096) read.insert(read.end(), frame.begin(), frame.end());
    feed_repeatedly(state, device, read);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(parse_pose_frames);

/// The rate must not fall as one delivery of noise grows.
void skip_line_noise(benchmark::State& state) {
    support::LoopbackDevice device;
    engine::Random random;
    engine::Bytes noise(state.range());
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random.range(0, DalvaneAPI::Frame::sync_byte));
    feed_repeatedly(state, device, noise);
}
BENCHMARK(skip_line_noise)->RangeMultiplier(32)->Range(1 << 10, 1 << 20);

}  // namespace
