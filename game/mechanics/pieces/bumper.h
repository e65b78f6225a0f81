#pragma once

#include "game/mechanics/helpers/object_filter.h"

namespace game {

class ActivationVFX;
class SequenceElement;

/// A pad that throws what touches it, or enters its trigger, on to a target.
class Bumper : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float launchAngle = 0;  ///< Degrees above the level.
    Object_Filter filter;
    engine::Ref<engine::Object> world;  ///< The new parent of what it throws on contact.
    bool isTriggerActive = true;

    static void describe(engine::Describe<Bumper>& type);

    void SetTriggerActive(bool active) { isTriggerActive = active; }

private:
    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_collision_enter(const engine::Collision& collision) override;

    /// False when the filter rejects it.
    bool throw_on(engine::Object& other, engine::Ref<engine::Object> parent);

    engine::Ref<SequenceElement> se;
    engine::Ref<ActivationVFX> impactVFX;
};

}  // namespace game
