#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine::ui {
class Text;
}

namespace game {

/// Tells what a level asks for, before it is loaded.
class GUI_LevelRecap : public engine::Component {
public:
    static inline engine::Ref<GUI_LevelRecap> instance;  ///< The first one loaded.
    static inline int currentLevelIndex = 0;

    engine::Ref<engine::Object> normalGo, arcadeGo;  ///< The two layouts.
    engine::Ref<engine::ui::Text> ballsLimit, timeLimit, arcadeTimeText;
    std::vector<engine::Ref<engine::Object>> stars;

    static void describe(engine::Describe<GUI_LevelRecap>& type);

    /// An arcade level when the progress store says so.
    static void Show(int levelIndex);
    void ActivateStar(int i) { stars.at(i)->set_active(true); }
    void Play();
    void Close();

private:
    void on_loaded() override;
    void fill(int levelIndex);
    static void LevelSelectionClose();

    bool playButtonPressed = false;
};

}  // namespace game
