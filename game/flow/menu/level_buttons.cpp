/*
 * Fills the level carousel of the menu and draws the numbers and stars of its buttons.
 * RefreshLevels restarts the fill_carousel routine, which adds the normal buttons, slots the
 * arcade ones in between and only then numbers them all. The order matters because places and
 * numbers both come from sibling indexes. The normal buttons follow levels_templates, which must
 * be filled beforehand.
 */
#include <algorithm>

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/level_button_controller.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/menu/scroll_list.h"
#include "game/flow/progress/tracked_infos.h"
#include "morlinx/core/scene/transform_extensions.h"

namespace game {
namespace {

using engine::ui::Button;

/// Each star is a child named "...Star...", whose own first child is its light.
void show_stars(engine::Object& score_parent, bool shown, int lit) {
    engine::Object& row = *score_parent.find("BestScore");
    zun::TransformExtensions::SetActive(row, shown);
    for (const auto& star : row.children()) {
        // The count drops at each star, so the first `lit` of them light up: with 2, the third
        // star sees 0 and stays dark.
        if (star->name().find("Star") != std::string::npos) star->child(0).set_active(lit-- > 0);
    }
}

}  // namespace

void Levels_Menu::RefreshLevels() {
    for (const auto& button : levels_buttons_container->children()) engine::destroy(button);
    // A fill that is still waiting is stopped, or both would add their buttons.
    filling_.stop();
    filling_ = start_routine(fill_carousel());
}

engine::Routine Levels_Menu::fill_carousel() {
    co_await engine::seconds(0.01);
    // Old buttons still in the container would shift the sibling indexes used below.
    for (const auto& leftover : levels_buttons_container->children()) engine::destroy_now(leftover);
    InitializeLevelButtons();
    InitializeArcadeLevelButtons();
    SetButtonName();
    while (!levelScrollList->isInitialized()) co_await engine::next_frame();
    const TrackedInfos& progress = *TrackedInfos::instance;
    const int unlocked =
        progress.envLevelsUnlocked.at(progress.envIndex) + progress.envArcadeLevelsUnlocked.at(progress.envIndex);
    // Brings the furthest unlocked button into view: 5 normal and 2 arcade levels give position 6,
    // and a single level gives 1 rather than 0.
    levelScrollList->SetPosition(std::clamp(unlocked - 1, 1, 11));
}

void Levels_Menu::InitializeLevelButtons() {
    for (int i = 0; i < std::ssize(levels_templates); ++i) {
        const auto button = engine::instantiate(level_button_template, {.parent = levels_buttons_container});
        button->set_name("Button " + levels_templates[i].name());
        button->get<LevelButtonController>()->SetNormalLevel(i, *button->get<Button>());
    }
}

void Levels_Menu::InitializeArcadeLevelButtons() {
    const std::span places = LevelManager::instance->arcade_places();
    for (int k = 0; k < std::ssize(places); ++k) {
        const auto button = engine::instantiate(arcade_level_button_template, {.parent = levels_buttons_container});
        button->set_name("ArcadeButton " + levels_templates.at(k).name());
        button->get<LevelButtonController>()->SetArcadeLevel(k, *button->get<Button>());
        // Each arcade button placed before pushes the rest along by one. With places 3 and 7 the
        // indexes are 3 and 8, so the second one has seven normal buttons ahead of it. This counts
        // on places in rising order.
        button->set_sibling_index(k + places[k]);
    }
}

void Levels_Menu::SetButtonName() {
    for (const auto& button : levels_buttons_container->children()) {
        const int number = CountCurrentLevelIndex(button->sibling_index());
        button->find("LevelUnlocked/LevelText")->get<engine::ui::Text>()->set_text(std::to_string(number));
    }
}

// Numbers run on across environments: the first child of environment 1 gets 1 plus MAX_LEVELS plus
// the arcade places of environment 0.
int Levels_Menu::CountCurrentLevelIndex(int childIndex) const {
    int number = childIndex + 1;
    for (int env = 0; env < TrackedInfos::instance->envIndex; ++env) {
        number += LevelManager::MAX_LEVELS + static_cast<int>(LevelManager::instance->arcade_places(env).size());
    }
    return number;
}

bool Levels_Menu::CheckArcadeLevelCompleted(int index) {
    // The completion is a set of bits by difficulty, so a level finished in one difficulty does
    // not count as finished in the other.
    return (TrackedInfos::instance->arcade_completion(index) & TrackedInfos::instance->difficulty_bit()) != 0;
}

void Levels_Menu::ShowBestScore(int index, engine::Object& scoreParent) {
    show_stars(scoreParent, true, LevelManager::GetBestScore(index));
}

void Levels_Menu::HideBestScore(engine::Object& scoreParent) { show_stars(scoreParent, false, 0); }

}  // namespace game
