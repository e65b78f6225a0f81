#pragma once

#include <optional>

#include "engine/ui/box.h"
#include "engine/ui/events/handlers.h"

namespace engine::ui {

/// Moves its content under a finger or the wheel. Let go, the content glides on, and springs back from past its ends.
/// It needs a touchable graphic, and usually a `Mask`.
///
///     ScrollView: {content: Content, axes: width}
class ScrollView final : public Element, public DragHandler, public WheelHandler {
public:
    Ref<Box> content;  ///< It is seen through its parent's area.
    Axes axes = Axes::height;
    float deceleration = 0.1f;  ///< The share of its speed that a glide keeps over one second.
    /// With `position`, whenever the content has moved or it or the view has changed size.
    Event<Vec2> on_changed;

    static void describe(Describe<ScrollView>& type);

    /// From (0, 0), which shows the content's bottom left, to (1, 1), which shows its top right.
    Vec2 position() const;
    void set_position(int axis, float fraction);
    void stop_movement() { velocity_ = {}; }

private:
    /// The anchored positions of the content that show its low end and its high end.
    struct Range {
        float low_end, high_end;
    };
    struct Seen {
        Vec2 offset, content_size, view_size;

        bool operator==(const Seen&) const = default;
    };

    void on_disable() override;
    void late_update() override;
    void on_begin_drag(const PointerEvent& pointer) override;
    void on_drag(const PointerEvent& pointer) override;
    void on_end_drag(const PointerEvent&) override { drag_origin_.reset(); }
    void on_wheel(const PointerEvent& pointer) override;

    Rect view() const;
    Range range(int axis) const;
    /// How far an anchored position lies outside the range.
    float overshoot(int axis, float offset) const;
    void glide(int axis, float seconds);
    void move_to(int axis, float offset);

    Vec2 velocity_;
    std::optional<Vec2> drag_origin_;  ///< The content's anchored position less the pointer's, when the drag began.
    std::optional<Seen> seen_;
};

}  // namespace engine::ui
