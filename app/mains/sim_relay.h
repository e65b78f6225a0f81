#pragma once

namespace CLI {
class App;
}

namespace app {

/// `nubo-sim relay`: a firmware relay for the simulated board.
void add_relay_subcommand(CLI::App& line);

}  // namespace app
