#include "engine/physics/internal/prober.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/physics/internal/convert.h"

namespace engine::physics {
namespace {

/// A sphere no deeper in than this has only just arrived, as at the joint between two sweeps along one path.
constexpr float grazing_depth = 0.005f;

struct Deepest final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        depth = std::max(depth, -point.getDistance());
        return 0;
    }
    float depth = 0;
};

}  // namespace

float Prober::depth(btCollisionObject& a, btCollisionObject& b) {
    Deepest deepest;
    empty_world_.contactPairTest(&a, &b, deepest);
    return deepest.depth;
}

std::optional<RayHit> Prober::cast(Fixture& target, Ray ray, float radius, float max_distance) {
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
        return result.m_closestHitFraction > 0 ? to_hit(result) : std::nullopt;
    }

    btSphereShape sphere(radius);
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&sphere, from, to, &target.probe(), target.shape(), target.pose(), result, 0);
    if (!result.hasHit()) return {};

    btCollisionObject start;
    start.setCollisionShape(&sphere);
    start.setWorldTransform(from);
    return depth(start, target.probe()) > grazing_depth ? std::nullopt : to_hit(result);
}

}  // namespace engine::physics
