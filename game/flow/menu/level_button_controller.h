#pragma once

#include "game/flow/menu/difficulty_sprite_changer.h"

namespace engine::ui {
class Button;
}

namespace game {

/// Keeps a button of the carousel in step with its level's lock, the difficulty and the best score. Its object has the
/// children "LevelLocked" and "LevelUnlocked".
class LevelButtonController : public DifficultySpriteChanger {
public:
    static void describe(engine::Describe<LevelButtonController>& type);

    void SetNormalLevel(int index, engine::ui::Button& button);
    /// Also unlocks an arcade level that the player has already got past.
    void SetArcadeLevel(int index, engine::ui::Button& button);
    void RefreshButtonGraphic() override;

private:
    void set_up(int index, bool arcade, bool unlocked, engine::ui::Button& button);
    void open_recap() const;

    int levelIndex = 0;
    bool isArcade = false;
    engine::Ref<engine::Object> levelLocked, levelUnlocked;
};

}  // namespace game
