/*
 * Builds one line for each achievement, finished or not, in the order of the catalogue. Enabling
 * the list runs Init, which throws the old lines away, makes new ones from the template and then
 * starts a routine that holds the scroll position during the menu's transition.
 */
#include "game/flow/challenges/gui_achievement_list.h"

#include "engine/scene/describe.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text.h"
#include "game/flow/challenges/challenge_system.h"
#include "game/flow/localization/text_tables.h"
#include "game/flow/menu/levels_menu.h"

namespace game {

void GUI_AchievementLine::describe(engine::Describe<GUI_AchievementLine>& type) {
    type.extends<GoalLine>();
    type.field("checkmark", &GUI_AchievementLine::checkmark);
}
ENGINE_TYPE(GUI_AchievementLine);

void GUI_AchievementLine::Setup(const Challenge& achievement) {
    show(achievement);
    // Reads back the text that show has just set, so it must come after that call; the goal's
    // number then takes the place of the placeholder.
    descriptionText->set_text(fill_placeholder(descriptionText->text(), fmt::format("{}", achievement.goal)));
    checkmark->set_active(achievement.completed);
}

void GUI_AchievementList::describe(engine::Describe<GUI_AchievementList>& type) {
    type.field("achievementLineTemplate", &GUI_AchievementList::achievementLineTemplate);
    type.field("listContent", &GUI_AchievementList::listContent);
    type.field("scrollRect", &GUI_AchievementList::scrollRect);
}
ENGINE_TYPE(GUI_AchievementList);

void GUI_AchievementList::on_loaded() {
    if (!instance) instance = this;
}

void GUI_AchievementList::Init() {
    for (const auto& line : listContent->children()) engine::destroy_now(line);
    for (const Challenge& achievement : ChallengeSystem::instance->GetAllAchievements()) {
        engine::instantiate(achievementLineTemplate, {.parent = listContent})
            ->get<GUI_AchievementLine>()
            ->Setup(achievement);
    }
    start_routine(hold_at_top());
}

// Sets the position again in each frame for as long as the transition plays. When none is playing,
// it ends at once and leaves the position alone.
engine::Routine GUI_AchievementList::hold_at_top() {
    while (Levels_Menu::instance->animTransitionActive()) {
        scrollRect->set_position(1, 1);
        co_await engine::next_frame();
    }
}

}  // namespace game
