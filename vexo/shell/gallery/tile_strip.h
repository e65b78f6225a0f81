#pragma once

#include <string>

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/mask.h"
#include "morlinx/core/bytes/bit_vector.h"

namespace vexo {

/// What the two galleries share: a row of tiles that scrolls sideways, of which only those in view are alive, and a
/// small popup that opens over one of them.
///
/// Its object is the scroll view's content. That and the mask above it both have their pivot on their left edge, and
/// the popup is a child of the scroll view.
class TileStrip : public engine::Component {
public:
    engine::Ref<engine::Object> galleryElementPopup;

    static void describe(engine::Describe<TileStrip>& type);

    engine::ui::Box& rectTransform() const { return *object().get<engine::ui::Box>(); }

    /// Tells first of the tiles that have left the view since the last check, and then of those that have entered it.
    virtual void check_elements_in_scrollview_horizontal(engine::ui::ScrollView& scroll, engine::ui::Mask& mask);
    virtual void on_gallery_element_into_view(int index) = 0;
    virtual void on_gallery_element_out_of_view(int index) = 0;

    void CloseElementPopup();
    void ShareElement();
    /// After asking.
    void DeleteElement();

protected:
    virtual engine::ui::ScrollView& scroll_view() const = 0;
    virtual int tile_count() const = 0;
    virtual engine::ui::Box& tile_box(int index) const = 0;
    virtual std::string gif_path_of(int index) const = 0;
    virtual void delete_tile(int index) = 0;

    /// A second call closes it.
    void toggle_popup_over(int index);
    /// From now on, none of this many tiles has been seen.
    void forget_visibility(int capacity);
    bool in_view(int index) const { return gallery_turntables_active_now.Item(index) != 0; }

private:
    zun::Bit_Vector gallery_turntables_active_now, gallery_turntables_active_past;
    int popup_element_index = 0;
};

}  // namespace vexo
