/*
 * Runs the player with the parsed options, and turns its success into exit code 0 and a failure or
 * an exception into 1.
 */
#include <csignal>
#include <cstdlib>

#include "app/play/player.h"
#include "engine/base/files.h"

int main(int argc, char** argv) try {
    engine::name_folders_for("nubo");
    app::Options options{.program = app::Program::nubo_play};
    if (const auto exit_code = app::parse_options(argc, argv, options)) return *exit_code;

    // Overwrites any inherited value, and precedes the player so that programs it starts inherit
    // the language.
    setenv("LC_ALL", options.language.c_str(), 1);
    // Writing to a closed pipe then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    app::Player player(options, argv);
    return player.play() ? 0 : 1;
} catch (const std::exception& error) {
    engine::log_error("{}", error.what());
    return 1;
}
