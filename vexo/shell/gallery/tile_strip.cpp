/*
 * Works out which tiles of a sideways row overlap the mask, and tells the derived class of each
 * change by comparing two bit vectors, one for this check and one for the last. The popup part
 * remembers the index of the tile it was opened over, and sharing and deleting act on it. The
 * scroll view is disabled for as long as the popup is open.
 */
#include "vexo/shell/gallery/tile_strip.h"

#include "engine/scene/describe.h"
#include "morlinx/media/gif/turntable_gif_grabber.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {

using engine::ui::Box;

void TileStrip::describe(engine::Describe<TileStrip>& type) {
    type.field("galleryElementPopup", &TileStrip::galleryElementPopup);
    type.property("tile_count", [](const TileStrip& self) { return self.tile_count(); });
    type.method("CloseElementPopup", &TileStrip::CloseElementPopup);
    type.method("ShareElement", &TileStrip::ShareElement);
    type.method("DeleteElement", &TileStrip::DeleteElement);
}

// Both vectors are replaced, so the next check reports each tile in view as entering and none as
// leaving.
void TileStrip::forget_visibility(int capacity) {
    gallery_turntables_active_now = zun::Bit_Vector(capacity);
    gallery_turntables_active_past = zun::Bit_Vector(capacity);
}

void TileStrip::check_elements_in_scrollview_horizontal(engine::ui::ScrollView& scroll, engine::ui::Mask& mask) {
    zun::Bit_Vector &now = gallery_turntables_active_now, &past = gallery_turntables_active_past;
    past.copy_from(now);
    now.clear();

    // The content's x falls as the row moves left, so its negative is the left edge of the view in
    // the content's coordinates. With the content at -300 and a mask 800 wide, the view runs from
    // 300 to 1100.
    const float from = -scroll.content->object().local_position().x, to = from + mask.object().get<Box>()->width();
    const auto inside = [&](float x) { return x > from && x < to; };
    for (int i = 0; i < tile_count(); ++i) {
        const Box& tile = tile_box(i);
        const float left = tile.object().local_position().x + tile.rect().x, right = left + tile.width();
        // The last case catches a tile wider than the view, which has neither edge inside. The
        // bounds are strict: with a view from 300 to 1100, a tile from 100 to 300 only touches it
        // and counts as out.
        now.set(i, inside(left) || inside(right) || (left < from && right > to));
    }
    // The callbacks wait until `now` is complete, so that `in_view` gives them the finished
    // result. Leaving tiles go first, so that whatever they give back is free for those that
    // enter.
    for (int i = 0; i < tile_count(); ++i) {
        if (past.Item(i) && !now.Item(i)) on_gallery_element_out_of_view(i);
    }
    for (int i = 0; i < tile_count(); ++i) {
        if (now.Item(i) && !past.Item(i)) on_gallery_element_into_view(i);
    }
}

void TileStrip::toggle_popup_over(int index) {
    if (galleryElementPopup->active()) return CloseElementPopup();
    popup_element_index = index;

    const engine::Vec2 tile = tile_box(index).anchored_position();
    const float width = scroll_view().object().get<Box>()->size_delta().x;
    Box& popup = *galleryElementPopup->get<Box>();
    popup.set_anchors({0, 1}, {0, 1});
    popup.set_pivot({0.5f, 0});
    // Adding the strip's own offset takes the tile's x from the content to the scroll view. With
    // the strip at -300, a tile at 900 puts the popup at 600, while one at 100 would give -200 and
    // is held at 0.
    popup.set_anchored_position({engine::clamp(tile.x + rectTransform().anchored_position().x, 0, width), tile.y});
    galleryElementPopup->set_active(true);
    scroll_view().set_enabled(false);
    scroll_view().stop_movement();
}

void TileStrip::CloseElementPopup() {
    galleryElementPopup->set_active(false);
    scroll_view().set_enabled(true);
}

void TileStrip::ShareElement() {
    zun::TurntableGIFGrabber::share_gif(gif_path_of(popup_element_index));
    CloseElementPopup();
}

void TileStrip::DeleteElement() {
    CloseElementPopup();
    // The gallery can be closed or rebuilt under the question, by a lost board for one.
    const auto on_yes = [self = engine::Ref(*this), tile = engine::Ref(tile_box(popup_element_index)),
                         index = popup_element_index] {
        // Both references are tested when the answer comes, not when the question is asked. The
        // index is a copy, so opening the popup over another tile meanwhile does not redirect the
        // deletion.
        if (self && tile) self->delete_tile(index);
    };
    PopupManager::instance->OpenConfirmPopup(on_yes, {});
}

}  // namespace vexo
