#pragma once

#include "engine/physics/rigidbody.h"

namespace engine {
class TrailRenderer;
}

namespace game {

/// Lets the trail beside it grow only while the body above it flies: not while it is carried, nor as it rolls out.
class FlightTrail : public engine::Component {
public:
    float slowest_speed = 10;

    static void describe(engine::Describe<FlightTrail>& type);

private:
    void on_create() override;
    void update() override;

    engine::Ref<engine::TrailRenderer> trail_;
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace game
