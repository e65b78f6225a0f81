#pragma once

#include "engine/base/curve.h"
#include "engine/physics/rigidbody.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"

namespace game {

class ActivationVFX;

/// What the actuators that travel in straight lines have in common.
///
/// The object's body is kinematic at rest. On its way it is dynamic, with its velocity set at every physics step, so
/// that it pushes and carries things: make it heavy, without gravity, and keep it clear of scenery.
class TravellingActuator : public GO_IActivatable {
public:
    float travelTime = 1;                                      ///< Seconds. With 0 a travel ends at once.
    engine::Curve translationCurve = engine::Curve::linear();  ///< The share of the way, over the share of the time.

    static void describe(engine::Describe<TravellingActuator>& type);

protected:
    void on_create() override;

    /// Reports the activation, plays the effect, and sets out. Both places are in the parent's space.
    void begin_travel(IActivator* activator, engine::Vec3 from, engine::Vec3 to);
    /// The share of `duration` that has passed, 0..1.
    float progress(float duration) const { return duration > 0 ? engine::clamp01(timePassed / duration) : 1; }
    static bool has_arrived(float progress) { return 1 - progress < 0.0001f; }
    /// Gives the body the velocity that takes it to its place on the way within this step.
    void drive(float progress);
    void halt();
    /// A halted body no longer covers the last step of its way, so it is put there.
    void arrive();

    engine::Vec3 startLocalPos, destLocalPos;
    engine::Ref<engine::Rigidbody> rb;
    bool translating = false;
    float timePassed = 0;

private:
    engine::Ref<ActivationVFX> vfx;
};

}  // namespace game
