/*
 * Registers the colour and touchability that data can set on anything drawn.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/describe.h"

namespace engine::ui {

void Graphic::describe(Describe<Graphic>& type) {
    type.field("color", &Graphic::color);
    type.field("touchable", &Graphic::touchable);
}
ENGINE_TYPE(Graphic);

}  // namespace engine::ui
