/*
 * Box and rectangle tests that work on corners, axis by axis; `Bounds` stores a centre and a size,
 * so comparing or growing it goes through `min`, `max` and `from_min_max`.
 */
#include "engine/base/geometry.h"

#include <algorithm>

namespace engine {

bool Rect::overlaps(Rect other) const {
    // The comparisons are strict: rectangles that merely share an edge do not overlap.
    return other.max().x > x && other.x < max().x && other.max().y > y && other.y < max().y;
}

Rect Rect::intersection(Rect other) const {
    const Vec2 low{std::max(x, other.x), std::max(y, other.y)};
    const Vec2 high{std::min(max().x, other.max().x), std::min(max().y, other.max().y)};
    return {low.x, low.y, std::max(high.x - low.x, 0.0f), std::max(high.y - low.y, 0.0f)};
}

bool Bounds::contains(Vec3 point) const { return intersects({point, {}}); }

bool Bounds::intersects(const Bounds& other) const {
    for (int axis = 0; axis < 3; ++axis) {
        // Negated so that a NaN coordinate counts as no intersection.
        if (!(min()[axis] <= other.max()[axis] && other.min()[axis] <= max()[axis])) return false;
    }
    return true;
}

Vec3 Bounds::closest_point(Vec3 point) const { return component_max(min(), component_min(max(), point)); }

void Bounds::encapsulate(Vec3 point) { encapsulate(Bounds{point, {}}); }

void Bounds::encapsulate(const Bounds& other) {
    *this = from_min_max(component_min(min(), other.min()), component_max(max(), other.max()));
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    Vec3 span;
    // The absolute reach of each box axis is summed, so a 2 by 4 box turned a quarter about z
    // becomes 4 by 2.
    for (int axis = 0; axis < 3; ++axis) span += component_abs(matrix.columns[axis].xyz() * size[axis]);
    return {matrix.transform_point(center), span};
}

}  // namespace engine
