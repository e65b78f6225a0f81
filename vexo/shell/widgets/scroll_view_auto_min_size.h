#pragma once

#include "engine/ui/layout.h"

namespace vexo {

/// Keeps a scroll view's content from being smaller than the view.
class ScrollViewAutoMinSize : public engine::Component {
public:
    engine::Ref<engine::ui::LayoutElement> content_layout_element;
    engine::Ref<engine::ui::Box> view;
    bool set_min_width = false, set_min_height = false;

    static void describe(engine::Describe<ScrollViewAutoMinSize>& type);

private:
    void on_start() override;
};

}  // namespace vexo
