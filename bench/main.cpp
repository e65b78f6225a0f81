#include <benchmark/benchmark.h>

#include "engine/base/command_line.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

int main(int argc, char** argv) {
    engine::name_folders_for("nubo");
    benchmark::Initialize(&argc, argv);
    // What the library did not take is a mistake, answered as every program answers one.
    if (argc > 1) return engine::refuse_arguments({argv + 1, argv + argc});

    const engine::TemporaryFolder data;
    if (const auto problem = engine::use_data_folder(data.path())) {
        engine::log_error("Cannot write to {}: {}", data.path(), *problem);
        return 1;
    }
    engine::set_console_log_level(engine::LogLevel::error);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
