#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/flow/colouring/ar_button_controller.h"

namespace game {

/// Fills the popup in which the child picks one of this environment's elements to colour.
class GUI_SetupCustomizeSelection : public engine::Component {
public:
    std::string renderPath = "render/Env_";
    /// In the elements' order. Each has an `Image` and an `ARButtonController`, and its first child a `RawImage`.
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    std::shared_ptr<engine::Sprite> normalSprite, disabledSprite;

    static void describe(engine::Describe<GUI_SetupCustomizeSelection>& type);

    void SetupButtons();

private:
    std::vector<engine::Ref<engine::ui::Image>> btnImages;
    std::vector<engine::Ref<ARButtonController>> btnControllers;
    bool initialized = false;
};

}  // namespace game
