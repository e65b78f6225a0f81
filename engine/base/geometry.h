#pragma once

#include "engine/base/math.h"

namespace engine {

/// (x, y) is the corner with the least coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect from_min_max(Vec2 low, Vec2 high) { return {low.x, low.y, high.x - low.x, high.y - low.y}; }

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return min() + size() / 2; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool overlaps(Rect other) const;
    /// Of no area when they do not overlap.
    Rect intersection(Rect other) const;
    constexpr bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vec3 center, size;

    static constexpr Bounds from_min_max(Vec3 low, Vec3 high) { return {(low + high) / 2, high - low}; }

    constexpr Vec3 extents() const { return size / 2; }
    constexpr Vec3 min() const { return center - extents(); }
    constexpr Vec3 max() const { return center + extents(); }
    /// The faces count as inside.
    bool contains(Vec3 point) const;
    bool intersects(const Bounds& other) const;
    Vec3 closest_point(Vec3 point) const;
    void encapsulate(Vec3 point);
    void encapsulate(const Bounds& other);
    /// The least box along the axes around the transformed one.
    Bounds transformed(const Mat4& matrix) const;
    constexpr bool operator==(const Bounds&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward;  ///< Of unit length.

    constexpr Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
