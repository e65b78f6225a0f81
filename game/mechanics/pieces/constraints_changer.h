#pragma once

#include <array>

#include "engine/physics/rigidbody.h"
#include "game/mechanics/helpers/object_filter.h"

namespace game {

/// Freezes or frees a body's axes when something that it accepts touches it.
///
///     ConstraintsChanger: {who: Boulder, PositionUnfreeze: [true, true, true], filter: {ball_rock: true}}
class ConstraintsChanger : public engine::Component {
public:
    using Flags = std::array<bool, 3>;  ///< For x, y and z.

    engine::Ref<engine::Rigidbody> who;
    /// Freezing wins, and an axis in neither list stays as it is.
    Flags PositionFreeze{}, PositionUnfreeze{}, RotationFreeze{}, RotationUnfreeze{};
    bool isActive = true;
    Object_Filter filter;

    static void describe(engine::Describe<ConstraintsChanger>& type);

    void ChangeConstraints();
    void SetActive(bool active) { isActive = active; }

private:
    void on_collision_enter(const engine::Collision& collision) override;
};

}  // namespace game
