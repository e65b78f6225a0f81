#pragma once

#include "engine/scene/component.h"

namespace game {

class Catapult;

/// Draws its object back along z as the catapult turns away from the level.
class MoveLimitByRotation : public engine::Component {
public:
    float moveStep = 2;       ///< How far, once the catapult faces sideways or backwards.
    float angleValue = 0.8f;  ///< The sine of the turn at which it begins to move.

    static void describe(engine::Describe<MoveLimitByRotation>& type);

private:
    void on_start() override;
    void update() override;

    engine::Ref<Catapult> catapult;
    engine::Vec3 startingPos;
};

}  // namespace game
