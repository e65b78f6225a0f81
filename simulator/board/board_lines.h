#pragma once

#include <span>
#include <string>

#include "simulator/board/tabletop.h"

namespace sim {

/// One line of the little language in which scripts, and `nubo-sim board`, play with the board.
struct BoardLine {
    std::string_view name;
    std::string_view arguments;  ///< As a usage message shows them.
    void (*act)(Tabletop& table, std::span<const std::string> arguments);
};

std::span<const BoardLine> board_lines();

/// `words` is the line's name and its arguments. Throws `std::invalid_argument` with what would be allowed.
void run_board_line(Tabletop& table, std::span<const std::string> words);

}  // namespace sim
