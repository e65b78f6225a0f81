/*
 * Describes the rigidbody's fields for scene data, finds its centre of mass, and registers it with
 * the physics system while it is enabled.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/internal/physics_system.h"
#include "engine/scene/describe.h"

namespace engine {

Axes Axes::from_data(const Value& data) {
    Axes axes;
    const std::string letters = data.is_none() ? "none" : data.as_text();
    if (letters == "none") return axes;
    // Each letter's distance from x is its index, so "xz" sets 0 and 2. The range check must come
    // before the indexing; a repeated letter changes nothing.
    for (const char letter : letters) {
        if (letter < 'x' || letter > 'z') data.fail("expected some of the letters x, y and z, or none");
        axes[letter - 'x'] = true;
    }
    return axes;
}

void Rigidbody::describe(Describe<Rigidbody>& type) {
    type.field("mass", &Rigidbody::mass).in("kg").at_least(0.001);
    type.field("kinematic", &Rigidbody::kinematic);
    type.field("sweeps", &Rigidbody::sweeps);
    type.field("use_gravity", &Rigidbody::use_gravity);
    type.field("drag", &Rigidbody::drag).in("/s").at_least(0);
    type.field("angular_drag", &Rigidbody::angular_drag).in("/s").at_least(0);
    type.field("freeze_position", &Rigidbody::freeze_position);
    type.field("freeze_rotation", &Rigidbody::freeze_rotation);
    type.field("center_of_mass", &Rigidbody::center_of_mass).in("cm");
    type.field("max_angular_speed", &Rigidbody::max_angular_speed).in("rad/s").at_least(0);
    type.field("velocity", &Rigidbody::velocity).in("cm/s");
    type.field("angular_velocity", &Rigidbody::angular_velocity).in("rad/s");
}
ENGINE_TYPE(Rigidbody);

// A centre that was set wins. Otherwise box centres are averaged by volume: volumes of 1 and 3 at
// x = 0 and x = 4 give 12 / 4 = 3. If nothing counts, the object's position is used.
Vec3 Rigidbody::world_center_of_mass() const {
    if (center_of_mass) return object().point_to_world(*center_of_mass);

    Vec3 moment;
    float total = 0;
    for (const Ref<Collider>& collider : object().get_all_in_children<Collider>()) {
        // A collider further down may belong to another rigidbody, and must not count here.
        if (collider->trigger || !collider->enabled() || collider->body() != this) continue;
        const Bounds box = physics::local_bounds(collider->shape());
        const float weight = physics::volume(box);
        // The box already includes the scale, so only rotation and position are applied.
        moment += (collider->object().position() + collider->object().rotation() * box.center) * weight;
        total += weight;
    }
    return total > 0 ? moment / total : object().position();
}

void Rigidbody::on_enable() { world().system<physics::PhysicsSystem>().add(*this); }

void Rigidbody::on_disable() {
    // Cleared so that no acceleration is carried over to the next time it is enabled.
    acceleration_ = {};
    world().system<physics::PhysicsSystem>().remove(*this);
}

}  // namespace engine
