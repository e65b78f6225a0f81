#pragma once

#include "engine/physics/rigidbody.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"
#include "game/mechanics/helpers/object_filter.h"

namespace game {

/// Throws one body to a target, when it is activated or struck hard enough.
class Jumper : public GO_IActivatable {
public:
    engine::Ref<engine::Rigidbody> jumper;  ///< What is thrown; its own object's body unless set.
    bool isActive = true;
    engine::Ref<engine::Object> target;
    float launchAngle = 60;
    float minVelocity = 0;  ///< A strike's squared speed must exceed it.
    engine::Event<> jumpEvent;
    Object_Filter filter;  ///< Whose strikes count.

    static void describe(engine::Describe<Jumper>& type);

    void activate(IActivator* activator) override;
    void SetActive(bool active) { isActive = active; }

    void on_collision_enter(const engine::Collision& collision) override;

private:
    void on_create() override;
    void jump();
};

}  // namespace game
