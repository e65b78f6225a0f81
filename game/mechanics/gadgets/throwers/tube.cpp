/*
 * Carries loads from an entrance to a launch point. An activation gathers the rocks and structural
 * elements in the tracker and starts a routine for each, which hides the load, waits out the
 * travel time, and then shows it at the exit and throws it. If the tube has another entrance, that
 * one is closed around the throw so it does not take the load straight back.
 */
#include "game/mechanics/gadgets/throwers/tube.h"

#include "engine/scene/describe.h"
#include "game/flow/audio/audio_manager.h"
#include "game/mechanics/effects/activation_vfx.h"
#include "game/mechanics/helpers/physics_utilities.h"
#include "game/mechanics/helpers/trigger_tracker.h"
#include "game/mechanics/pieces/structural_element.h"

namespace game {

namespace {

constexpr float way_back_closed_seconds = 0.5f;

void play_at(const engine::Ref<ActivationVFX>& effect, const engine::Ref<engine::Object>& place) {
    if (!effect || !place) return;
    if (effect->vfxSpawnPoints.empty()) effect->vfxSpawnPoints.emplace_back();
    effect->vfxSpawnPoints.front() = place;
    effect->PlayVFX(false);
}

}  // namespace

void Tube::describe(engine::Describe<Tube>& type) {
    type.extends<GO_IActivatable>();
    type.field("seconds_to_wait", &Tube::seconds_to_wait).in("s").at_least(0);
    type.field("target", &Tube::target);
    type.field("up_angle_deg", &Tube::up_angle_deg).in("°").range(-90, 90);
    type.field("exit_angular_vel", &Tube::exit_angular_vel).in("rad/s");
    type.field("world", &Tube::world);
    type.field("trigger_tracker", &Tube::trigger_tracker);
    type.field("launch_point", &Tube::launch_point);
    type.field("other_entrance", &Tube::other_entrance);
    type.field("vfxIn", &Tube::vfxIn);
    type.field("vfxOut", &Tube::vfxOut);
    type.field("ownVfxSpawn", &Tube::ownVfxSpawn);
    type.field("otherVfxSpawn", &Tube::otherVfxSpawn);
}
ENGINE_TYPE(Tube);

void Tube::activate(IActivator* activator) {
    GO_IActivatable::activate(activator);
    std::vector<HeldBody> caught;
    for (const auto& item : trigger_tracker->objects()) {
        if (!item || !(item->get<Ball_Rock>() || item->get<Structural_Element>())) continue;
        if (const auto body = item->get<engine::Rigidbody>()) caught.emplace_back(*body);
    }
    // The loads are gathered first because starting a routine may untrack its load, which would
    // change the tracker's list while it is being walked.
    for (const HeldBody& held : caught) start_routine(carry(held));
}

engine::Routine Tube::carry(HeldBody held) {
    swallow(held.get()->object());
    co_await engine::end_of_frame();

    if (const auto audio = AudioManager::I()) audio->PlaySampleFor("Interactive_Pipe_Travel", seconds_to_wait);
    co_await engine::seconds(seconds_to_wait);

    // A load lost on the way is not ejected, and the routine goes on to clear the effects.
    if (const auto body = held.get()) {
        eject(*body);
        if (other_entrance) {
            co_await engine::seconds(way_back_closed_seconds);
            // This does not depend on the load still existing, so the entrance opens again even if
            // the load is destroyed just after the throw.
            set_way_back_open(true);
        }
    }
    if (vfxIn) vfxIn->ClearVFX();
    if (vfxOut) vfxOut->ClearVFX();
}

void Tube::swallow(engine::Object& load) {
    load.set_active(false);
    // If it stayed tracked, a second activation during the journey could catch the hidden load
    // again.
    trigger_tracker->Untrack(load);
    play_sound("Interactive_Pipe_In");
    play_at(vfxIn, ownVfxSpawn);
}

void Tube::eject(engine::Rigidbody& body) {
    play_sound("Interactive_Pipe_Out");
    play_at(vfxOut, otherVfxSpawn);
    body.velocity = {};
    body.angular_velocity = exit_angular_vel;
    body.object().set_active(true);
    // The other entrance is closed before the load is moved to the launch point, so it is not
    // caught on arrival.
    set_way_back_open(false);
    body.object().set_pose(launch_point->position(), {});
    Physics_Utilities::launch_routine(*this, body, target, up_angle_deg, {}, world);
    on_activation_end(false);
}

void Tube::set_way_back_open(bool open) {
    if (other_entrance) other_entrance->trigger_tracker->object().set_active(open);
}

}  // namespace game
