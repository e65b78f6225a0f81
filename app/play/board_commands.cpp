// The script lines that play with the simulated board.

#include "app/play/command.h"
#include "app/play/player.h"
#include "engine/scene/describe.h"
#include "simulator/board/board_lines.h"

namespace app {
namespace {

sim::Tabletop& table() {
    auto* found = engine::world().find_system<sim::Tabletop>();
    if (!found) throw std::runtime_error("this needs the simulated board: --board sim, or usb without --devices");
    return *found;
}

/// What scripts can see of the board itself: `Board.linked == true`, `Board.lit == "X..X/XXXX/XXXX/X..X"`.
struct Board {
    static void describe(engine::Describe<Board>& type) {
        type.property("name", [] { return table().board().identity().name; });
        type.property("linked", [] { return table().board().is_linked(); });
        type.property("lit", [] { return sim::LedMatrix::to_text(table().board().leds()); });
    }
};
ENGINE_TYPE(Board);

void act(Player& player, const Line& line) {
    std::vector<std::string> words{line.command};
    for (const Line::Word& word : line.arguments) words.push_back(word.text);
    sim::run_board_line(table(), words);
    player.step();
}

/// Ends once the app has seen the button come up again.
void press(Player& player, const Line& line) {
    act(player, line);
    player.wait(line.size() > 1 ? line.real(1) : sim::Board::press_seconds);
    player.step();
}

const Commands commands{
    {"press BUTTON [SECONDS]", press},
    {"toy X|none [Z HEIGHT YAW PITCH]", act, true},
    {"tag PID|none", act, true},
    {"battery PERCENT [charging]", act, true},
    {"tilt X Y Z", act, true},
    {"boards NAME...|none", act, true},
    {"unplug", act, true},
    {"plug", act, true},
};

}  // namespace
}  // namespace app
