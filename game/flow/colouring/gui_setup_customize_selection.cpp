/*
 * Brings the element buttons in line with the player's progress in the current environment. The
 * n-th render that the game manager gives for it belongs to the n-th button, and the first so many
 * elements count as unlocked. The lookups of each button's components are done once and kept,
 * while pictures, tints and locks are set anew at each call.
 */
#include "game/flow/colouring/gui_setup_customize_selection.h"

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/raw_image.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"

namespace game {

void GUI_SetupCustomizeSelection::describe(engine::Describe<GUI_SetupCustomizeSelection>& type) {
    type.field("renderPath", &GUI_SetupCustomizeSelection::renderPath);
    type.field("buttons", &GUI_SetupCustomizeSelection::buttons);
    type.field("normalSprite", &GUI_SetupCustomizeSelection::normalSprite);
    type.field("disabledSprite", &GUI_SetupCustomizeSelection::disabledSprite);
}
ENGINE_TYPE(GUI_SetupCustomizeSelection);

void GUI_SetupCustomizeSelection::SetupButtons() {
    // Runs on the first call alone; a second pass would append the same components again and let
    // these lists outgrow `buttons`.
    if (!std::exchange(initialized, true)) {
        for (const auto& button : buttons) {
            btnImages.push_back(button->object().get<engine::ui::Image>());
            btnControllers.push_back(button->object().get<ARButtonController>());
        }
    }

    const TrackedInfos& progress = *TrackedInfos::instance;
    for (int i = 0; const RenderSprite& render : GameManager::instance->GetEnvironmentRenders(progress.envIndex)) {
        engine::Object& picture = buttons.at(i)->object().child(0);
        // Elements unlock in order: with a count of 2, buttons 0 and 1 are open and 2 onwards are
        // locked. A locked picture is tinted black at 22% opacity, which leaves a faint
        // silhouette.
        const bool unlocked = i < progress.envElementsUnlocked.at(progress.envIndex);
        const auto view = picture.get<engine::ui::RawImage>();
        view->texture = engine::Sprite::from_data(render.path)->texture();
        view->color = unlocked ? engine::Color::white : engine::Color{0, 0, 0, 0.22f};
        picture.set_local_scale({0.2f, 0.2f, 1});

        buttons[i]->interactable = btnControllers[i]->unlocked = unlocked;
        btnImages[i]->sprite = unlocked ? normalSprite : disabledSprite;
        ++i;
    }
}

}  // namespace game
