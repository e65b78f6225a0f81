#pragma once

#include <string>

#include "engine/scene/template.h"
#include "game/mechanics/gadgets/throwers/held_body.h"

namespace game {

/// Swallows the loose bodies that enter its trigger, since the ground under a pit has no hole. Once one has sunk from
/// sight it respawns if it can; otherwise it is deactivated.
class Sinkhole : public engine::Component {
public:
    float seconds = 0.8f;
    float depth = 3;
    engine::Template splash;  ///< Optional.
    std::string sound;

    static void describe(engine::Describe<Sinkhole>& type);

    void on_trigger_enter(engine::Collider& other) override;

private:
    engine::Routine swallow(HeldBody held);
};

}  // namespace game
