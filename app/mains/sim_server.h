#pragma once

namespace CLI {
class App;
}

namespace app {

/// `nubo-sim server`.
void add_server_subcommand(CLI::App& line);

}  // namespace app
