/*
 * Offers the simulated board, server and relay as subcommands of one program. Each add function
 * registers a callback that serves until stopped, so the real work happens while the command line
 * is being parsed.
 */
#include <CLI/CLI.hpp>

#include "app/mains/sim_board.h"
#include "app/mains/sim_relay.h"
#include "app/mains/sim_server.h"
#include "app/stop_signal.h"
#include "engine/base/about.h"
#include "engine/base/clock.h"
#include "engine/base/command_line.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

int main(int argc, char** argv) try {
    engine::name_folders_for("nubo");
    CLI::App line("Runs one of Nubo's stand-ins for the outside world, until it is stopped.");
    line.set_version_flag("--version", fmt::format("Nubo {}", engine::app_version()));
    line.require_subcommand(1);
    app::add_board_subcommand(line);
    app::add_server_subcommand(line);
    app::add_relay_subcommand(line);

    // Signals and clock must be ready before parsing, since the chosen subcommand runs inside it.
    // When parsing gives no exit code, main runs off its end and returns 0.
    app::catch_stop_signals();
    engine::Clock::start_real();
    if (const auto answered = engine::parse_command_line(line, argc, argv)) return *answered;
} catch (const std::exception& error) {
    engine::log_error("{}", error.what());
    return 1;
}
