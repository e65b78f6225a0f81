/*
 * Switches two groups of objects against each other by the current difficulty, once on enabling
 * and again at each OnGameDifficultyChange of the menu.
 */
#include "game/flow/menu/difficulty_sprite_changer.h"

#include "engine/scene/describe.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/progress/tracked_infos.h"

namespace game {

void DifficultySpriteChanger::describe(engine::Describe<DifficultySpriteChanger>& type) {
    type.field("normalGraphics", &DifficultySpriteChanger::normalGraphics);
    type.field("hardGrapics", &DifficultySpriteChanger::hardGrapics);
    type.method("RefreshButtonGraphic", &DifficultySpriteChanger::RefreshButtonGraphic);
}
ENGINE_TYPE(DifficultySpriteChanger);

void DifficultySpriteChanger::on_enable() {
    // Levels_Menu::instance must exist by now. The call is virtual, so a derived class refreshes
    // its own parts through the same subscription.
    difficulty_changed_ = Levels_Menu::instance->OnGameDifficultyChange.subscribe([this] { RefreshButtonGraphic(); });
    RefreshButtonGraphic();
}

void DifficultySpriteChanger::RefreshButtonGraphic() {
    const bool hard = TrackedInfos::instance->is_hard();
    for (const auto& graphic : normalGraphics) graphic->set_active(!hard);
    for (const auto& graphic : hardGrapics) graphic->set_active(hard);
}

}  // namespace game
