/*
 * Announces an activation to the level manager and, when the action ends, marks the sequence
 * element and drops the hint. These are two separate calls because an action may outlast
 * activate(); the subclass decides when to make the second. The level and audio managers may be
 * absent, and the step that needs them is then skipped.
 */
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"

#include "engine/scene/describe.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/levels/level_manager.h"
#include "game/mechanics/pieces/sequence_element.h"

namespace game {

void GO_IActivatable::describe(engine::Describe<GO_IActivatable>& type) {
    type.property("activated", &GO_IActivatable::activated);
    // A call from data carries no source, so null is passed; the call is virtual and reaches the
    // subclass's override.
    type.method("activate", [](GO_IActivatable& self) { self.activate(nullptr); });
    type.method("on_activation_end", &GO_IActivatable::on_activation_end);
}
ENGINE_TYPE(GO_IActivatable);

void GO_IActivatable::on_create() { se = object().get<SequenceElement>(); }

void GO_IActivatable::activate(IActivator*) {
    engine::Clock::stir();
    if (LevelManager::instance) LevelManager::instance->onActivateObject(*this);
}

void GO_IActivatable::on_activation_end(bool) {
    mark_interaction(se);
    skip_hint(object());
}

void GO_IActivatable::play_sound(std::string_view name) {
    if (const auto audio = AudioManager::I()) audio->PlaySample(name, false, 1);
}

void skip_hint(engine::Object& object) {
    if (const auto level = LevelManager::GetCurrentLevel()) level->SkipHint(object);
}

}  // namespace game
