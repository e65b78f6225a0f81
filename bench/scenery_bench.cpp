#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/scene/world.h"
#include "game/mechanics/scenery/optimization_env.h"

namespace {

using namespace engine;

double shown_meshes() {
    return static_cast<double>(std::ranges::count_if(find_components<MeshRenderer>(), &Component::enabled));
}

/// The merge that follows the loading of an environment. The budget is 50 ms, and about one draw for each material.
void merge_environment(benchmark::State& state) {
    Clock::start_virtual(0);
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        load_scene(fmt::format("Env{}", state.range(0)));
        state.counters["meshes_in_scene"] =
            static_cast<double>(find_components<MeshRenderer>(Inactive::include).size());
        state.counters["draws_unmerged"] = shown_meshes();
        state.ResumeTiming();
        game::OptimizationEnv::I->CreateMeshes();
    }
    state.counters["draws_after"] = shown_meshes();
}
BENCHMARK(merge_environment)->DenseRange(1, 3)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
