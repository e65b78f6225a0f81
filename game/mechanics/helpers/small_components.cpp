/*
 * Ties small actions to the start of a scene or of an animation state: setting the music volume,
 * playing a sample, and checking for the input reader. The components share no state with each
 * other.
 */
#include "game/mechanics/helpers/small_components.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/flow/audio/audio_manager.h"
#include "sdk/input/nubo_input.h"
#include "vexo/hub/player_settings.h"

namespace game {

void Entry::describe(engine::Describe<Entry>& type) { type.field("source", &Entry::source); }
ENGINE_TYPE(Entry);

// The setting is read once, so a later change does not reach the source from here. The volume that
// the source had is replaced by 1 or 0.
void Entry::on_start() { source->volume = vexo::PlayerSettings::instance()->get_music_on() ? 1 : 0; }

void PlayAudioOnEnterState::describe(engine::Describe<PlayAudioOnEnterState>& type) {
    type.extends<StateBehaviour>();
    type.field("audioToPlay", &PlayAudioOnEnterState::audioToPlay);
}
ENGINE_TYPE(PlayAudioOnEnterState);

void PlayAudioOnEnterState::on_state_enter(engine::Animator&) {
    if (const auto audio = AudioManager::I()) audio->PlaySampleSpecial(audioToPlay);
}

ENGINE_TYPE(Enable_On_Development_Build);

ENGINE_TYPE(Reload_Scene);

void Reload_Scene::on_start() {
    NuboInput = engine::find_component<nubo::NuboInput>();
    // This only logs; nothing here stops the scene.
    if (!NuboInput) engine::log_error("missing NuboInput in scene");
}

}  // namespace game
