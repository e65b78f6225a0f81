#pragma once

#include "engine/base/color.h"
#include "game/flow/audio/audio_manager.h"

namespace engine {
class Animator;
}

namespace game {

/// What the animation of a cut-scene can call. It ends by loading "Game"; the key A skips to that.
///
///     events:
///       0: {call: AnimationEvents.SceneFadeIn, with: 1}
///       14: {call: AnimationEvents.SceneFadeOutAndExit, with: 1}
class AnimationEvents : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> animators;
    std::vector<engine::Ref<engine::Object>> pfxs;
    engine::Color fadeColor = engine::Color::black;
    engine::Ref<engine::AudioSource> audioSrc;  ///< Optional: a soundtrack, which is silent while music is off.

    static void describe(engine::Describe<AnimationEvents>& type);

    /// Chooses the actor that the next two address. Until then they do nothing.
    void SetCurrentAnimatorEvents(int index) { currentAnimator = animators.at(index); }
    void PlayAnimationOnCurrentAnimator(const std::string& state);
    void SetTriggerOnCurrentAnimator(const std::string& trigger);
    void PlayAnimationOnCurrentAnimator(int) {}

    void PlayParticle(int index);
    void StopParticle(int index);

    void SetColorFade(engine::Color color) { fadeColor = color; }
    /// Uncovers the screen, and covers it.
    void SceneFadeIn(float seconds);
    void SceneFadeOut(float seconds);
    /// The argument is 0 for a skip, and changes nothing.
    engine::Routine SceneFadeOutAndExit(int end);

    void PlayMusic(AudioManager::Clip clip);
    void FadeOutMusic();
    void FadeInMusic();
    /// In place of the music.
    void PlaySound(AudioManager::Clip clip);

private:
    void on_start() override;
    void update() override;

    engine::Ref<engine::Animator> currentAnimator;
};

}  // namespace game
