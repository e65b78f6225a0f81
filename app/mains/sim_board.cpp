/*
 * Runs a simulated board on a pseudo-terminal and lets typed lines play with it. One loop
 * alternates between the console, whose short wait also paces it, and the table's own poll, until
 * a stop signal comes.
 */
#include "app/mains/sim_board.h"

#include <poll.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iterator>
#include <sstream>

#include "app/stop_signal.h"
#include "simulator/board/board_lines.h"

namespace app {
namespace {

/// The standard input, read without holding the board up.
class Console {
public:
    /// Waits a moment, and gives the lines that have been completed.
    std::vector<std::string> read_lines() {
        // The longest the board waits for input between two polls of the table.
        constexpr int tick_ms = 2;
        if (poll(&input_, 1, tick_ms) > 0) {
            char buffer[1024];
            if (const ssize_t count = read(input_.fd, buffer, sizeof buffer); count > 0) {
                unfinished_.append(buffer, count);
            } else {
                // At the end of the input or on a failed read, the newline completes a last line
                // that had none. poll ignores a negative descriptor, so from then on it merely
                // waits out the tick and the board keeps running.
                unfinished_ += '\n';
                input_.fd = -1;
            }
        }
        std::vector<std::string> lines;
        // Takes out every complete line and leaves the rest for later: from "a\nb\nc" come "a" and
        // "b", and "c" waits for its newline.
        for (std::size_t end; (end = unfinished_.find('\n')) != std::string::npos; unfinished_.erase(0, end + 1)) {
            lines.push_back(unfinished_.substr(0, end));
        }
        return lines;
    }

private:
    pollfd input_{STDIN_FILENO, POLLIN, 0};
    std::string unfinished_;
};

void run_line(sim::Tabletop& table, const std::string& line) {
    // A # starts a comment. Without one, find gives npos and substr keeps the whole line.
    std::istringstream text(line.substr(0, line.find('#')));
    try {
        // A mistyped line is logged and the board plays on; an exception of another type ends the
        // serving.
        sim::run_board_line(table, std::vector(std::istream_iterator<std::string>(text), {}));
    } catch (const std::invalid_argument& mistake) {
        engine::log_error("{}", mistake.what());
    }
}

void serve(const std::string& folder) {
    sim::Tabletop table;
    table.offer_serial_ports(folder);
    fmt::print("A board is plugged in at {0}/ttyACM0. Play with: nubo --board usb --devices {0}\n", folder);
    // Output into a pipe is buffered, and a program waiting for this line would not see it before
    // the buffer fills.
    std::fflush(stdout);
    for (Console console; !stop_signalled; table.poll()) {
        for (const std::string& line : console.read_lines()) run_line(table, line);
    }
}

}  // namespace

void add_board_subcommand(CLI::App& line) {
    CLI::App* board = line.add_subcommand("board", "A play board on a pseudo-terminal");
    const CLI::Option* folder = board->add_option("--devices", "The folder in which its port appears, as ttyACM0")
                                    ->type_name("DIR")
                                    ->required();
    std::string help = "Lines on the standard input play with the board:";
    for (const sim::BoardLine& known : sim::board_lines())
        help += fmt::format("\n  {} {}", known.name, known.arguments);
    board->footer(help);
    // The option belongs to the CLI app, so the captured pointer outlives this function; its value
    // is read once parsing has filled it in.
    board->callback([folder] { serve(folder->as<std::string>()); });
}

}  // namespace app
