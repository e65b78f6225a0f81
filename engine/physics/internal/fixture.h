#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/collision.h"

namespace engine::physics {

/// An enabled collider as Bullet sees it. A collider that is enabled again gets a new one.
class Fixture : public std::enable_shared_from_this<Fixture> {
public:
    Fixture(Collider& source, std::uint64_t number) : collider(source), id(number) {}

    /// Takes over the collider's present shape, pose, surface and body.
    void refresh();
    /// Takes over its pose alone.
    void follow_object();
    bool ever_refreshed() const { return revision_ > 0; }

    /// Null when the collider has no extent.
    btCollisionShape* shape() const { return shape_.get(); }
    /// Rises whenever the shape is replaced.
    int revision() const { return revision_; }
    /// The shape at its place in the world. It is in no Bullet world, and serves queries and triggers.
    btCollisionObject& probe() { return probe_; }
    const btTransform& pose() const { return probe_.getWorldTransform(); }
    bool may_touch(const btVector3& low, const btVector3& high) const {
        return shape_ && TestAabbAgainstAabb2(low_, high_, low, high);
    }
    bool may_touch(const Fixture& other) const { return other.shape_ && may_touch(other.low_, other.high_); }

    Ref<Collider> collider;  ///< Empty once it is disabled.
    const std::uint64_t id;  ///< Rises in the order enabled.
    Ref<Rigidbody> rigidbody;
    bool trigger = false;
    float friction = 0, bounce = 0;

private:
    void build_shape();

    ColliderShape built_from_;
    std::uint64_t mesh_revision_ = 0;
    int revision_ = 0;
    std::unique_ptr<btTriangleMesh> triangles_;
    std::unique_ptr<btCollisionShape> shape_;
    btCollisionObject probe_;
    btVector3 low_, high_;
};

}  // namespace engine::physics
