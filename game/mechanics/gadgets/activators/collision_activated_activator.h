#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "game/mechanics/gadgets/wiring/activator.h"

namespace game {

/// A switch's face. It fires when it is struck hard enough by something that moves along its own -z.
///
///     Collision_Activated_Activator: {triggerable_colliders: [Face], flipped: true, activatable: Piston}
class Collision_Activated_Activator : public Activator {
public:
    std::vector<engine::Ref<engine::Collider>> triggerable_colliders;
    float hit_activation_threshold_angle_deg = 60;  ///< How far to either side a strike may be off, seen from above.
    bool flipped = false;                           ///< It fires for strikes along +z instead.

    // A strike's energy is its squared speed times one of these.
    float ball_rock_energy_k = 1;
    float structural_element_light_energy_k = 0.5f;  ///< Of fragile blocks.
    float structural_element_normal_energy_k = 2;    ///< Of light blocks.
    float structural_element_heavy_energy_k = 4;
    float generic_energy_k = 1;
    float energy_threshold = 1;  ///< The least that fires.

    static void describe(engine::Describe<Collision_Activated_Activator>& type);

    /// Of the last strike that came from the right side.
    float Energy() const { return energy; }

    void on_collision_enter(const engine::Collision& collision) override;

private:
    bool comes_from_the_right_side(engine::Vec3 direction) const;
    float energy_factor(const engine::Collision& collision) const;

    float energy = 0;
};

}  // namespace game
