#pragma once

#include <optional>

#include "engine/ui/element.h"

namespace engine::ui {

/// A rectangle that hangs on the box above it. The anchors are fractions of that box, and the pivot, which is where
/// the object itself stands, is a fraction of this one. Where the anchors are apart, it stretches with its parent.
///
///     Box: {size: [400, 120], position: [0, -200]}                  # from the centre
///     Box: {at: top_right, inset: 40, size: 120}                     # `at` sets the anchors and the pivot
///     Box: {at: fill, inset: [40, 20]}                               # see `Insets`
///     Box: {at: top_edge, height: 140, inset: 30}                    # stretched along x only
///     Box: {anchor_min: [0, 0], anchor_max: [0.5, 1], pivot: [0, 0.5]}
///
/// In data the box places its object, whose own `position` counts for nothing. Code may move either, and the other
/// follows.
class Box final : public Element {
public:
    static void describe(Describe<Box>& type);

    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    /// From the anchors to the pivot: `position` in data.
    Vec2 anchored_position() const;
    /// How much larger it is than the space between its anchors: `size` in data.
    Vec2 size_delta() const { return size_delta_; }
    /// From the lower anchor to the bottom left corner, and from the upper anchor to the top right one.
    Vec2 offset_min() const { return anchored_position() - size_delta_ * pivot_; }
    Vec2 offset_max() const { return offset_min() + size_delta_; }

    // Each takes effect at once, on the boxes below too.
    void set_anchors(Vec2 low, Vec2 high);
    void set_anchor_min(Vec2 anchor) { set_anchors(anchor, anchor_max_); }
    void set_anchor_max(Vec2 anchor) { set_anchors(anchor_min_, anchor); }
    void set_pivot(Vec2 pivot);
    void set_anchored_position(Vec2 position);
    void set_size_delta(Vec2 size);
    void set_offsets(Vec2 low, Vec2 high);
    void set_offset_min(Vec2 offset) { set_offsets(offset, offset_max()); }
    void set_offset_max(Vec2 offset) { set_offsets(offset_min(), offset); }
    /// Gives it this length whatever its anchors are.
    void set_length(int axis, float length);

    /// Relative to its object.
    Rect rect() const { return rect_; }
    Vec2 size() const { return rect_.size(); }
    float width() const { return rect_.width; }
    float height() const { return rect_.height; }

private:
    /// Where the object was last put, to notice when something else has moved it.
    struct Placed {
        Ref<Object> parent;
        Vec2 local_position, origin;
    };

    void on_loaded() override { place(); }
    void on_reparented() override;

    void set_place(Place place);
    Insets insets() const { return {offset_min(), -offset_max()}; }
    void set_insets(Insets insets);
    Rect parent_area() const;
    /// The point of the parent from which the anchored position counts.
    Vec2 origin() const;
    template <class Change>
    void edit(Change change);
    void place();
    static void place_children(const Object& parent);

    Vec2 anchor_min_{0.5f, 0.5f}, anchor_max_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 position_, size_delta_;
    Place place_ = Place::center;
    Rect rect_;
    std::optional<Placed> placed_;
};

}  // namespace engine::ui
