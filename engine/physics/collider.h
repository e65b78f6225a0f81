#pragma once

// Holds Collider, BoxCollider, SphereCollider, CapsuleCollider and MeshCollider.

#include <memory>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace engine {

class Mesh;
class Rigidbody;

/// A collider's shape with its object's scale applied: all that the simulation needs to know of it.
struct ColliderShape {
    enum class Kind { none, box, sphere, capsule, hull, triangles };

    Kind kind = Kind::none;
    Vec3 offset;    ///< From the object's origin.
    Quat rotation;  ///< Relative to the object.
    Vec3 size;      ///< The extent along each axis; of a mesh, its scale. A capsule lies along y.
    const Mesh* mesh = nullptr;
};

/// Makes its object solid, or a trigger. It joins the nearest `Rigidbody` at or above its object; without one it is
/// scenery, which jumps when moved. Its fields and its object's pose and scale may change at any time.
///
/// Contacts and triggers are reported to the components on the collider's object and on its body's object. At least
/// one side of a contact is a dynamic body, and at least one side of a trigger's overlap has a body of either kind.
/// Triggers do not see each other. Nothing reports an exit when a collider is disabled or destroyed.
class Collider : public Component {
public:
    bool trigger = false;   ///< It stops nothing, and reports what overlaps it.
    float friction = 0.6f;  ///< Two surfaces use their mean.
    float bounce = 0;       ///< The share of the speed of approach that is given back. Two surfaces use the greater.

    static void describe(Describe<Collider>& type);

    /// Empty for scenery.
    Ref<Rigidbody> body() const;
    /// Its body's object, or else its own.
    Object& owner() const;
    /// In the world, as its object stands now.
    Bounds bounds() const;

    virtual ColliderShape shape() const = 0;

private:
    void on_enable() final;
    void on_disable() final;
};

///     BoxCollider: {size: [2, 1, 4], center: [0, 0.5, 0], trigger: true}
class BoxCollider final : public Collider {
public:
    Vec3 center;
    Vec3 size = Vec3::one;

    static void describe(Describe<BoxCollider>& type);
    ColliderShape shape() const override;
};

///     SphereCollider: {radius: 0.5, bounce: 0.3}
class SphereCollider final : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;  ///< Grows with the greatest of its object's scales.

    static void describe(Describe<SphereCollider>& type);
    ColliderShape shape() const override;
};

///     CapsuleCollider: {radius: 0.5, height: 4, axis: x}
class CapsuleCollider final : public Collider {
public:
    enum class Axis { x, y, z };

    Vec3 center;
    float radius = 0.5f;
    float height = 2;  ///< From tip to tip.
    Axis axis = Axis::y;

    static void describe(Describe<CapsuleCollider>& type);
    ColliderShape shape() const override;
};

///     MeshCollider: {mesh: kit/wedge, convex: true}
class MeshCollider final : public Collider {
public:
    std::shared_ptr<Mesh> mesh;
    /// The hull around the mesh in place of its triangles. On a dynamic body, and as a trigger, it is always the hull.
    bool convex = false;

    static void describe(Describe<MeshCollider>& type);
    ColliderShape shape() const override;
};

}  // namespace engine
