#pragma once

#include "game/mechanics/gadgets/throwers/held_body.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"

namespace game {

class ActivationVFX;
class Trigger_Tracker;

/// At each activation it swallows the rocks and blocks in its entrance, carries them unseen, and throws them out of its
/// exit. Transits may overlap, and each ends an activation of its own.
class Tube : public GO_IActivatable {
public:
    float seconds_to_wait = 2;  ///< Game time.
    engine::Ref<engine::Object> target;
    float up_angle_deg = 45;
    engine::Vec3 exit_angular_vel;
    engine::Ref<engine::Object> world;             ///< The parent of what has been thrown.
    engine::Ref<Trigger_Tracker> trigger_tracker;  ///< The entrance.
    engine::Ref<engine::Object> launch_point;      ///< The exit.
    engine::Ref<Tube> other_entrance;              ///< Optional: the way back, which closes while a body comes out.
    engine::Ref<ActivationVFX> vfxIn, vfxOut;
    engine::Ref<engine::Object> ownVfxSpawn, otherVfxSpawn;

    static void describe(engine::Describe<Tube>& type);

    void activate(IActivator* activator) override;

private:
    engine::Routine carry(HeldBody held);
    void swallow(engine::Object& load);
    void eject(engine::Rigidbody& body);
    void set_way_back_open(bool open);
};

}  // namespace game
