#pragma once

#include "game/mechanics/gadgets/actuators/travelling_actuator.h"

namespace game {

/// A piston: it travels from A to B at one activation and back at the next, or makes whole return trips at each.
///
/// An activation on the way is ignored. A travel that is cut short is finished by the next one, in the time left.
class LinearActuator : public TravellingActuator {
public:
    engine::Vec3 local_position_A, local_position_B;  ///< In the parent's space.
    int travelRepetitions = 0;                        ///< Return trips for each activation; 0 for a single travel.

    static void describe(engine::Describe<LinearActuator>& type);

    engine::Vec3 LocalPosA() const { return local_position_A; }
    void set_LocalPosA(engine::Vec3 value) { local_position_A = value; }
    engine::Vec3 LocalPosB() const { return local_position_B; }
    void set_LocalPosB(engine::Vec3 value) { local_position_B = value; }

    void activate(IActivator* activator) override;
    void on_activation_end(bool stop) override;

private:
    void fixed_update() override;
    void finish_travel();

    bool goBack = false;
    int times = 0;  ///< Return trips of this activation.
    float trueTravelTime = 0, remainingTime = 0;
};

}  // namespace game
