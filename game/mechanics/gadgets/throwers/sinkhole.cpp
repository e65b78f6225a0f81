/*
 * Takes loose bodies out of physics as they enter, lowers them frame by frame, then respawns or
 * deactivates them.
 */
#include "game/mechanics/gadgets/throwers/sinkhole.h"

#include "engine/physics/collider.h"
#include "engine/scene/describe.h"
#include "game/flow/audio/audio_manager.h"
#include "game/mechanics/effects/one_shot.h"
#include "game/mechanics/helpers/respawner.h"

namespace game {

void Sinkhole::describe(engine::Describe<Sinkhole>& type) {
    type.field("seconds", &Sinkhole::seconds).in("s").at_least(0);
    type.field("depth", &Sinkhole::depth).in("cm").at_least(0);
    type.field("splash", &Sinkhole::splash);
    type.field("sound", &Sinkhole::sound);
}
ENGINE_TYPE(Sinkhole);

void Sinkhole::on_trigger_enter(engine::Collider& other) {
    const auto body = other.body();
    // A gadget's moving part is dynamic too, but nothing pulls it down.
    if (!body || body->kinematic || !(body->use_gravity || body->object().get<Ball_Rock>())) return;
    // Being kinematic keeps physics from moving the body while it sinks, and makes the entry check
    // turn it away if it enters a trigger like this again.
    body->kinematic = true;
    play_once(splash, body->object().position());
    if (const auto audio = AudioManager::I()) audio->PlaySample(sound);
    start_routine(swallow(HeldBody(*body)));
}

engine::Routine Sinkhole::swallow(HeldBody held) {
    for (float time = 0; time < seconds; time += engine::Clock::delta()) {
        engine::Object& sinking = held.get()->object();
        // With depth 3, 0.8 seconds and a frame of 0.02, a step is 0.075. Zero seconds skips the
        // loop, so nothing is divided by zero.
        sinking.set_position(sinking.position() + engine::Vec3::down * (depth * engine::Clock::delta() / seconds));
        co_await engine::next_frame();
        // The body may be lost during the wait, so it is looked up again before further use.
        if (!held.get()) co_return;
    }
    engine::Object& sunk = held.get()->object();
    const auto respawner = sunk.get<Respawner>();
    if (!respawner || !respawner->isActive) co_return sunk.set_active(false);
    held.get()->kinematic = false;
    respawner->Respawn();
}

}  // namespace game
