#pragma once

namespace CLI {
class App;
}

namespace app {

/// `nubo-sim board`: a simulated board on a serial port, played with through the standard input.
void add_board_subcommand(CLI::App& line);

}  // namespace app
