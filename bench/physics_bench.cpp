/*
 * Times one world step with a wall of loose boxes resting on a fixed floor.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/collision.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

void add_box(Vec3 position, Vec3 size, bool loose) {
    const auto object = create_object("Box");
    object->set_position(position);
    object->add<BoxCollider>()->size = size;
    if (loose) object->add<Rigidbody>();
}

/// A wall of 40 blocks that touch on every side. The budget is 1.5 ms.
void physics_step_40_blocks(benchmark::State& state) {
    Clock::start_virtual(0);
    Clock::set_frame_rate(50);
    World world;
    // Centred at -1 and 2 thick, so its top lies at height 0, where the lowest blocks begin.
    add_box({0, -1, 0}, {100, 2, 100}, false);
    for (int row = 0; row < 5; ++row) {
        // Spacing equals block size: row 1, column 3 is centred at (6, 3, 0).
        for (int column = 0; column < 8; ++column) add_box({2.0f * column, 1 + 2.0f * row, 0}, {2, 2, 2}, true);
    }
    // One virtual second for the wall to settle, untimed.
    for (int i = 0; i < 50; ++i) world.step();

    for (auto _ : state) world.step();
}
BENCHMARK(physics_step_40_blocks)->Unit(benchmark::kMillisecond);

}  // namespace
