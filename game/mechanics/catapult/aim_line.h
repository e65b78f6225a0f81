#pragma once

#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
}

namespace game {

class Catapult;

/// Lays the line renderer beside it along the catapult's trajectory. The catapult decides when that line shows.
class AimLine : public engine::Component {
public:
    engine::Ref<Catapult> catapult;
    /// Another line, for the path's shadow on the ground: from behind, that is what tells how far a shot goes.
    engine::Ref<engine::LineRenderer> shadow;
    float shadow_height = 0.1f;

    static void describe(engine::Describe<AimLine>& type);

private:
    void on_create() override;
    void late_update() override;

    engine::Ref<engine::LineRenderer> line_;
};

}  // namespace game
