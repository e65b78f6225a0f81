#include "vexo/shell/widgets/scroll_view_auto_min_size.h"

#include "engine/scene/describe.h"

namespace vexo {

void ScrollViewAutoMinSize::on_start() {
    if (set_min_width) content_layout_element->min_size.x = view->width();
    if (set_min_height) content_layout_element->min_size.y = view->height();
}

void ScrollViewAutoMinSize::describe(engine::Describe<ScrollViewAutoMinSize>& type) {
    type.field("content_layout_element", &ScrollViewAutoMinSize::content_layout_element);
    type.field("view", &ScrollViewAutoMinSize::view);
    type.field("set_min_width", &ScrollViewAutoMinSize::set_min_width);
    type.field("set_min_height", &ScrollViewAutoMinSize::set_min_height);
}
ENGINE_TYPE(ScrollViewAutoMinSize);

}  // namespace vexo
