#include "vexo/shell/widgets/safe_area.h"

#include "engine/input/screen.h"
#include "engine/scene/describe.h"
#include "engine/ui/box.h"

namespace vexo {

void SafeArea::on_start() {
    const engine::Rect safe = engine::Screen::safe_area();
    const engine::Vec2 per_pixel{1 / engine::Screen::size().x, 1 / engine::Screen::size().y};
    object().get<engine::ui::Box>()->set_anchors(safe.min() * per_pixel, safe.max() * per_pixel);
}

ENGINE_TYPE(SafeArea);

}  // namespace vexo
