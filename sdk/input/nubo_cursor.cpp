/*
 * Maps the magnet's place over the board to a point on the screen in each frame, and moves the
 * object part of the way there. `on_start` switches the component off when the object lacks its
 * Image or Box.
 */
#include "sdk/input/nubo_cursor.h"

#include "engine/input/screen.h"
#include "engine/scene/describe.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"

namespace nubo {

void NuboCursor::describe(engine::Describe<NuboCursor>& type) {
    type.extends<MagnetTracker>();
    type.field("Sensitivity", &NuboCursor::Sensitivity);
    type.field("DlvActiveAreaExtents", &NuboCursor::DlvActiveAreaExtents);
}
ENGINE_TYPE(NuboCursor);

void NuboCursor::on_start() {
    MagnetTracker::on_start();
    const auto image = object().get<engine::ui::Image>();
    if (!image || !object().get<engine::ui::Box>()) {
        engine::log_warning(
            "NuboCursor must sit on a child of a canvas, and that object must have a Box and an Image.");
        return set_enabled(false);
    }
    image->touchable = false;
}

void NuboCursor::late_update() {
    const engine::Vec3 magnet = Position();
    const engine::Vec2 reach = DlvActiveAreaExtents;
    // With a reach of 15, a magnet x of -15 gives the left edge, 0 the middle and 15 the full
    // width. The board's z drives the screen's y.
    const engine::Vec2 target =
        engine::Screen::size() * engine::Vec2{engine::inverse_lerp(-reach.x, reach.x, magnet.x),
                                              engine::inverse_lerp(-reach.y, reach.y, magnet.z)};
    // At 0.5 a gap of 80 becomes 40, then 20; at 1 the image jumps straight to the target.
    object().set_position(lerp(object().position(), {target.x, target.y, 0}, Sensitivity));
}

}  // namespace nubo
