#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/flow/state/game_state.h"
#include "game/tutorials/tutorial_phase.h"

namespace engine {
class VideoPlayer;
namespace ui {
class Image;
class RawImage;
}  // namespace ui
}  // namespace engine
namespace nubo {
class NuboInput;
}
namespace vexo {
class VexoController;
}

namespace game {

/// What a designer wants to start in.
struct DebugParams {
    int environment = 1, level = 1;  ///< Counted from 1.
    bool disableTutorial = false;    ///< Holds outside the design test too.
    TutorialPhase forcedTutorialPhase = TutorialPhase::LEVEL_0;

    static void describe(engine::Describe<DebugParams>& type);
};

/// The portrait of an element that can be coloured.
struct RenderSprite {
    std::string name;
    std::string path;  ///< Under content/.

    static void describe(engine::Describe<RenderSprite>& type);
};

/// Owns the game's state and its pause, and plays the video at boot. It survives scene loads.
class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> instance;         ///< The first one created.
    static inline GameState activeState = GameState::ENTRY;  ///< Only `ChangeState` writes it.

    engine::Ref<vexo::VexoController> vexoController;  ///< Looked up when unset.
    std::vector<RenderSprite> renderEnv1, renderEnv2, renderEnv3;
    bool designTest = false;  ///< Skips the video, goes straight into the level of `debugParams`, and saves nothing.
    DebugParams debugParams;
    bool canHint = false;
    bool canPause = true;
    engine::Event<> onResume;  ///< Before the state changes.

    static void describe(engine::Describe<GameManager>& type);

    /// Also starts and stops the play session. No state is refused, not even the current one.
    static void ChangeState(GameState state);
    /// `nextState` matters only for resuming.
    static void PauseGame(bool pause, GameState nextState);
    static bool IsGameStarted() { return activeState == GameState::IN_GAME; }
    static bool IsInMenus() {
        return activeState == GameState::ENV_SELECTION || activeState == GameState::LVL_SELECTION;
    }
    static bool TransformationShown() { return false; }
    static engine::Ref<nubo::NuboInput> GetNuboInput() { return instance->NuboInput; }
    static void LoadScene(std::string_view sceneName);

    /// What the pause key does: pauses a level, or resumes it.
    void CheckPause();
    /// Whether the catapult follows the toy.
    void SetCatapultMovement(bool enabled);
    /// Any unknown environment gets the third list.
    const std::vector<RenderSprite>& GetEnvironmentRenders(int envIndex) const;

    void StartGame();
    void EndNuboVideo();
    void OnConnectionOpened();
    void OnDeviceDisconnected(const std::string& device_name);

private:
    void on_create() override;
    void on_start() override;
    void update() override;

    static void offer_reactions();
    void play_intro_video();
    engine::Routine VideoIntro();
    engine::Routine EndVideoIntro();

    engine::Ref<nubo::NuboInput> NuboInput;
    engine::Ref<engine::Object> fadeCanvas, videoCanvas;
    engine::Ref<engine::VideoPlayer> video_player_;
    engine::Ref<engine::ui::Image> videoBkg;
    engine::Ref<engine::ui::RawImage> video;
    engine::Subscription disconnection_;
};

}  // namespace game
