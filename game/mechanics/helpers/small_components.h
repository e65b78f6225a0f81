#pragma once

// Holds Entry, PlayAudioOnEnterState, Enable_On_Development_Build and Reload_Scene.

#include <string>

#include "engine/animation/animator.h"

namespace engine {
class AudioSource;
}
namespace nubo {
class NuboInput;
}

namespace game {

/// Silences a scene's own music when the player has switched music off.
class Entry : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;

    static void describe(engine::Describe<Entry>& type);

private:
    void on_start() override;
};

/// Plays a sound on the special source whenever its animation state begins.
struct PlayAudioOnEnterState : engine::StateBehaviour {
    std::string audioToPlay;

    static void describe(engine::Describe<PlayAudioOnEnterState>& type);
    void on_state_enter(engine::Animator&) override;
};

/// Marks an object that players never see.
class Enable_On_Development_Build : public engine::Component {
private:
    void on_create() override { object().set_active(false); }
};

/// Complains when its scene has nothing that reads the board's buttons.
class Reload_Scene : public engine::Component {
private:
    void on_start() override;

    engine::Ref<nubo::NuboInput> NuboInput;
};

/// The limits of a pair of numbers, for editing tools.
struct MinMaxRangeAttribute {
    float min = 0, max = 0;
};

}  // namespace game
