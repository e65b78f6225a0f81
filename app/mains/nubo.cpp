/*
 * Runs the app: parses the options, starts the clock that Application needs, and steps the world
 * until it asks to quit or a stop signal arrives. The first step stands apart so that the first
 * frame can be logged.
 */
#include "app/application.h"
#include "app/stop_signal.h"
#include "engine/base/about.h"
#include "engine/base/files.h"

int main(int argc, char** argv) try {
    engine::name_folders_for("nubo");
    app::Options options;
    if (const auto exit_code = app::parse_options(argc, argv, options)) return *exit_code;

    // Caught before the long construction, so a stop signal during loading ends the loop below in
    // the ordinary way.
    app::catch_stop_signals();
    engine::Clock::start_real();
    app::Application application(options);
    application.world().step();
    engine::log_info("Nubo {} has drawn its first frame", engine::app_version());
    while (!application.world().quit_requested() && !app::stop_signalled) application.world().step();
} catch (const std::exception& error) {
    engine::log_error("{}", error.what());
    return 1;
}
