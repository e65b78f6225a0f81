#pragma once

#include <array>
#include <span>

#include "engine/base/geometry.h"

namespace engine {
class Camera;
}

namespace zun::BoundsExtensions {

/// From the least and the greatest corner.
void Set(engine::Bounds& b, engine::Vec3 mi, engine::Vec3 ma);
/// Grows it to hold the point.
void Add(engine::Bounds& b, engine::Vec3 v);

/// Bounds of the largest float on every axis stand for no bounds.
engine::Vec3 GetInvalidBoundsSize();
engine::Bounds GetInvalidBoundsInstance();
bool IsValid(const engine::Bounds& bounds);

/// Invalid without a point.
engine::Bounds FromPointCloud(std::span<const engine::Vec3> pointCloud);
engine::Bounds Transform(const engine::Bounds& bounds, const engine::Mat4& transformMatrix);

/// The sign of x changes slowest and that of z fastest. They lie around the centre whatever `includePosition` says.
std::array<engine::Vec3, 8> GetCorners(const engine::Bounds& b, bool includePosition = true);
/// In pixels, and in another order: once round the face of least z, then round the opposite one.
std::array<engine::Vec2, 8> GetScreenSpaceCornerPoints(const engine::Bounds& bounds, const engine::Camera& camera);
engine::Rect GetScreenRectangle(const engine::Bounds& bounds, const engine::Camera& camera);

}  // namespace zun::BoundsExtensions
