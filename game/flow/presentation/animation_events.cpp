/*
 * Gives cut-scene animations a set of calls for actors, particles, fades and sound, most of them
 * passed on to the managers. Actors and effects are addressed by their index in the scene's lists.
 * SetCurrentAnimatorEvents has to come before the calls that act on the current animator, and
 * SetColorFade before the fades it should tint. SceneFadeOutAndExit ends the scene, whether an
 * animation event or the skip key starts it.
 */
#include "game/flow/presentation/animation_events.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/scene/describe.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "vexo/hub/player_settings.h"

namespace game {

void AnimationEvents::describe(engine::Describe<AnimationEvents>& type) {
    type.field("animators", &AnimationEvents::animators);
    type.field("pfxs", &AnimationEvents::pfxs);
    type.field("fadeColor", &AnimationEvents::fadeColor);
    type.field("audioSrc", &AnimationEvents::audioSrc);
    // The lambda selects the overload that takes a state name; the plain member pointer would be
    // ambiguous beside the int overload.
    type.method("PlayAnimationOnCurrentAnimator", [](AnimationEvents& events, const std::string& state) {
        events.PlayAnimationOnCurrentAnimator(state);
    });
    type.method("SetCurrentAnimatorEvents", &AnimationEvents::SetCurrentAnimatorEvents);
    type.method("SetTriggerOnCurrentAnimator", &AnimationEvents::SetTriggerOnCurrentAnimator);
    type.method("PlayParticle", &AnimationEvents::PlayParticle);
    type.method("StopParticle", &AnimationEvents::StopParticle);
    type.method("SetColorFade", &AnimationEvents::SetColorFade);
    type.method("SceneFadeIn", &AnimationEvents::SceneFadeIn);
    type.method("SceneFadeOut", &AnimationEvents::SceneFadeOut);
    type.method("SceneFadeOutAndExit", &AnimationEvents::SceneFadeOutAndExit);
    type.method("PlayMusic", &AnimationEvents::PlayMusic);
    type.method("FadeOutMusic", &AnimationEvents::FadeOutMusic);
    type.method("FadeInMusic", &AnimationEvents::FadeInMusic);
    type.method("PlaySound", &AnimationEvents::PlaySound);
}
ENGINE_TYPE(AnimationEvents);

void AnimationEvents::on_start() {
    // The music setting is read once, at the start; this component does not follow later changes
    // to it.
    if (audioSrc) audioSrc->set_enabled(vexo::PlayerSettings::instance()->get_music_on());
}

void AnimationEvents::update() {
    // A skip runs the same routine as the regular ending, so both leave through the same fade and
    // scene load.
    if (engine::Input::hot_key(engine::Key::a)) start_routine(SceneFadeOutAndExit(0));
}

void AnimationEvents::PlayAnimationOnCurrentAnimator(const std::string& state) {
    if (currentAnimator) currentAnimator->play(state);
}

void AnimationEvents::SetTriggerOnCurrentAnimator(const std::string& trigger) {
    if (currentAnimator) currentAnimator->set_trigger(trigger);
}

void AnimationEvents::PlayParticle(int index) {
    // The checked access throws on a bad index, which lets the next line use plain indexing. An
    // object without a particle system is simply shown.
    pfxs.at(index)->set_active(true);
    if (const auto particles = pfxs[index]->get<engine::ParticleSystem>()) particles->play();
}

void AnimationEvents::StopParticle(int index) {
    // The reverse order of PlayParticle: the particles are stopped while their object is still
    // active.
    if (const auto particles = pfxs.at(index)->get<engine::ParticleSystem>()) particles->stop();
    pfxs[index]->set_active(false);
}

void AnimationEvents::SceneFadeIn(float seconds) { FadeEffectManager::FadeEffect(fadeColor, seconds, false); }

void AnimationEvents::SceneFadeOut(float seconds) { FadeEffectManager::FadeEffect(fadeColor, seconds, true); }

engine::Routine AnimationEvents::SceneFadeOutAndExit(int) {
    // Waiting for the fade keeps the load behind a fully covered screen. The overlay persists
    // across the load, so the next scene opens covered and has to uncover itself.
    co_await FadeEffectManager::FadeEffect(fadeColor, 1, true);
    // Set before the load, so that "Game" starts out with environment 0.
    TrackedInfos::instance->envIndex = 0;
    GameManager::LoadScene("Game");
}

void AnimationEvents::PlayMusic(AudioManager::Clip clip) { AudioManager::I()->Music(std::move(clip)); }

void AnimationEvents::FadeOutMusic() { AudioManager::I()->FadeOutMusic(); }

void AnimationEvents::FadeInMusic() { AudioManager::I()->FadeInMusic(); }

void AnimationEvents::PlaySound(AudioManager::Clip clip) {
    // The music is faded out and nothing here brings it back, so a cut-scene that wants it again
    // has to call FadeInMusic.
    FadeOutMusic();
    AudioManager::I()->PlaySample(std::move(clip));
}

}  // namespace game
