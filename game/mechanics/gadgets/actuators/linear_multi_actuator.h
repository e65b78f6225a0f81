#pragma once

#include <vector>

#include "game/mechanics/gadgets/actuators/travelling_actuator.h"

namespace game {

/// A lift: each activation sends it on to its next stop, also while it travels.
class LinearMultiActuator : public TravellingActuator {
public:
    std::vector<engine::Vec3> local_position;  ///< The stops, in the parent's space. Without any it does nothing.
    float travelTimeBack = 0;                  ///< Seconds; `travelTime` unless above 0.
    bool goBack = false;
    bool hasToGoBack = false;  ///< It turns round at either end, which takes an activation of its own.

    static void describe(engine::Describe<LinearMultiActuator>& type);

    void activate(IActivator* activator) override;
    void on_activation_end(bool stop) override;
    void go_back(bool back) { goBack = back; }

private:
    void on_create() override;
    void fixed_update() override;

    int step = 0;  ///< The stop that it is at, or bound for.
};

}  // namespace game
