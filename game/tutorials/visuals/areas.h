#pragma once

#include <memory>
#include <string>

#include "engine/ui/box.h"
#include "engine/ui/image.h"

// What a step asks the overlay to draw. Each names a box below the step, which draws nothing and only gives the place.
namespace game {

using BoxRef = engine::Ref<engine::ui::Box>;
using SpritePtr = std::shared_ptr<engine::Sprite>;

struct ImageArea {
    BoxRef imageArea;
    SpritePtr imageSprite;  ///< The one to show now.
    engine::ui::Image::Mode imageType = engine::ui::Image::Mode::simple;
    int orderLayer = 0;

    static void describe(engine::Describe<ImageArea>& type);
};

/// An opening in the shade.
struct ShowArea {
    BoxRef shownArea;
    bool showMask = true;          ///< Gives it a soft, round rim.
    bool isInvisibleMask = false;  ///< The shade only stops touches.

    static void describe(engine::Describe<ShowArea>& type);
};

struct TextArea {
    BoxRef textArea;
    std::string text;  ///< Keyed.
    SpritePtr background;
    engine::ui::Image::Mode imageType = engine::ui::Image::Mode::simple;
    bool expandeBackground = true;  ///< The text gives the height.

    static void describe(engine::Describe<TextArea>& type);
};

}  // namespace game
