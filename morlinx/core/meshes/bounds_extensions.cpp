/*
 * Builds boxes from points and projects them onto the screen. A box of a reserved size stands for
 * "none", and IsValid() tells it apart. The screen rectangle is gathered from the eight projected
 * corners, which are themselves the corners of GetCorners() in another order.
 */
#include "morlinx/core/meshes/bounds_extensions.h"

#include <limits>

#include "engine/render/camera.h"
#include "morlinx/core/maths/rect_extensions.h"

namespace zun::BoundsExtensions {

using engine::Bounds;
using engine::Vec2;
using engine::Vec3;

void Set(Bounds& b, Vec3 mi, Vec3 ma) { b = Bounds::from_min_max(mi, ma); }

void Add(Bounds& b, Vec3 v) { b.encapsulate(v); }

Vec3 GetInvalidBoundsSize() { return Vec3::one * std::numeric_limits<float>::max(); }

Bounds GetInvalidBoundsInstance() { return {Vec3::zero, GetInvalidBoundsSize()}; }

// The size alone decides, by exact comparison, so the centre may be anything.
bool IsValid(const Bounds& bounds) { return bounds.size != GetInvalidBoundsSize(); }

Bounds FromPointCloud(std::span<const Vec3> pointCloud) {
    if (pointCloud.empty()) return GetInvalidBoundsInstance();
    // Starting from a real point keeps the origin out of the box when the cloud lies away from it.
    Vec3 low = pointCloud.front(), high = low;
    for (const Vec3 point : pointCloud) {
        low = component_min(low, point);
        high = component_max(high, point);
    }
    return Bounds::from_min_max(low, high);
}

Bounds Transform(const Bounds& bounds, const engine::Mat4& transformMatrix) {
    return {transformMatrix.project_point(bounds.center), bounds.transformed(transformMatrix).size};
}

std::array<Vec3, 8> GetCorners(const Bounds& b, bool /*includePosition*/) {
    const Vec3 low = b.min(), high = b.max();
    std::array<Vec3, 8> corners;
    // The bits of `i` choose the sides: 5 is 101 in binary, so it takes the high x, the low y and
    // the high z.
    for (int i = 0; i < 8; ++i) corners[i] = {(i & 4 ? high : low).x, (i & 2 ? high : low).y, (i & 1 ? high : low).z};
    return corners;
}

std::array<Vec2, 8> GetScreenSpaceCornerPoints(const Bounds& bounds, const engine::Camera& camera) {
    // Indices into GetCorners(). Neighbours within a group of four differ in one bit, so they
    // share an edge: 0, 4, 6, 2 goes low-low, high-low, high-high, low-high in x and y.
    constexpr int face_by_face[] = {0, 4, 6, 2, 1, 5, 7, 3};
    const auto corners = GetCorners(bounds);
    std::array<Vec2, 8> points;
    for (int i = 0; i < 8; ++i) points[i] = camera.world_to_screen(corners[face_by_face[i]]).xy();
    return points;
}

engine::Rect GetScreenRectangle(const Bounds& bounds, const engine::Camera& camera) {
    const auto points = GetScreenSpaceCornerPoints(bounds, camera);
    // Begins at the first point, since a rectangle begun at zero would also take in the screen's
    // origin.
    engine::Rect around{points[0].x, points[0].y};
    for (const Vec2 point : points) around = RectExtensions::Merge(around, {point.x, point.y});
    return around;
}

}  // namespace zun::BoundsExtensions
