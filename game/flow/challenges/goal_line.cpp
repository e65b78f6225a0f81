/*
 * Fills the widgets that the lines of both lists share from one goal. A derived line calls show
 * first and then sets what is its own.
 */
#include "game/flow/challenges/goal_line.h"

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/challenges/challenge.h"
#include "game/flow/localization/localization.h"

namespace game {

void GoalLine::describe(engine::Describe<GoalLine>& type) {
    type.field("titleText", &GoalLine::titleText);
    type.field("descriptionText", &GoalLine::descriptionText);
    type.field("progressText", &GoalLine::progressText);
    type.field("progressSlider", &GoalLine::progressSlider);
    type.field("icon", &GoalLine::icon);
}

void GoalLine::show(const Challenge& goal) {
    titleText->set_text(Localization::getTranslation(goal.title));
    descriptionText->set_text(Localization::getTranslation(goal.description));
    // Progress is a fraction: 0.256 reads as "26%", rounded to a whole percent, while the slider
    // below takes the fraction itself.
    progressText->set_text(fmt::format("{:.0f}%", goal.progress * 100));
    progressSlider->set_value(goal.progress);
    // A goal without an icon leaves the sprite and the size as they are.
    if (!goal.icon) return;
    icon->sprite = goal.icon;
    icon->object().get<engine::ui::Box>()->set_size_delta(goal.icon->size());
}

}  // namespace game
