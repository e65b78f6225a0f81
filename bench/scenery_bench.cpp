/*
 * Times the merging of scenery meshes, for the three environments and for a made-up field of
 * stones. Both benchmarks hand a loader to one shared routine, which builds a new world for each
 * iteration, loads with the timer paused, and times the merge alone.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "engine/base/yaml.h"
#include "engine/scene/world.h"
#include "game/mechanics/scenery/optimization_env.h"

namespace {

using namespace engine;

// Counts enabled renderers, whereas the "meshes" counter taken before the merge includes inactive
// ones.
double shown_meshes() {
    return static_cast<double>(std::ranges::count_if(find_components<MeshRenderer>(), &Component::enabled));
}

/// Times the merge of whatever `load` brings. The budget is 50 ms, and about one draw for each material.
void time_merge(benchmark::State& state, const std::function<void()>& load) {
    for (auto _ : state) {
        state.PauseTiming();
        Clock::start_virtual(0);
        // An optional, so that the world can be destroyed by reset while the timer is still
        // paused.
        std::optional<World> world(std::in_place);
        // The loader must leave an OptimizationEnv behind, since the merge is called through its
        // I.
        load();
        state.counters["meshes"] = static_cast<double>(find_components<MeshRenderer>(Inactive::include).size());
        state.ResumeTiming();
        game::OptimizationEnv::I->CreateMeshes();
        state.PauseTiming();
        state.counters["draws_after"] = shown_meshes();
        world.reset();
        state.ResumeTiming();
    }
}

void merge_environment(benchmark::State& state) {
    time_merge(state, [&] { load_scene(fmt::format("Env{}", state.range(0))); });
}
BENCHMARK(merge_environment)->DenseRange(1, 3)->Iterations(10)->Unit(benchmark::kMillisecond);

/// The environments are a few large models. This is as many triangles placed one by one, in three materials.
void merge_300_stones(benchmark::State& state) {
    time_merge(state, [] {
        const auto stone = Mesh::from_data(parse_yaml("{rock: 1, detail: 1}"));
        const std::array materials{Material::standard(), Material::from_data("unlit"), Material::from_data("glow")};
        const auto scenery = create_object("Scenery");
        for (std::size_t i = 0; i < 300; ++i) {
            const auto renderer = create_object("Stone", scenery)->add<MeshRenderer>();
            renderer->object().set_position(Vec3::right * static_cast<float>(i));
            renderer->mesh = stone;
            // Materials take turns, so each gets 100 stones: 0, 3, 6 and so on share the first.
            renderer->set_shared_material(materials[i % materials.size()]);
        }
        scenery->add<game::OptimizationEnv>();
        scenery->add<game::OptimizationRules>();
    });
}
BENCHMARK(merge_300_stones)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
