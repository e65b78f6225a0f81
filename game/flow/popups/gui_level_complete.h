#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// The result of a level, won or lost. Showing it pays the bananas.
class GUI_LevelComplete : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::Object>;
    using TextRef = engine::Ref<engine::ui::Text>;

    static inline engine::Ref<GUI_LevelComplete> instance;  ///< The first one loaded.
    /// The environment's outro is due. Until it has started, every result pays ten bananas more.
    static inline bool mustRunOutro = false;
    static inline bool firstTime = false;  ///< The best stars wait until those of this attempt have landed.
    static inline int currentLevelIndex = 0;

    std::vector<TextRef> levelCompletedTexts, rewardBananasTexts;
    ObjectRef levelCompleted;  ///< The banner.
    TextRef ballsFired, timePassed, ballsMax, timeMax;
    engine::Ref<engine::ui::Image> ballsCheck, timeCheck;
    std::vector<ObjectRef> stars;  ///< Each has an animator and a child "VFX".
    std::vector<ObjectRef> bestStars;
    ObjectRef nextLevelButton, replayLevelButton;
    ObjectRef poacherPositiveImage, poacherNegativeImage;  ///< For a win, and for a loss.
    ObjectRef normalGraphics, arcadeGraphics;              ///< The two layouts. The first has a child "BestScore".
    engine::Ref<engine::ui::Image> backgroundImage;
    float normalHeight = 0, arcadeHeight = 0;
    std::shared_ptr<engine::Sprite> normalSprite, hardSprite;

    static void describe(engine::Describe<GUI_LevelComplete>& type);

    static void Show(int levelIndex);
    /// The numbers that the player sees, which count the arcade levels and run on across environments.
    static int GetLevelIndex(int levelIndex);
    static int GetArcadeLevelIndex(int levelIndex);

    /// Only the first of these that is pressed counts.
    void Replay();
    void NextLevel();
    void Back();

private:
    void on_loaded() override;

    engine::Routine present(int levelIndex);
    void ShowAchievedScore(int levelIndex);
    void ShowArcadeAchievedScore(int levelIndex);
    void lay_out(bool arcade, int levelIndex);
    void set_title(bool won, const std::string& level_name);
    void pay(int bananas);
    void AnimationStars();
    engine::Routine BestStartFirstTimeCO(int levelIndex);
    void show_best_stars(int count);
    /// On the menu, so that it runs while the popup is hidden, and until the player leaves.
    void run(engine::Routine routine);
    /// False when a button has already been pressed.
    bool leave();
    std::function<void()> hide_later();
    static void start_outro();

    std::vector<engine::RoutineHandle> routines_;
    bool leaving_ = false;
};

}  // namespace game
