/*
 * Turns physical strikes into activations through a chain of tests. The direction of the relative
 * velocity comes first, then the energy against the threshold, and last whether a listed collider
 * was touched on the proper side. The energy is stored and passed to DebugManager before the
 * threshold test, so strikes that are too weak show up there too.
 */
#include "game/mechanics/gadgets/activators/collision_activated_activator.h"

#include <algorithm>

#include "engine/physics/collision.h"
#include "engine/scene/describe.h"
#include "game/flow/debug/debug_manager.h"
#include "game/mechanics/pieces/structural_element.h"
#include "game/mechanics/projectiles/ball_rock.h"

namespace game {

void Collision_Activated_Activator::describe(engine::Describe<Collision_Activated_Activator>& type) {
    using Self = Collision_Activated_Activator;
    type.extends<Activator>();
    type.field("triggerable_colliders", &Self::triggerable_colliders);
    type.field("hit_activation_threshold_angle_deg", &Self::hit_activation_threshold_angle_deg).in("°").range(0, 180);
    type.field("flipped", &Self::flipped);
    type.field("ball_rock_energy_k", &Self::ball_rock_energy_k).at_least(0);
    type.field("structural_element_light_energy_k", &Self::structural_element_light_energy_k).at_least(0);
    type.field("structural_element_normal_energy_k", &Self::structural_element_normal_energy_k).at_least(0);
    type.field("structural_element_heavy_energy_k", &Self::structural_element_heavy_energy_k).at_least(0);
    type.field("generic_energy_k", &Self::generic_energy_k).at_least(0);
    type.field("energy_threshold", &Self::energy_threshold).at_least(0);
    type.property("Energy", &Self::Energy);
}
ENGINE_TYPE(Collision_Activated_Activator);

void Collision_Activated_Activator::on_collision_enter(const engine::Collision& collision) {
    if (!active_and_enabled() || !comes_from_the_right_side(collision.relative_velocity)) return;

    // Speed counts squared: a light block at speed 2 with the default factor gives 2 * 4 = 8, and
    // at speed 4 it gives 32.
    energy = energy_factor(collision) * length_squared(collision.relative_velocity);
    DebugManager::PrintCollisionEnergy(object(), energy, collision.other);
    if (energy < energy_threshold) return;

    const bool on_a_face =
        std::ranges::any_of(triggerable_colliders, [&](const auto& face) { return face == &collision.own_collider; });
    // One fitting contact normal is enough. A collision without contacts does not fire.
    const bool pushed_in = std::ranges::any_of(collision.contacts, [this](const engine::ContactPoint& point) {
        return comes_from_the_right_side(point.normal);
    });
    if (on_a_face && pushed_in) activate_connected();
}

// Works in the object's own axes and drops the height, so a slanting strike is judged by its
// horizontal part. With the default 60 degrees, local (1, 0, -1) is 135 degrees from forward:
// unflipped, 180 - 135 = 45 passes; flipped, 135 fails.
bool Collision_Activated_Activator::comes_from_the_right_side(engine::Vec3 direction) const {
    const engine::Vec3 local = normalized(object().direction_to_local(direction));
    const engine::Vec3 level{local.x, 0, local.z};
    // Straight up or down is from neither side, and what is left of it here is only rounding.
    if (length(level) < 1e-3f) return false;
    const float angle = angle_between(engine::Vec3::forward, level);
    return (flipped ? angle : 180 - angle) <= hit_activation_threshold_angle_deg;
}

float Collision_Activated_Activator::energy_factor(const engine::Collision& collision) const {
    if (collision.other.get<Ball_Rock>()) return ball_rock_energy_k;
    const auto block = Structural_Element::struck_by(collision);
    if (!block) return generic_energy_k;
    switch (block->type) {
    case Structural_Element::Type::FRAGILE: return structural_element_light_energy_k;
    case Structural_Element::Type::LIGHT: return structural_element_normal_energy_k;
    case Structural_Element::Type::HEAVY: return structural_element_heavy_energy_k;
    // Other block types carry no energy, so they get past the threshold only when it is 0.
    default: return 0;
    }
}

}  // namespace game
