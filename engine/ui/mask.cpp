/*
 * Registers the mask's setting; the stage applies it while walking a canvas.
 */
#include "engine/ui/mask.h"

#include "engine/scene/describe.h"

namespace engine::ui {

void Mask::describe(Describe<Mask>& type) { type.field("shaped", &Mask::shaped); }
ENGINE_TYPE(Mask);

}  // namespace engine::ui
