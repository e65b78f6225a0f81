#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/template.h"

namespace engine {
class Animator;
class Camera;
namespace ui {
class Text;
}
}  // namespace engine
namespace vexo {
class GenericGamePopup;
}

namespace game {

class Catapult;
class GUI_ARGame;
class GUI_Pause;
class ScrollList;
class TransformationScreen;

/// Runs the scene "Game": the choice of environment and level, the popups around a level, and the way back from each.
/// Every panel comes and goes through a named state of one animator. The static operations do nothing without a menu.
///
/// levels_menu.cpp moves between the screens, and level_buttons.cpp fills the carousel.
class Levels_Menu : public engine::Component {
public:
    using Action = std::function<void()>;
    using ObjectRef = engine::Ref<engine::Object>;

    static inline engine::Ref<Levels_Menu> instance;  ///< The first one created.

    engine::Ref<engine::Animator> transitions;
    engine::Event<> onEndAnimation;  ///< A transition that carries an action has ended.
    ObjectRef env_selection_ui, env_button_content;
    engine::Template level_button_template, arcade_level_button_template;
    engine::Ref<ScrollList> levelScrollList;
    ObjectRef levels_buttons_container, level_selection_ui, level_ingame_ui;
    ObjectRef challenge_ui, challenge_button, back_button;
    ObjectRef menu_hint_ui, challengeHintPos;  ///< The banana badge, and its place on the challenge panel.
    engine::Ref<engine::ui::Text> hintText, ingameHintText;
    engine::Ref<TransformationScreen> transition;
    engine::Ref<engine::Camera> ui_camera;
    engine::Ref<vexo::GenericGamePopup> genericGamePopup;  ///< Warns while the toy is off the board.
    engine::Ref<GUI_Pause> guiPause;
    ObjectRef customize_choice, ar_capturing_ui;
    engine::Ref<GUI_ARGame> gui_argame;
    engine::Event<> OnGameDifficultyChange;

    static void describe(engine::Describe<Levels_Menu>& type);

    /// Plays a state of `transitions`, and calls `listener` when its clip has run, in game time.
    static void PlayAnimTransition(std::string name, Action listener = {});
    bool animTransitionActive() const { return transitions_playing_ > 0; }

    // Choosing

    /// Opens on the environments, or goes straight into the tutorial or a designer's level.
    void InitMenu();
    void LoadAreaSelection(bool fadeIn);
    engine::Routine TLoadAreaSelection();
    void SelectEnvironment(int envIndex);
    engine::Routine TSelectEnvironment(int envIndex);
    void LoadLevelSelection(bool doAnimation);
    void SwitchDifficulty();
    /// Refused while a transition plays.
    void ShowLevelRecap(int index, bool isArcade);
    void ShowChallenges();
    void Back();

    // The carousel

    void RefreshLevels();
    void InitializeLevelButtons();
    void InitializeArcadeLevelButtons();
    void SetButtonName();
    /// The number on a button: it runs on across environments and counts arcade levels.
    int CountCurrentLevelIndex(int childIndex) const;
    /// In the current difficulty.
    static bool CheckArcadeLevelCompleted(int index);
    /// Lights the stars under `scoreParent`'s child "BestScore".
    static void ShowBestScore(int index, engine::Object& scoreParent);
    static void HideBestScore(engine::Object& scoreParent);

    // Around a level

    void LoadLevelTutorial();
    /// Hides the menu.
    void Close();
    static void ShowTransformation();
    void FindCatapultObject();
    void OnTransitionStart();
    void OnTransitionEnd();
    void GoInGame();
    void OnOutBoundOutside();
    void OnOutBoundInside();
    static void PauseGame();
    /// Waits for a transition that is playing.
    void ShowLevelResult(int index);
    /// Leaves the level.
    static void GoBack();

    // Colouring

    void CustomizeElements();
    void go_to_ar_acquisition(int i);
    void BackFromAR();

    // What every screen shares

    static void UpdateHintUI();
    static void HintAmmountWarning();
    static void UpdateNotificationsUI();
    void RefreshNotificationsNumber();
    void MoveHintUI(engine::Object& newParent);
    /// The challenge and back buttons.
    void EnableCommonUI(bool enable);
    void EnableUICamera(bool enable);

private:
    void on_create() override;
    void on_enable() override;
    void on_start() override;

    engine::Routine run_transition(std::string name, Action listener);
    engine::Routine fill_carousel();
    void start_design_test();
    void show_play();

    int transitions_playing_ = 0;
    engine::RoutineHandle filling_;
    std::vector<engine::Template> levels_templates;
    engine::Ref<Catapult> catapult;
    ObjectRef startParent;        ///< The catapult's, before the transformation borrowed it.
    bool disableButtons = false;  ///< On the way back to the environments.
};

}  // namespace game
