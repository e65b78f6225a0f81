/*
 * Each frame, sets the trail to emit only if the body is not kinematic and moves at slowest_speed
 * or faster. It needs a trail on its own object and a body found through the parents.
 */
#include "game/mechanics/projectiles/flight_trail.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/describe.h"

namespace game {

void FlightTrail::describe(engine::Describe<FlightTrail>& type) {
    type.field("slowest_speed", &FlightTrail::slowest_speed).in("cm/s").at_least(0);
}
ENGINE_TYPE(FlightTrail);

void FlightTrail::on_create() {
    trail_ = object().get<engine::TrailRenderer>();
    body_ = object().get_in_parents<engine::Rigidbody>();
}

void FlightTrail::update() { trail_->emitting = !body_->kinematic && length(body_->velocity) >= slowest_speed; }

}  // namespace game
