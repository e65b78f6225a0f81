/*
 * Runs a launch in two halves. An activation starts the board's animation and clamps the load at
 * the charged end to the board; when the animation reports its end position, the load is released
 * and thrown, and the other end is charged. The charged flag stays false between the two, so one
 * launch cannot start inside another.
 */
#include "game/mechanics/gadgets/throwers/seesaw.h"

#include "engine/scene/describe.h"
#include "game/mechanics/helpers/force_transform_tree.h"
#include "game/mechanics/helpers/physics_utilities.h"
#include "game/mechanics/helpers/trigger_tracker.h"

namespace game {

namespace {

/// Makes the collider a trigger, and gives its object a `T` that accepts blocks, unless it has one.
template <class T>
engine::Ref<T> watch(engine::Collider& volume, bool rocks_too) {
    volume.trigger = true;
    // A component already on the object is returned as it is, with its own filter; the settings
    // below go to a new one.
    if (const auto existing = volume.object().get<T>()) return existing;
    return volume.object().add<T>([&](T& added) {
        added.filter.fragile = added.filter.light = added.filter.heavy = true;
        added.filter.ball_rock = rocks_too;
    });
}

}  // namespace

void Seesaw::Parameters::describe(engine::Describe<Parameters>& type) {
    type.field("weight_trigger", &Parameters::weight_trigger);
    type.field("projectile_trigger", &Parameters::projectile_trigger);
    type.field("animation_state_name", &Parameters::animation_state_name);
    type.field("target", &Parameters::target);
    type.field("up_angle_deg", &Parameters::up_angle_deg).in("°").range(-90, 90);
}

void Seesaw::describe(engine::Describe<Seesaw>& type) {
    type.extends<GO_IActivatable>();
    type.field("parameters_first_activation", &Seesaw::parameters_first_activation);
    type.field("parameters_second_activation", &Seesaw::parameters_second_activation);
    type.field("projectiles_container", &Seesaw::projectiles_container);
    type.field("launch_animation", &Seesaw::launch_animation);
    type.field("world", &Seesaw::world);
    type.property("active_params_idx", &Seesaw::active_params_idx);
    type.property("is_charged", &Seesaw::is_charged);
    type.method("on_end_position_reached", &Seesaw::on_end_position_reached);
}
ENGINE_TYPE(Seesaw);

void Seesaw::on_create() {
    GO_IActivatable::on_create();
    // These are copies, so changing the two public parameter sets after creation has no effect on
    // the launches.
    parameters = {parameters_first_activation, parameters_second_activation};
    for (Parameters& end : parameters) prepare(end);
    charge(0);
}

void Seesaw::prepare(Parameters& end) {
    end.animation_state_name_hash = engine::Animator::hash(end.animation_state_name);
    end.seesaw_trigger = watch<Trigger_Activator>(*end.weight_trigger, false);
    end.seesaw_trigger->activatable = *this;
    end.seesaw_projectile_detector = watch<Trigger_Tracker>(*end.projectile_trigger, true);
}

void Seesaw::charge(std::size_t end) {
    active_params_idx = end;
    // The index must be 0 or 1, as 1 - end picks the opposite end. Just one weight trigger is left
    // on.
    parameters[1 - end].seesaw_trigger->set_enabled(false);
    parameters[end].seesaw_trigger->set_enabled(true);
    is_charged = true;
}

void Seesaw::activate(IActivator*) {
    if (!is_charged) return;
    const Parameters& end = parameters[active_params_idx];
    launch_animation->play(end.animation_state_name_hash);
    is_charged = false;
    end.seesaw_trigger->set_enabled(false);
    projectiles.clear();
    const auto load = end.seesaw_projectile_detector->objects();
    for (const auto& item : load) {
        if (const auto body = item ? item->get<engine::Rigidbody>() : nullptr) clamp_to_board(*body);
    }
}

void Seesaw::clamp_to_board(engine::Rigidbody& body) {
    // The body is taken out of the simulation's hands so that it rides with the board instead of
    // falling or being pushed off.
    body.kinematic = true;
    body.use_gravity = false;
    body.drag = body.angular_drag = 0;
    body.object().set_parent(projectiles_container);
    const engine::Ref<engine::Component> clamp = body.object().add<Force_Transform_Tree>();
    if (const auto rock = body.object().get<Ball_Rock>())
        rock->on_recalled.add(*clamp, [clamp] { destroy_now(clamp); });
    projectiles.emplace_back(body);
}

void Seesaw::on_end_position_reached() {
    constexpr engine::Vec3 clear_of_the_board{0, 0.1f, 0};
    const Parameters& end = parameters[active_params_idx];
    // The list is emptied as it is taken, so a load is thrown once. Bodies lost during the ride
    // come back empty and are skipped.
    for (const HeldBody& held : std::exchange(projectiles, {})) {
        const auto body = held.get();
        if (!body) continue;
        // The clamp goes before the throw, or it would still be on the body in flight.
        engine::destroy_now(engine::Ref<engine::Component>(body->object().get<Force_Transform_Tree>()));
        Physics_Utilities::launch_routine(*this, body, end.target, end.up_angle_deg, clear_of_the_board, world);
    }
    charge(1 - active_params_idx);
    on_activation_end(false);
}

}  // namespace game
