// The script line that watches loose pieces.

#include <stdexcept>

#include "app/play/command.h"
#include "app/play/player.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace app {
namespace {

/// How far a piece may move as it settles on what it stands on.
constexpr float settling_distance = 0.25f;

struct Piece {
    engine::Ref<engine::Object> object;
    std::string name;
    engine::Vec3 place;
};

/// Waits, and fails if anything that can fall has left its place by then.
void still(Player& player, const Line& line) {
    std::vector<Piece> pieces;
    for (const auto& body : engine::find_components<engine::Rigidbody>()) {
        engine::Object& object = body->object();
        if (body->use_gravity && !body->kinematic) pieces.push_back({object, object.name(), object.position()});
    }
    player.wait(line.real(0));
    for (const Piece& piece : pieces) {
        if (!piece.object || !piece.object->active_in_hierarchy()) throw std::runtime_error(piece.name + " is gone");
        const float moved = length(piece.object->position() - piece.place);
        if (moved > settling_distance) throw std::runtime_error(fmt::format("{} has moved {:.2f}", piece.name, moved));
    }
}

const Commands commands{{"still SECONDS", still}};

}  // namespace
}  // namespace app
