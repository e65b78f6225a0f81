#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class Group;
}  // namespace engine::ui

namespace game {

/// Greys the pause button out while the game cannot be paused.
class PauseButtonManager : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Group> canvasGroup;

    static void describe(engine::Describe<PauseButtonManager>& type);

private:
    void update() override;
};

}  // namespace game
