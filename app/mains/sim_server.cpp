#include "app/mains/sim_server.h"

#include <poll.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "app/stop_signal.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "simulator/server/server.h"

namespace app {
namespace {

struct Settings {
    int port = 0;
    // A sibling of the app's own folder: one ending in "nubo" gives "nubo-server", so the two do
    // not mix their files.
    std::string data = engine::data_folder() + "-server";
};

void obey(sim::Server& server, const std::string& line) try {
    if (!line.empty()) server.command(line);
} catch (const std::exception& error) {
    engine::log_error("{}", error.what());
}

void serve(const Settings& settings) {
    // Unlike the app, which only logs this, the server does not start without a folder it can
    // write to.
    if (const auto problem = engine::use_data_folder(settings.data)) throw std::runtime_error(*problem);
    sim::Server server(engine::data_folder(), settings.port);
    fmt::print("{}\n", server.url());
    std::fflush(stdout);

    constexpr int signal_check_ms = 100;
    pollfd input{STDIN_FILENO, POLLIN};
    std::string line;
    while (!stop_signalled) {
        // Covers both the timeout and a wait interrupted by a signal; either way the loop looks at
        // the stop flag again.
        if (poll(&input, 1, signal_check_ms) <= 0) continue;
        // Preset to a newline, so that a failed read also hands over a last line without an
        // ending. Reading single bytes straight from the descriptor leaves nothing in a buffer
        // that poll could not see.
        char c = '\n';
        // At the end of the input it goes on serving; poll ignores a negative descriptor.
        if (read(input.fd, &c, 1) != 1) input.fd = -1;
        if (c == '\n') {
            obey(server, std::exchange(line, {}));
        } else {
            line += c;
        }
    }
}

}  // namespace

void add_server_subcommand(CLI::App& line) {
    // Parsing writes into these settings after this function has returned, and the callback's copy
    // of the pointer keeps them alive until then.
    const auto settings = std::make_shared<Settings>();
    CLI::App* command = line.add_subcommand("server", "The backend and the consent service; prints its address");
    command->add_option("--port", settings->port, "By default any free one")->check(CLI::Range(0, 65535));
    command->add_option("--data", settings->data, "Where it keeps its families")
        ->type_name("DIR")
        ->capture_default_str();
    command->footer(fmt::format("It reads commands from standard input:\n\n{}", sim::Server::usage));
    command->callback([settings] { serve(*settings); });
}

}  // namespace app
