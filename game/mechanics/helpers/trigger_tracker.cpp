/*
 * Turns trigger entries and exits into a list of bodies, each judged by the filter. Rocks need a
 * second way out, so the tracker also listens for their recall while they are listed, and
 * Untrack() ends both the listing and the listening.
 */
#include "game/mechanics/helpers/trigger_tracker.h"

#include <algorithm>

#include "engine/physics/collision.h"
#include "engine/scene/describe.h"
#include "game/mechanics/projectiles/ball_rock.h"

namespace game {

void Trigger_Tracker::describe(engine::Describe<Trigger_Tracker>& type) {
    type.field("filter", &Trigger_Tracker::filter);
    type.property("objects", &Trigger_Tracker::objects);
    type.method("Untrack", &Trigger_Tracker::Untrack);
}
ENGINE_TYPE(Trigger_Tracker);

void Trigger_Tracker::Untrack(engine::Ref<engine::Object> object) {
    std::erase(objects_, object);
    // An empty handle has no rock to ask, so only the erasing above applies to it.
    if (const auto rock = object ? object->get<Ball_Rock>() : nullptr) rock->on_recalled.remove(*this);
}

void Trigger_Tracker::on_trigger_enter(engine::Collider& other) {
    const auto body = accepted_body(other);
    // A body with several colliders can enter several times; only the first entry lists it and
    // subscribes to the recall.
    if (!body || std::ranges::find(objects_, body) != objects_.end()) return;
    objects_.push_back(body);
    if (const auto rock = body->get<Ball_Rock>()) rock->on_recalled.add(*this, [this, body] { Untrack(body); });
}

void Trigger_Tracker::on_trigger_exit(engine::Collider& other) {
    if (const auto body = accepted_body(other)) Untrack(body);
}

engine::Ref<engine::Object> Trigger_Tracker::accepted_body(const engine::Collider& collider) const {
    // The filter sees the object that carries the rigidbody, not the one with the collider, so the
    // parts of a compound body count as one. A collider without a body is ignored.
    const auto body = collider.body();
    return body && filter.filter(body->object()) ? &body->object() : nullptr;
}

}  // namespace game
