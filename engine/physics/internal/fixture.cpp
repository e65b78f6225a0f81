/*
 * Turns a collider's description into a Bullet shape and keeps that shape placed in the world. A
 * refresh copies the collider's settings, rebuilds the shape only when its kind, size or mesh has
 * changed, and recomputes the pose and the bounding box in either case. Size goes into the shape's
 * own dimensions or vertices, so the poses carry position and rotation alone.
 */
#include "engine/physics/internal/fixture.h"

#include "engine/physics/internal/convert.h"
#include "engine/physics/internal/physics_system.h"
#include "engine/render/mesh.h"

namespace engine::physics {
namespace {

using Kind = ColliderShape::Kind;

/// A scale read back from a turning object wavers by far less than this.
constexpr float size_tolerance = 1e-3f;
/// A hull is this much larger all round than its mesh.
constexpr float hull_margin = 0.02f;

// Points are added without updating the bounding box each time, so it has to be recalculated once
// at the end, after the margin is set, because the margin widens it.
std::unique_ptr<btCollisionShape> make_hull(const Mesh& mesh, Vec3 scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3 position : mesh.positions()) hull->addPoint(to_bullet(position * scale), false);
    hull->optimizeConvexHull();
    hull->setMargin(hull_margin);
    hull->recalcLocalAabb();
    return hull;
}

std::unique_ptr<btTriangleMesh> make_triangles(const Mesh& mesh, Vec3 scale) {
    auto triangles = std::make_unique<btTriangleMesh>();
    const Mesh::Indices indices = mesh.triangles();
    auto corner = [&](std::size_t i) { return to_bullet(mesh.positions()[indices[i]] * scale); };
    // Takes whole triples only: of 7 indices, those from 0 and from 3 make triangles and the last
    // is left out.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
    }
    return triangles;
}

}  // namespace

Bounds local_bounds(const ColliderShape& shape) {
    // With a mesh, the size is a scale on the mesh's bounds; without one it is the extent itself,
    // and so stays out of the matrix.
    if (shape.mesh) return shape.mesh->bounds().transformed(Mat4::from_pose(shape.offset, shape.rotation, shape.size));
    return Bounds{{}, shape.size}.transformed(Mat4::from_pose(shape.offset, shape.rotation));
}

void Fixture::refresh() {
    rigidbody = collider->body();
    trigger = collider->trigger;
    friction = collider->friction;
    bounce = collider->bounce;

    const ColliderShape wanted = collider->shape();
    const std::uint64_t mesh_revision = wanted.mesh ? wanted.mesh->revision() : 0;
    // The size is compared with the one last built from, so slow growth adds up: at 0.0004 a step,
    // the third step passes the tolerance and rebuilds.
    if (!ever_refreshed() || wanted.kind != built_from_.kind || mesh_revision != mesh_revision_ ||
        distance(wanted.size, built_from_.size) > size_tolerance) {
        built_from_ = wanted;
        mesh_revision_ = mesh_revision;
        build_shape();
    }
    built_from_.offset = wanted.offset;
    built_from_.rotation = wanted.rotation;
    follow_object();
}

void Fixture::follow_object() {
    const Object& object = collider->object();
    probe_.setWorldTransform(to_bullet(object.position(), object.rotation()) *
                             to_bullet(built_from_.offset, built_from_.rotation));
    if (shape_) shape_->getAabb(pose(), low_, high_);
}

void Fixture::build_shape() {
    // Rises even when no shape results, so that a collider without extent still counts as
    // refreshed.
    ++revision_;
    // The shape must go before the triangles, since a triangle mesh shape points to them without
    // owning them.
    shape_.reset();
    triangles_.reset();

    const Vec3 size = built_from_.size;
    if (!is_finite(size) || size.x * size.y * size.z == 0) return;
    switch (built_from_.kind) {
    case Kind::none: return;
    case Kind::box: shape_ = std::make_unique<btBoxShape>(to_bullet(size / 2)); break;
    case Kind::sphere: shape_ = std::make_unique<btSphereShape>(size.x / 2); break;
    // Bullet's capsule height leaves out the round ends: a size of 1 by 3 gives a radius of 0.5
    // and a height of 2, which is 3 in all.
    case Kind::capsule: shape_ = std::make_unique<btCapsuleShape>(size.x / 2, size.y - size.x); break;
    case Kind::hull: shape_ = make_hull(*built_from_.mesh, size); break;
    case Kind::triangles:
        triangles_ = make_triangles(*built_from_.mesh, size);
        shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
        break;
    }
    shape_->setUserPointer(this);
    probe_.setCollisionShape(shape_.get());
}

}  // namespace engine::physics
