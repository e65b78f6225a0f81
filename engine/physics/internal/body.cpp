/*
 * Keeps one Bullet body in step with an object of the scene. In a step the claimed fixtures are
 * compared with the parts from before, the Bullet body is adjusted or built again, and it is given
 * its velocities; after each substep it is corrected, and at the end the result goes back to the
 * object. Parts are stored relative to the object, while Bullet's origin is the center of mass, so
 * poses are shifted by `center_` on the way in and back on the way out.
 */
#include "engine/physics/internal/body.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/convert.h"
#include "engine/physics/internal/dynamics.h"
#include "engine/physics/queries.h"

namespace engine::physics {
namespace {

/// A pose worked out from two world poses wavers by far less than this.
constexpr float pose_tolerance = 1e-3f;

bool alike(const btVector3& a, const btVector3& b) { return a.distance2(b) < pose_tolerance * pose_tolerance; }

// Two rows are enough, since in a rotation the third follows from them.
bool alike(const btTransform& a, const btTransform& b) {
    return alike(a.getOrigin(), b.getOrigin()) && alike(a.getBasis()[0], b.getBasis()[0]) &&
           alike(a.getBasis()[1], b.getBasis()[1]);
}

btTransform shift(const btVector3& by) { return btTransform(btQuaternion::getIdentity(), by); }

/// 1 for each axis that is free, 0 for each that is frozen.
btVector3 free_axes(Axes frozen) { return btVector3(!frozen.x, !frozen.y, !frozen.z); }

// One bad component clears the whole vector, so that no NaN or infinity gets into the solver.
btVector3 finite_or_zero(Vec3 v) { return to_bullet(is_finite(v) ? v : Vec3::zero); }

/// Bullet's damping is the share of the speed that is lost in a second.
float damping(float drag) { return 1 - std::exp(-drag); }

/// The box that stands for a part when its body is weighed.
struct Lump {
    btVector3 center, size;

    // The box is measured in the shape's own frame and only its center is moved by the pose, so
    // turning a part does not change its volume.
    Lump(const btCollisionShape& shape, const btTransform& pose) {
        btVector3 low, high;
        shape.getAabb(btTransform::getIdentity(), low, high);
        center = pose((low + high) / 2);
        size = high - low;
    }
    float volume() const { return size.x() * size.y() * size.z(); }
};

}  // namespace

void Body::read_scene(Dynamics& dynamics) {
    const btTransform object_pose = to_bullet(object->position(), object->rotation());
    // Compared exactly, and before `note_pose()` overwrites what it is compared with.
    const bool moved = object->position() != seen_position_ || object->rotation() != seen_rotation_;
    note_pose();

    // The order counts: `follow_parts` pairs poses with parts that `same_parts` has confirmed. A
    // switch between kinematic and dynamic also means building again.
    const bool intact =
        bullet_ && bullet_->isStaticOrKinematicObject() != dynamic() && same_parts() && follow_parts(object_pose);
    if (!intact) join(dynamics, object_pose);
    claimed_.clear();

    // Only now, because `join` may have changed `center_`.
    const btTransform target = object_pose * shift(center_);
    if (dynamic()) {
        if (moved) place(target);
        drive_dynamic();
    } else {
        // A body that has just joined stands at its target already, so it has nothing to sweep.
        drive_kinematic(target, moved && intact);
    }
}

bool Body::same_parts() const {
    // The order of the fixtures has to match too, since contacts refer to parts by index.
    return std::ranges::equal(parts_, claimed_, [](const Part& part, const Fixture* fixture) {
        return part.fixture.get() == fixture && part.revision == fixture->revision();
    });
}

/// Moves the parts that have shifted within the body. False when it has to be built again for that.
bool Body::follow_parts(const btTransform& object_pose) {
    for (int i = 0; i < std::ssize(parts_); ++i) {
        const btTransform pose = object_pose.inverseTimes(parts_[i].fixture->pose());
        if (alike(pose, parts_[i].pose)) continue;
        // Without an assembly Bullet uses the fixture's own shape, which has no child to move. In
        // a dynamic body a shifted part changes the inertia as well.
        if (!assembly_ || dynamic()) return false;
        parts_[i].pose = pose;
        static_cast<btCompoundShape&>(*assembly_).updateChildTransform(i, shift(-center_) * pose);
    }
    // The center can also change with the rigidbody's own setting or the object's scale.
    return !dynamic() || alike(center_, center_of_mass());
}

void Body::join(Dynamics& dynamics, const btTransform& object_pose) {
    leave();
    parts_.clear();
    for (Fixture* fixture : claimed_) {
        // Contacts carry this index, and `part()` takes it.
        fixture->shape()->setUserIndex(static_cast<int>(parts_.size()));
        parts_.push_back({fixture->shared_from_this(), fixture->revision(), object_pose.inverseTimes(fixture->pose())});
    }
    // First the center, because the inertia and the assembled shape are both laid out around it.
    center_ = center_of_mass();
    if (dynamic()) measure_inertia();

    // Without mass or inertia nothing can push it. A dynamic body is given its own in each step.
    auto bullet = std::make_unique<btRigidBody>(0, nullptr, &assemble_shape());
    const int kind = dynamic()   ? btCollisionObject::CF_DYNAMIC_OBJECT
                     : rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT
                                 : btCollisionObject::CF_STATIC_OBJECT;
    // Set before `add`, which picks the collision filter by these flags. Without the material
    // callback, contacts would miss their colliders' friction, bounce and part indices.
    bullet->setCollisionFlags(kind | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Otherwise adding it to the world would overwrite its gravity, which `drive_dynamic` sets.
    bullet->setFlags(BT_DISABLE_WORLD_GRAVITY);
    bullet->setUserPointer(this);
    bullet->setCenterOfMassTransform(object_pose * shift(center_));
    dynamics.add(*bullet);
    // Kept only after `add`, which may throw: `leave` then has no body to remove that never
    // joined.
    bullet_ = std::move(bullet);
    dynamics_ = &dynamics;
}

void Body::leave() {
    // The world lets go of the body first, then the body goes, and last the shape that it points
    // to.
    if (bullet_) dynamics_->remove(*bullet_);
    bullet_.reset();
    assembly_.reset();
}

btVector3 Body::center_of_mass() const {
    if (rigidbody && rigidbody->center_of_mass) return to_bullet(*rigidbody->center_of_mass * object->world_scale());

    btVector3 moment(0, 0, 0);
    float total = 0;
    for (const Part& part : parts_) {
        const Lump lump(*part.fixture->shape(), part.pose);
        // Weighted by volume: a box of volume 1 at x = 0 and one of volume 3 at x = 4 balance at x
        // = 3.
        moment += lump.center * lump.volume();
        total += lump.volume();
    }
    // Without any volume this is zero, the object's origin.
    return total > 0 ? moment / total : moment;
}

btCollisionShape& Body::assemble_shape() {
    // A single part that lies unturned on the center needs no compound, and `assembly_` stays
    // empty.
    if (parts_.size() == 1 && alike(parts_[0].pose, shift(center_))) return *parts_[0].fixture->shape();
    if (parts_.empty()) return *(assembly_ = std::make_unique<btEmptyShape>());

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts_.size()));
    for (const Part& part : parts_) compound->addChildShape(shift(-center_) * part.pose, part.fixture->shape());
    return *(assembly_ = std::move(compound));
}

/// About the body's own axes, which are taken for the principal ones so that each can be frozen.
void Body::measure_inertia() {
    btVector3 sum(0, 0, 0);
    float total = 0;
    for (const Part& part : parts_) {
        const Lump lump(*part.fixture->shape(), part.pose);
        btVector3 own;
        part.fixture->shape()->calculateLocalInertia(1, own);
        const btVector3 arm = lump.center - center_;
        for (int axis = 0; axis < 3; ++axis) {
            const btVector3& row = part.pose.getBasis()[axis];
            // The squared row turns the part's own inertia into the body's axes, and the rest is
            // the parallel axis theorem: an arm of (3, 4, 0) adds 16 about x, 9 about y and 25
            // about z.
            sum[axis] += lump.volume() * ((row * row).dot(own) + arm.length2() - arm[axis] * arm[axis]);
        }
        total += lump.volume();
    }
    unit_inertia_ = total > 0 ? sum / total : btVector3(1, 1, 1);
}

void Body::place(const btTransform& pose) {
    bullet_->setCenterOfMassTransform(pose);
    // For a kinematic body the call above leaves the old pose here, so it has to be set as well.
    bullet_->setInterpolationWorldTransform(pose);
}

void Body::drive_dynamic() {
    Rigidbody& settings = *rigidbody;
    const float mass = settings.mass;
    const btVector3 may_move = free_axes(settings.freeze_position), may_turn = free_axes(settings.freeze_rotation);

    // Bullet reads an inertia of 0 as an infinite one.
    bullet_->setMassProps(mass, unit_inertia_ * may_turn * mass);
    bullet_->updateInertiaTensor();
    bullet_->setLinearFactor(may_move);
    bullet_->setDamping(damping(settings.drag), damping(settings.angular_drag));
    // Given as gravity, the acceleration acts in each substep. It comes after `setMassProps`,
    // because Bullet multiplies it by the mass.
    bullet_->setGravity(finite_or_zero(settings.take_acceleration() + (settings.use_gravity ? gravity : Vec3::zero)));

    btVector3 spin = finite_or_zero(clamp_length(settings.angular_velocity, settings.max_angular_speed));
    if (settings.freeze_rotation != Axes{}) {
        const btMatrix3x3& basis = bullet_->getWorldTransform().getBasis();
        // Into the body's axes, where the frozen ones are cleared, and back. Turned 90 degrees
        // about z with x frozen, a spin of (1, 2, 3) becomes (1, 0, 3).
        spin = basis * (spin * basis * may_turn);
    }
    bullet_->setAngularVelocity(spin);
    // The linear factor only limits what pushes the body, so a velocity set by a script is masked
    // here.
    bullet_->setLinearVelocity(finite_or_zero(settings.velocity) * may_move);
    // A target left from when it was kinematic would otherwise still place it after the substep.
    sweep_target_.reset();
}

void Body::drive_kinematic(const btTransform& target, bool moved) {
    btVector3 velocity(0, 0, 0), spin(0, 0, 0);
    sweep_target_.reset();
    if (moved) {
        const btTransform& start = bullet_->getWorldTransform();
        // Scenery, and moves longer than the limit, jump to the target with no velocity, so they
        // do not strike things at a huge speed.
        if (rigidbody && rigidbody->sweeps &&
            start.getOrigin().distance(target.getOrigin()) <= Rigidbody::longest_sweep) {
            velocity = (target.getOrigin() - start.getOrigin()) / Clock::fixed_step;
            // By the sine of half the angle, which unlike the cosine tells small turns apart.
            btQuaternion turn = target.getRotation() * start.getRotation().inverse();
            // Both signs mean the same rotation, and a positive w takes the short way: 270 degrees
            // become 90 the other way.
            if (turn.w() < 0) turn = -turn;
            const btVector3 axis(turn.x(), turn.y(), turn.z());
            const float sine = axis.length();
            // For a quarter turn the sine and w are both about 0.707, which gives an angle of
            // 1.571. No turn has a sine of 0, by which it must not divide.
            if (sine > 0) spin = axis * (2 * std::atan2(sine, turn.w()) / sine / Clock::fixed_step);
            sweep_target_ = target;
        } else {
            place(target);
        }
    }
    bullet_->setLinearVelocity(velocity);
    bullet_->setAngularVelocity(spin);
}

void Body::after_substep(int substeps_done) {
    if (sweep_target_) {
        btTransform next = *sweep_target_;
        // The last substep lands on the target itself, so rounding does not add up.
        if (substeps_done < Dynamics::substeps) bullet_->predictIntegratedTransform(Dynamics::substep, next);
        place(next);
    } else if (dynamic()) {
        const Vec3 spin = from_bullet(bullet_->getAngularVelocity());
        // Contacts may have spun it faster during the substep than `drive_dynamic` allowed.
        bullet_->setAngularVelocity(to_bullet(clamp_length(spin, rigidbody->max_angular_speed)));
    }
}

void Body::write_scene() {
    if (!dynamic()) {
        // Needs a rigidbody, so it is not for scenery. What was set or gathered meanwhile is
        // dropped, and does not act later when the body turns dynamic.
        rigidbody->velocity = rigidbody->angular_velocity = {};
        rigidbody->take_acceleration();
        return;
    }
    const btTransform pose = bullet_->getWorldTransform() * shift(-center_);
    object->set_pose(from_bullet(pose.getOrigin()), from_bullet(pose.getRotation()));
    rigidbody->velocity = from_bullet(bullet_->getLinearVelocity());
    rigidbody->angular_velocity = from_bullet(bullet_->getAngularVelocity());
    // Reads the pose back from the object, so that any rounding in `set_pose` is not taken for a
    // move in the next step.
    note_pose();
}

void Body::note_pose() {
    seen_position_ = object->position();
    seen_rotation_ = object->rotation();
}

}  // namespace engine::physics
