#include "app/play/command.h"
#include "app/play/player.h"
#include "simulator/server/server.h"

namespace app {
namespace {

/// The stand-in keeps its families and the parent's answer across a restart, and forgets its failures.
void server(Player& player, const Line& line) {
    sim::Server* stand_in = player.application().backend().stand_in();
    if (!stand_in) throw std::runtime_error("this line needs --server local");
    std::string command;
    for (const Line::Word& word : line.arguments) command += (word.quoted ? '"' + word.text + '"' : word.text) + ' ';
    stand_in->command(command);
}

const Commands commands{
    {"server COMMAND...", server},
};

}  // namespace
}  // namespace app
