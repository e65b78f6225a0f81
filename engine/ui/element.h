#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

/// The user interface: trees of boxes under a `Canvas`, drawn over the cameras' picture. Lengths are in canvas units
/// with y up, and world positions are pixels of the screen. It moves in real time, so it works while the game is
/// paused.
namespace engine::ui {

class Box;
class Stage;

/// Which of a box's dimensions something applies to.
enum class Axes { none, width, height, both };

/// `axis` is 0 for x and 1 for y, here and wherever the UI takes one.
constexpr bool includes(Axes axes, int axis) { return (static_cast<int>(axes) >> axis & 1) != 0; }

/// A place within a box. The last seven also stretch: over all of it, along one of its edges, or through its middle.
// clang-format off
enum class Place {
    bottom_left, bottom, bottom_right, left, center, right, top_left, top, top_right,
    fill, bottom_edge, top_edge, left_edge, right_edge, row, column,
};
// clang-format on

/// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 fraction_of(Place place);

/// Space kept free inside a box. In data: one number, `[sides, ends]`, or `[left, bottom, right, top]`.
struct Insets {
    Vec2 low, high;

    static Insets from_data(const Value& data);
};

/// The base of every UI component.
class Element : public Component {
public:
    /// The rectangle that it works in, relative to its object: that of the object's `Box`, or else of the nearest
    /// one above. So an object without a box simply shares its parent's.
    Rect area() const;
    /// The least rectangle of pixels around its area.
    Rect screen_rect() const;
    /// Relative to its object, from pixels of the screen.
    Vec2 to_local(Vec2 screen_point) const;

protected:
    /// Throws when its object has none.
    Box& own_box() const;

private:
    friend Stage;

    // Each frame, after everything has moved, the tree is laid out along x and then along y.

    /// Before the children are laid out.
    virtual void constrain(int /*axis*/) {}
    /// After them.
    virtual void arrange(int /*axis*/) {}
};

}  // namespace engine::ui
