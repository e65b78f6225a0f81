#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "game/mechanics/gadgets/activators/trigger_activator.h"
#include "game/mechanics/gadgets/throwers/held_body.h"

namespace game {

/// A board that throws what lies on one end when a weight lands on the other. Then the two ends swap roles.
class Seesaw : public GO_IActivatable {
public:
    /// One of the two ways in which it throws.
    struct Parameters {
        /// Where the weight lands. Unless its object has a `Trigger_Activator` of its own, only blocks count.
        engine::Ref<engine::Collider> weight_trigger;
        engine::Ref<engine::Collider> projectile_trigger;  ///< Around what is thrown.
        std::string animation_state_name;  ///< The state calls `on_end_position_reached` at the board's end position.
        engine::Ref<engine::Object> target;
        float up_angle_deg = 60;

        // Found or made when the seesaw is created.
        int animation_state_name_hash = 0;
        engine::Ref<Trigger_Activator> seesaw_trigger;
        engine::Ref<Trigger_Tracker> seesaw_projectile_detector;

        static void describe(engine::Describe<Parameters>& type);
    };

    Parameters parameters_first_activation, parameters_second_activation;
    engine::Ref<engine::Object> projectiles_container;  ///< The part of the board that carries the load.
    engine::Ref<engine::Animator> launch_animation;
    engine::Ref<engine::Object> world;  ///< The parent of what has been thrown.

    static void describe(engine::Describe<Seesaw>& type);

    /// Ignored during a launch. It does not raise `onActivateObject`.
    void activate(IActivator* activator) override;
    void on_end_position_reached();

private:
    void on_create() override;
    void prepare(Parameters& end);
    void charge(std::size_t end);
    void clamp_to_board(engine::Rigidbody& body);

    std::array<Parameters, 2> parameters;
    std::size_t active_params_idx = 0;
    bool is_charged = false;
    std::vector<HeldBody> projectiles;
};

}  // namespace game
