/*
 * Turns a collider's fields and its object's world scale into a `ColliderShape`, the form that the
 * simulation reads, and signs colliders on and off with the physics system as they are enabled and
 * disabled. Shapes are worked out anew on each call, so a changed field or scale shows at the next
 * one. The search for the rigidbody that carries a collider also decides its owner, and whether a
 * mesh has to become a hull.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/internal/physics_system.h"
#include "engine/render/mesh.h"
#include "engine/scene/describe.h"

namespace engine {

void Collider::describe(Describe<Collider>& type) {
    type.field("trigger", &Collider::trigger);
    type.field("friction", &Collider::friction).at_least(0);
    type.field("bounce", &Collider::bounce).range(0, 1);
}
ENGINE_TYPE(Collider);

Ref<Rigidbody> Collider::body() const {
    for (Ref<Object> holder = object(); holder; holder = holder->parent()) {
        // A disabled body does not end the search: the collider can still join an enabled one
        // further up.
        if (const auto found = holder->get<Rigidbody>(); found && found->enabled()) return found;
    }
    return {};
}

Object& Collider::owner() const {
    const Ref<Rigidbody> found = body();
    return found ? found->object() : object();
}

Bounds Collider::bounds() const {
    // The shape has the scale in it already, so only the position and rotation are applied here.
    return physics::local_bounds(shape()).transformed(Mat4::from_pose(object().position(), object().rotation()));
}

void Collider::on_enable() { world().system<physics::PhysicsSystem>().add(*this); }

void Collider::on_disable() { world().system<physics::PhysicsSystem>().remove(*this); }

void BoxCollider::describe(Describe<BoxCollider>& type) {
    type.extends<Collider>();
    type.field("center", &BoxCollider::center).in("cm");
    type.field("size", &BoxCollider::size).in("cm").at_least(0);
}
ENGINE_TYPE(BoxCollider);

ColliderShape BoxCollider::shape() const {
    const Vec3 scale = object().world_scale();
    // The offset keeps the sign of the scale and the size drops it: center 1, size 2 and scale -3
    // along x give an offset of -3 and a size of 6.
    return {.kind = ColliderShape::Kind::box, .offset = center * scale, .size = component_abs(size * scale)};
}

void SphereCollider::describe(Describe<SphereCollider>& type) {
    type.extends<Collider>();
    type.field("center", &SphereCollider::center).in("cm");
    type.field("radius", &SphereCollider::radius).in("cm").at_least(0);
}
ENGINE_TYPE(SphereCollider);

ColliderShape SphereCollider::shape() const {
    const Vec3 scale = object().world_scale();
    const Vec3 stretch = component_abs(scale);
    // It stays round by taking the greatest stretch: radius 0.5 under a scale of (1, -3, 2) gives
    // a diameter of 3.
    const float diameter = 2 * radius * std::max({stretch.x, stretch.y, stretch.z});
    return {.kind = ColliderShape::Kind::sphere, .offset = center * scale, .size = Vec3::one * diameter};
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& type) {
    type.extends<Collider>();
    type.field("center", &CapsuleCollider::center).in("cm");
    type.field("radius", &CapsuleCollider::radius).in("cm").at_least(0);
    type.field("height", &CapsuleCollider::height).in("cm").at_least(0);
    type.field("axis", &CapsuleCollider::axis);
}
ENGINE_TYPE(CapsuleCollider);

ColliderShape CapsuleCollider::shape() const {
    const Vec3 scale = object().world_scale();
    const Vec3 stretch = component_abs(scale);
    const int along = static_cast<int>(axis);
    // The thickness follows the two axes across the capsule: for y, which is 1, they are 2 and 0,
    // so z and x.
    const float diameter = 2 * radius * std::max(stretch[(along + 1) % 3], stretch[(along + 2) % 3]);
    Vec3 direction;
    direction[along] = 1;
    // The height never falls below the diameter: unscaled, radius 0.5 and height 0.4 give a ball
    // of size 1.
    return {.kind = ColliderShape::Kind::capsule,
            .offset = center * scale,
            .rotation = Quat::from_to(Vec3::up, direction),
            .size = {diameter, std::max(diameter, height * stretch[along]), diameter}};
}

void MeshCollider::describe(Describe<MeshCollider>& type) {
    type.extends<Collider>();
    type.field("mesh", &MeshCollider::mesh);
    type.field("convex", &MeshCollider::convex);
}
ENGINE_TYPE(MeshCollider);

ColliderShape MeshCollider::shape() const {
    if (!mesh || mesh->vertex_count() == 0) return {};
    const Ref<Rigidbody> carrier = body();
    const bool hull = convex || trigger || (carrier && !carrier->kinematic);
    // A hull needs only vertices, so missing triangles matter only when the triangles themselves
    // are to be used.
    if (!hull && mesh->triangle_count() == 0) return {};
    // The shape does not own the mesh, so the pointer must not outlive the last holder of it.
    return {.kind = hull ? ColliderShape::Kind::hull : ColliderShape::Kind::triangles,
            .size = object().world_scale(),
            .mesh = mesh.get()};
}

}  // namespace engine
