#include "morlinx/core/maths/rect_extensions.h"

#include <algorithm>

namespace zun::RectExtensions {

using engine::Rect;
using engine::Vec2;

Rect Merge(Rect a, Rect b) {
    return Rect::from_min_max({std::min(a.x, b.x), std::min(a.y, b.y)},
                              {std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)});
}

std::array<Vec2, 5> GetCornerAndCenterPoints(Rect rectangle) {
    const Vec2 low = rectangle.min(), high = rectangle.max();
    return {low, Vec2{high.x, low.y}, high, Vec2{low.x, high.y}, rectangle.center()};
}

Vec2 GetClosestPointToPoint(Rect rectangle, Vec2 point) {
    return std::ranges::min(GetCornerAndCenterPoints(rectangle), {}, [point](Vec2 p) { return distance(p, point); });
}

}  // namespace zun::RectExtensions
