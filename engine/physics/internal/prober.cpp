/*
 * Measures single fixtures with Bullet's queries, in a collision world to which nothing is added.
 * A ray at a box is solved by arithmetic, a ray at another shape goes through Bullet's ray test,
 * and a sphere is swept as a convex shape. The target must already have a shape, as a cast reads
 * it at once.
 */
#include "engine/physics/internal/prober.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/convert.h"

namespace engine::physics {
namespace {

/// A sphere no deeper in than this has only just arrived, as at the joint between two sweeps along one path.
constexpr float grazing_depth = 0.005f;

// Bullet gives penetration as a negative distance, so the sign is turned. Starting from 0 leaves
// out points that are merely near: distances of -0.01 and 0.02 give a depth of 0.01.
struct Deepest final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        depth = std::max(depth, -point.getDistance());
        return 0;
    }
    float depth = 0;
};

/// Worked out exactly, since Bullet's search by steps loses its way on a box that is far wider than it is thick.
std::optional<RayHit> cast_at_box(const Fixture& target, Ray ray, float max_distance) {
    const Vec3 half = from_bullet(static_cast<const btBoxShape*>(target.shape())->getHalfExtentsWithMargin());
    const Vec3 origin = from_bullet(target.pose().invXform(to_bullet(ray.origin)));
    // A vector times a matrix uses the transpose, which for a rotation is the inverse, so this
    // turns the direction into the box's space.
    const Vec3 direction = from_bullet(to_bullet(ray.direction) * target.pose().getBasis());

    // The ray is inside the box while it is between all three pairs of faces, so the latest entry
    // and the earliest exit decide. From x = -3 along +x at a half extent of 1, it enters at 2 and
    // leaves at 4.
    float enters = 0, leaves = max_distance;
    std::optional<int> entry_axis;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces either misses outright or is not limited by them, and
        // dividing by 0 is avoided.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return {};
            continue;
        }
        const float far_face = std::copysign(half[axis], direction[axis]);
        leaves = std::min(leaves, (far_face - origin[axis]) / direction[axis]);
        if (const float reached = (-far_face - origin[axis]) / direction[axis]; reached > enters) {
            enters = reached;
            entry_axis = axis;
        }
    }
    // No entry axis means that no face was entered ahead of the origin, as when the ray starts
    // inside. A box beyond the maximum distance is entered after the ray has ended.
    if (!entry_axis || enters > leaves) return {};
    const Vec3 face = from_bullet(target.pose().getBasis().getColumn(*entry_axis));
    return RayHit{target.collider, ray.at(enters), direction[*entry_axis] > 0 ? -face : face, enters};
}

}  // namespace

float Prober::depth(btCollisionObject& a, btCollisionObject& b) {
    Deepest deepest;
    empty_world_.contactPairTest(&a, &b, deepest);
    return deepest.depth;
}

std::optional<RayHit> Prober::cast(Fixture& target, Ray ray, float radius, float max_distance) {
    if (radius <= 0 && target.shape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return cast_at_box(target, ray, max_distance);

    const btTransform from = to_bullet(ray.origin, {}), to = to_bullet(ray.at(max_distance), {});
    auto to_hit = [&](const auto& result) -> std::optional<RayHit> {
        if (!result.hasHit()) return {};
        return RayHit{target.collider, from_bullet(result.m_hitPointWorld),
                      normalized(from_bullet(result.m_hitNormalWorld)), result.m_closestHitFraction * max_distance};
    };

    if (radius <= 0) {
        btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
        result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(from, to, &target.probe(), target.shape(), target.pose(), result);
        // A fraction of 0 is a hit at the very origin, which counts as starting inside.
        return result.m_closestHitFraction > 0 ? to_hit(result) : std::nullopt;
    }

    btSphereShape sphere(radius);
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&sphere, from, to, &target.probe(), target.shape(), target.pose(), result, 0);
    if (!result.hasHit()) return {};

    // The start is measured separately, so that a sphere already inside the target reports no hit.
    // A depth of 0.003 there still passes as grazing, while 0.02 does not.
    btCollisionObject start;
    start.setCollisionShape(&sphere);
    start.setWorldTransform(from);
    return depth(start, target.probe()) > grazing_depth ? std::nullopt : to_hit(result);
}

}  // namespace engine::physics
