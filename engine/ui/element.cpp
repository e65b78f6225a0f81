/*
 * Works out where a UI component lies: its area in local units, the pixels around that, and the
 * way back from a pixel to local units. All of it rests on the nearest box at or above the object
 * and on the object's world matrix, so results follow the latest layout.
 */
#include "engine/ui/element.h"

#include <algorithm>

#include "engine/base/value.h"
#include "engine/ui/box.h"

namespace engine::ui {

Vec2 fraction_of(Place place) {
    switch (place) {
    case Place::bottom_edge: return fraction_of(Place::bottom);
    case Place::top_edge: return fraction_of(Place::top);
    case Place::left_edge: return fraction_of(Place::left);
    case Place::right_edge: return fraction_of(Place::right);
    case Place::fill:
    case Place::row:
    case Place::column: return fraction_of(Place::center);
    default: break;
    }
    // The first nine places are numbered row by row from the bottom, three to a row: left is 3, so
    // column 0 and row 1, which gives (0, 0.5).
    const int column = static_cast<int>(place) % 3, row = static_cast<int>(place) / 3;
    return Vec2{static_cast<float>(column), static_cast<float>(row)} / 2;
}

Insets Insets::from_data(const Value& data) {
    // Without four sides, one pair serves both ends: [10, 4] keeps 10 free at left and right, and
    // 4 at bottom and top.
    if (data.size() != 4) return {data.as_vec2(), data.as_vec2()};
    const Vec4 sides = data.as_vec4();
    return {{sides.x, sides.y}, {sides.z, sides.w}};
}

Rect Element::area() const {
    const Ref<Box> box = object().get_in_parents<Box>();
    return box ? box->rect() : Rect{};
}

Rect Element::screen_rect() const {
    const Rect local = area();
    const Bounds flat{{local.center().x, local.center().y, 0}, {local.width, local.height, 0}};
    const Bounds bounds = flat.transformed(object().local_to_world());
    return Rect::from_min_max(bounds.min().xy(), bounds.max().xy());
}

Vec2 Element::to_local(Vec2 screen_point) const {
    // Solved in the plane, so that a scale of 0 along z does no harm.
    const Mat4& to_screen = object().local_to_world();
    const Vec4 x = to_screen.columns[0], y = to_screen.columns[1];
    const Vec2 offset = screen_point - to_screen.position().xy();
    // Cramer's rule on the two axes. With a scale of 2 and an origin at (100, 50), the point (110,
    // 70) has offset (10, 20) and determinant 4, which gives (5, 10). A determinant of 0 means the
    // object is flattened to a line or point, and yields (0, 0).
    const float determinant = x.x * y.y - x.y * y.x;
    if (determinant == 0) return {};
    return Vec2{offset.x * y.y - offset.y * y.x, x.x * offset.y - x.y * offset.x} / determinant;
}

Box& Element::own_box() const {
    const Ref<Box> box = object().get<Box>();
    if (!box) throw std::logic_error("this component needs a Box on its own object");
    return *box;
}

}  // namespace engine::ui
