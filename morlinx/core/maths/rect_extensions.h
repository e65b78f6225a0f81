#pragma once

#include <array>

#include "engine/base/geometry.h"

namespace zun {

/// The four edges of a rectangle, y growing downwards.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

namespace RectExtensions {

/// The smallest rectangle that holds both.
engine::Rect Merge(engine::Rect a, engine::Rect b);

constexpr int width(RectOffset r) { return r.right - r.left; }
constexpr int height(RectOffset r) { return r.bottom - r.top; }

/// The corners in turn from the least one, along x first; then the centre.
std::array<engine::Vec2, 5> GetCornerAndCenterPoints(engine::Rect rectangle);
/// The nearest of those five; the first wins a tie.
engine::Vec2 GetClosestPointToPoint(engine::Rect rectangle, engine::Vec2 point);

}  // namespace RectExtensions
}  // namespace zun
