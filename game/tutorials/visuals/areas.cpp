/*
 * Names the fields of the three kinds of area for the engine's type description, each under its
 * member's own name.
 */
#include "game/tutorials/visuals/areas.h"

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"

namespace game {

// `imageType` and `orderLayer` are left out because `TutorialImageArea` has fields of the same
// names and copies them over these on each pass.
void ImageArea::describe(engine::Describe<ImageArea>& type) {
    type.field("imageArea", &ImageArea::imageArea);
    type.field("imageSprite", &ImageArea::imageSprite);
}

void ShowArea::describe(engine::Describe<ShowArea>& type) {
    type.field("shownArea", &ShowArea::shownArea);
    type.field("showMask", &ShowArea::showMask);
    type.field("isInvisibleMask", &ShowArea::isInvisibleMask);
}

void TextArea::describe(engine::Describe<TextArea>& type) {
    type.field("textArea", &TextArea::textArea);
    type.field("text", &TextArea::text);
    type.field("background", &TextArea::background);
    type.field("imageType", &TextArea::imageType);
    type.field("expandeBackground", &TextArea::expandeBackground);
}

}  // namespace game
