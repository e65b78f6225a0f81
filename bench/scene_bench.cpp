// Holds BenchIdler.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/base/yaml.h"
#include "engine/scene/describe.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

// Has no update, so a frame with 10,000 of these shows the cost of components that do nothing. The
// YAML of instantiate_500_objects sets its fields by the names described here.
struct BenchIdler : Component {
    float speed = 1;
    Ref<Object> target;

    static void describe(Describe<BenchIdler>& type) {
        type.field("speed", &BenchIdler::speed);
        type.field("target", &BenchIdler::target);
    }
};
ENGINE_TYPE(BenchIdler);

struct Counter : Component {
    float total = 0;
    void update() override { total += Clock::delta(); }
};

template <class Kind>
void frame_of_10000(benchmark::State& state) {
    Clock::start_virtual(0);
    World world;
    for (int i = 0; i < 10'000; ++i) create_object("")->add<Kind>();
    // These steps come before the heap is read, so that allocations of the first frames are not
    // counted as growth.
    for (int i = 0; i < 3; ++i) world.step();

    const std::size_t heap_before = mallinfo2().uordblks;
    for (auto _ : state) world.step();
    // Converted before subtracting: the sizes are unsigned, and a shrunken heap would wrap round
    // instead of giving a negative number.
    state.counters["heap_growth"] = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heap_before);
}
BENCHMARK(frame_of_10000<Counter>)->Name("scene/frame of 10000 updating components")->Unit(benchmark::kMillisecond);
BENCHMARK(frame_of_10000<BenchIdler>)->Name("scene/frame of 10000 idle components")->Unit(benchmark::kMillisecond);

void instantiate_500_objects(benchmark::State& state) {
    std::string yaml = "children:\n";
    for (int i = 0; i < 250; ++i) {
        // For 7 this gives P7 at [7, 0, 0] with a child Q. Only the first literal is formatted,
        // hence its doubled braces. 250 such pairs make the 500 objects.
        yaml += fmt::format("  P{0}: {{position: [{0}, 0, 0], BenchIdler: {{speed: 2, target: P0}}, ", i) +
                "children: {Q: {BenchIdler: {target: ..}}}}\n";
    }
    Clock::start_virtual(0);
    World world;
    const Template source = Template::from_data(parse_yaml(yaml));
    for (auto _ : state) {
        const Ref<Object> object = instantiate(source);
        // Destruction and the step after it are left out of the time.
        state.PauseTiming();
        destroy(object);
        world.step();
        state.ResumeTiming();
    }
}
BENCHMARK(instantiate_500_objects)->Name("scene/instantiate 500 objects")->Unit(benchmark::kMillisecond);

}  // namespace
