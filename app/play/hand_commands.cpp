#include <stdexcept>

#include "app/play/command.h"
#include "app/play/player.h"
#include "simulator/board/tabletop.h"
#include "simulator/hand/hand.h"

namespace app {
namespace {

constexpr double pull_seconds = 1.5, swing_seconds = 0.2;
/// For the arm's last pose to cross the wire and be seen by a physics step.
constexpr double follow_through_seconds = 0.1;

void shoot(Player& player, const Line& line) {
    engine::World& world = player.application().world();
    if (!world.find_system<sim::Tabletop>()) throw std::runtime_error("only a simulated board can be shot on");
    if (line.size() == 3) throw std::runtime_error("give both X and Z, or neither");
    const float power = line.real(1);
    if (power < sim::Hand::least_load || power >= 1) {
        throw std::runtime_error(fmt::format("POWER must be at least {} and less than 1", sim::Hand::least_load));
    }

    sim::Hand& hand = world.system<sim::Hand>();
    const auto& toy = world.system<sim::Tabletop>().board().toy();
    const bool was_pulled = toy && toy->pitch > sim::ToyPose{}.pitch;
    const bool placed = line.size() == 4;
    hand.set_stance({.x = placed ? line.real(2) : 0, .z = placed ? line.real(3) : 0, .aim = line.real(0)});
    // The game would take a step from a greater pull to this one for the swing. A step to rest it ignores.
    if (was_pulled) player.wait(follow_through_seconds);
    hand.pull(power);
    player.wait(pull_seconds);
    hand.let_go(swing_seconds);
    while (hand.swinging()) player.step();
    player.wait(follow_through_seconds);
}

const Commands commands{{"shoot AIM POWER [X Z]", shoot}};

}  // namespace
}  // namespace app
