/*
 * Sets up the shell's home and popups for the colouring and gallery tests, and lets them press
 * buttons and name colours.
 */
#pragma once

#include "engine/render/image.h"
#include "tests/game/game_test.h"
#include "vexo/shell/popups/popup_manager.h"

namespace support {

/// With the shell's popups.
class ColouringTest : public GameTest {
protected:
    ColouringTest() {
        // Being persistent, it is still there after the tests load another scene.
        engine::make_persistent(*spawn("DVConnectionManager: {enabled: false}"));
        spawn(R"(
            Animator: {states: animations/shell/popups}
            children: {Home: {use: shell/home}, Popups: {use: shell/popups}})");
        step();
    }

    static vexo::PopupManager& popups() { return *vexo::PopupManager::instance; }
    static void click(const engine::Ref<engine::ui::Button>& button) {
        ASSERT_TRUE(button->interactable && button->active_and_enabled()) << button->object().path();
        button->on_click();
    }

    /// The letters of the channels that stand out, such as "rg" for yellow.
    static std::string hue(engine::Rgba8 pixel) {
        // Channels are measured against the strongest: {200, 190, 40} has a half of 100 and gives
        // "rg". Black gives an empty string, as 0 is not above 0.
        const int half = std::max({pixel.r, pixel.g, pixel.b}) / 2;
        return std::string(pixel.r > half, 'r') + std::string(pixel.g > half, 'g') + std::string(pixel.b > half, 'b');
    }
};

}  // namespace support
