#pragma once

// Holds DragPanel and ResizePanel.

#include "engine/ui/box.h"
#include "engine/ui/events/handlers.h"

namespace nubo {

/// A handle by which its parent, the panel, is moved about within the box above that.
///
///     DragPanel: {}
class DragPanel : public engine::Component, public engine::ui::PressHandler, public engine::ui::DragHandler {
    void on_create() override;
    void on_pointer_down(const engine::ui::PointerEvent& pointer) override;
    void on_drag(const engine::ui::PointerEvent& pointer) override;
    void ClampToWindow();

    engine::Vec2 originalLocalPointerPosition;
    engine::Vec3 originalPanelLocalPosition;
    engine::Ref<engine::ui::Box> panelRectTransform;
    engine::Ref<engine::ui::Box> parentRectTransform;
};

/// A handle that makes its parent larger as it is dragged right and down. The parent's pivot should be its top left.
///
///     ResizePanel: {minSize: [100, 100], maxSize: [400, 400]}
class ResizePanel : public engine::Component, public engine::ui::PressHandler, public engine::ui::DragHandler {
public:
    engine::Vec2 minSize{100, 100};
    engine::Vec2 maxSize{400, 400};

    static void describe(engine::Describe<ResizePanel>& type);

private:
    void on_create() override;
    void on_pointer_down(const engine::ui::PointerEvent& pointer) override;
    void on_drag(const engine::ui::PointerEvent& pointer) override;

    engine::Ref<engine::ui::Box> panelRectTransform;
    engine::Vec2 originalLocalPointerPosition;
    engine::Vec2 originalSizeDelta;
};

}  // namespace nubo
