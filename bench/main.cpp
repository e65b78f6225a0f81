#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/base/command_line.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

int main(int argc, char** argv) {
    engine::name_folders_for("nubo");
    benchmark::Initialize(&argc, argv);
    // What the library did not take is a mistake, answered as every program answers one.
    if (argc > 1) {
        const std::vector<std::string> unknown(argv + 1, argv + argc);
        return engine::refuse_command_line(fmt::format("The following argument{} not expected: {}",
                                                       argc == 2 ? " was" : "s were", fmt::join(unknown, " ")));
    }

    const engine::TemporaryFolder data;
    if (const auto problem = engine::use_data_folder(data.path())) {
        engine::log_error("Cannot write to {}: {}", data.path(), *problem);
        return 1;
    }
    engine::set_console_log_level(engine::LogLevel::error);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
