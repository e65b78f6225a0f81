/*
 * Sets up a carousel button for a normal or an arcade level and redraws it when the difficulty
 * changes. Both Set methods work out the lock and pass it to set_up, which finds the two children,
 * shows the fitting one and connects the click. The level and its kind are kept for later
 * refreshes and for open_recap.
 */
#include "game/flow/menu/level_button_controller.h"

#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/menu/scroll_list.h"
#include "game/flow/progress/tracked_infos.h"

namespace game {

void LevelButtonController::describe(engine::Describe<LevelButtonController>& type) {
    type.extends<DifficultySpriteChanger>();
    type.property("unlocked", [](const LevelButtonController& button) { return button.levelUnlocked->active(); });
}
ENGINE_TYPE(LevelButtonController);

void LevelButtonController::SetNormalLevel(int index, engine::ui::Button& button) {
    set_up(index, false, index < LevelManager::Levels(), button);
    if (levelUnlocked->active()) Levels_Menu::ShowBestScore(index, *levelUnlocked);
}

void LevelButtonController::SetArcadeLevel(int index, engine::ui::Button& button) {
    TrackedInfos& progress = *TrackedInfos::instance;
    // A reference, so raising it below changes the player's progress itself.
    int& unlocked = progress.envArcadeLevelsUnlocked.at(progress.envIndex);
    const int level_behind = LevelManager::instance->arcadeLevelIndex.at(progress.envIndex).levelIndex.at(index);
    // With level_behind 4 and five levels unlocked, arcade level 1 opens and the count becomes at
    // least 2. It never goes down.
    if (level_behind < progress.GetLevelsUnlocked(progress.envIndex)) unlocked = std::max(unlocked, index + 1);
    set_up(index, true, index < unlocked, button);
    levelUnlocked->find("Completed")->child(0).set_active(Levels_Menu::CheckArcadeLevelCompleted(index));
}

void LevelButtonController::set_up(int index, bool arcade, bool unlocked, engine::ui::Button& button) {
    levelIndex = index;
    isArcade = arcade;
    levelLocked = object().find("LevelLocked");
    levelUnlocked = object().find("LevelUnlocked");
    levelLocked->set_active(!unlocked);
    levelUnlocked->set_active(unlocked);
    button.set_enabled(unlocked);
    // An arcade button is set up again at each refresh; without the removal, one click would open
    // the recap several times.
    button.on_click.remove(*this);
    button.on_click.add(*this, &LevelButtonController::open_recap);
}

void LevelButtonController::open_recap() const {
    Levels_Menu& menu = *Levels_Menu::instance;
    if (menu.levelScrollList->clickable()) menu.ShowLevelRecap(levelIndex, isArcade);
}

void LevelButtonController::RefreshButtonGraphic() {
    DifficultySpriteChanger::RefreshButtonGraphic();
    // on_enable comes through here too, and there is no child to draw on until a Set method has
    // run.
    if (!levelUnlocked) return;
    if (isArcade) {
        SetArcadeLevel(levelIndex, *object().get<engine::ui::Button>());
    } else {
        Levels_Menu::ShowBestScore(levelIndex, *levelUnlocked);
    }
}

}  // namespace game
