#pragma once

#include "game/mechanics/gadgets/actuators/travelling_actuator.h"

namespace game {

/// An arm that moves and turns from pose A to pose B at one activation, and back at the next. An activation on the way
/// is ignored. At rest after a travel it ends its activation again at every physics step.
///
/// Its turn is applied after its parent's, about the world's axes: give it a parent that is not rotated.
class LinearRotatingActuator : public TravellingActuator {
public:
    engine::Vec3 local_position_A, local_position_B;
    engine::Vec3 local_rotation_A, local_rotation_B;  ///< Euler angles. It takes the short way between them.
    engine::Curve rotationCurve = engine::Curve::linear();

    static void describe(engine::Describe<LinearRotatingActuator>& type);

    engine::Vec3 LocalPosA() const { return local_position_A; }
    void set_LocalPosA(engine::Vec3 value) { local_position_A = value; }
    engine::Vec3 LocalPosB() const { return local_position_B; }
    void set_LocalPosB(engine::Vec3 value) { local_position_B = value; }
    engine::Vec3 LocalRotA() const { return local_rotation_A; }
    void set_LocalRotA(engine::Vec3 value) { local_rotation_A = value; }
    engine::Vec3 LocalRotB() const { return local_rotation_B; }
    void set_LocalRotB(engine::Vec3 value) { local_rotation_B = value; }

    void activate(IActivator* activator) override;

private:
    void on_start() override;
    void fixed_update() override;
    void prepare_turn(engine::Vec3 from, engine::Vec3 to);
    void drive_turn(float progress);
    engine::Quat in_world(engine::Quat local) const;

    engine::Vec3 startLocalRot, destLocalRot;
    engine::Quat startLocalQuatRot, endLocalQuatRot;
    bool goBack = false;
    bool waiting_at_a_ = true;  ///< It has never been activated.
};

}  // namespace game
