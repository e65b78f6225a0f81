/*
 * Toggles a machine that drives its `output` for as long as `on_status` holds. `activate` flips
 * that flag and `fixed_update` reads it, starting the sound on the first step before it fires the
 * output. `workingSound` is shared with the audio callback, which is how the sound learns that it
 * has to end.
 */
#include "game/mechanics/gadgets/actuators/engine.h"

#include "engine/scene/describe.h"
#include "game/flow/audio/audio_manager.h"

namespace game {

namespace {

bool silence(engine::AudioSource& source) {
    source.loop = false;
    source.stop();
    return false;
}

}  // namespace

void Engine::describe(engine::Describe<Engine>& type) {
    type.extends<GO_IActivatable>();
    type.field("output", &Engine::output);
    type.field("gears", &Engine::gears);
    type.field("button", &Engine::button);
    type.field("is_on", &Engine::is_on);
    type.property("on_status", &Engine::on_status);
    type.method("StopEngine", &Engine::StopEngine);
}
ENGINE_TYPE(Engine);

void Engine::on_start() {
    if (is_on && button) button->activate(output.get());
}

void Engine::activate(IActivator* activator) {
    GO_IActivatable::activate(activator);
    on_status = !on_status;
    if (!on_status) {
        output->on_activation_end(true);
        on_activation_end(false);
    }
    if (!is_on) skip_hint(object());
    // The gears get a plain activation when the engine goes on and again when it goes off, here or
    // in `StopEngine`.
    if (gears) gears->activate(output.get());
}

void Engine::on_activation_end(bool stop) {
    GO_IActivatable::on_activation_end(stop);
    workingSound = false;
    play_sound("Interactive_Engine_Off");
}

void Engine::StopEngine() {
    if (!workingSound) return;
    output->on_activation_end(true);
    on_activation_end(false);
    if (gears) gears->activate(output.get());
    on_status = false;
}

// While `workingSound` holds, the short circuit leaves the source untouched. After that `silence`
// stops it and supplies the false.
bool Engine::AudioCallback(engine::AudioSource& source) const { return workingSound || silence(source); }

void Engine::fixed_update() {
    if (!on_status) return;
    if (!workingSound) start_sound();
    output->activate_connected();
}

void Engine::start_sound() {
    // Set before the manager is looked up: without a manager, `fixed_update` would otherwise call
    // this again at every step.
    workingSound = true;
    const auto audio = AudioManager::I();
    if (!audio) return;
    // The audio manager outlives the level.
    const auto callback = [self = engine::Ref(*this)](engine::AudioSource& source) {
        return self ? self->AudioCallback(source) : silence(source);
    };
    audio->PlaySamples(callback, {{"Interactive_Engine_On", 1}, {"Interactive_Engine_Working", -1}});
}

}  // namespace game
