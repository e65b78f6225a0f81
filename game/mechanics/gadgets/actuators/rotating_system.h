#pragma once

#include "engine/base/curve.h"
#include "engine/physics/rigidbody.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"

namespace game {

class ActivationVFX;

/// `LEFT` is the way in which the angle about the axis grows: clockwise, looking down on a turntable.
enum class RotatingDirection { RIGHT, LEFT };

/// Turns a pivot by two angles in turn, one for each activation. Activated at every physics step, as by an engine, it
/// runs one rotation into the next. One that is cut short is finished by the next activation, in the time left.
///
/// The pivot's body is dynamic while it turns: make it heavy, and freeze its position and its other axes.
class RotatingSystem : public GO_IActivatable {
public:
    float angle_0 = 90, angle_1 = 90;
    RotatingDirection direction = RotatingDirection::RIGHT;
    float rotationTime = 1;                              ///< Seconds, of each rotation.
    engine::Curve speedCurve = engine::Curve::linear();  ///< The share of the angle, over the share of the time.
    bool is_z_rotation = false;                          ///< About this object's forward axis instead of its up axis.
    engine::Ref<engine::Object> pivot;

    static void describe(engine::Describe<RotatingSystem>& type);

    void activate(IActivator* activator) override;
    void on_activation_end(bool stop) override;

    bool activated_last_fixed_update() const { return fixed_updates_since_activation < 2; }
    bool ended_last_fixed_update() const { return fixed_updates_count_at_end + 1 >= fixed_updates_count; }
    float next_rotation_angle() const { return switchAngles ? angle_1 : angle_0; }

private:
    void on_create() override;
    void fixed_update() override;
    void begin_rotation();
    void finish_rotation(float overshoot);
    void turn_to(float angle);
    /// Puts the pivot this far on from where the rotation began.
    void place_at(float angle);
    engine::Vec3 axis() const;

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<ActivationVFX> vfx;
    bool rotating = false;
    bool switchAngles = false;  ///< The next rotation uses `angle_1`.

    // The current rotation.
    float rotationAngle = 0, trueRotationTime = 0, timePassed = 0;
    float prevAngle = 0, lastAngle = 0;  ///< How far it had got at the last step.
    float missed_angle = 0;              ///< What it would have covered in the overshoot of the one before.
    float angle_at_activation_time = 0;  ///< The pivot's local yaw.
    engine::Quat rotation_at_activation_time_;

    int fixed_updates_since_activation = 0;
    int fixed_updates_count = 0;  ///< Since the current rotation began.
    int fixed_updates_count_at_end = 0;

    bool keepAngle = false;  ///< The last rotation was cut short, with this much left.
    float remainingAngle = 0, remainingTime = 0;
};

}  // namespace game
