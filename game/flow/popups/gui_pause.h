#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

/// The popup of a paused level: how the attempt stands, and the ways on from here.
class GUI_Pause : public engine::Component {
public:
    static inline engine::Ref<GUI_Pause> instance;  ///< The first one loaded.

    engine::Ref<engine::Object> controlsScreen;
    engine::Ref<engine::ui::Text> ballsFired, timePassed, ballsMax, timeMax;
    engine::Ref<engine::ui::Button> restartButton, exitButton;
    engine::Ref<engine::Object> ballsContainer, arcadeText;

    static void describe(engine::Describe<GUI_Pause>& type);

    void ShowPauseScreen();
    static void ClosePauseScreen();

    void ResumeGame();
    void RestartLevel();
    void QuitGame();
    void ShowControls() { controlsScreen->set_active(true); }
    void CloseControls() { controlsScreen->set_active(false); }
    void ShowSettings();

private:
    void on_loaded() override;
    void Init();
};

}  // namespace game
