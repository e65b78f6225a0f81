#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {

/// A choice among the three axes. In data: their letters, such as `xz`, or `none`.
struct Axes {
    bool x = false, y = false, z = false;

    static Axes from_data(const Value& data);

    constexpr bool& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr bool operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr bool operator==(const Axes&) const = default;
};

/// Hands its object's pose over to physics. Its shape is every collider on the object and below it, down to the next
/// body. Any field may be changed at any time and holds from the next step on, as does a pose set on the object.
///
///     Rigidbody: {mass: 2, angular_drag: 0.5, freeze_position: z, freeze_rotation: xy}
class Rigidbody final : public Component {
public:
    float mass = 1;
    /// Moved by scripts and animations alone: it pushes and is never pushed, and its velocities read zero.
    bool kinematic = false;
    /// A kinematic body that was moved travels to its new pose during the next step, and carries what rides on it.
    /// Without this, or when it was moved further than `longest_sweep`, it jumps there.
    bool sweeps = true;
    bool use_gravity = true;
    float drag = 0, angular_drag = 0.05f;  ///< Speed falls by a factor of e in 1 / drag seconds.
    Axes freeze_position;                  ///< The world's axes.
    Axes freeze_rotation;                  ///< The body's own axes.
    std::optional<Vec3> center_of_mass;    ///< In the object's space. Without it, the middle of the colliders.
    float max_angular_speed = 50;          ///< Radians a second.

    Vec3 velocity;          ///< Of the centre of mass, in the world.
    Vec3 angular_velocity;  ///< Radians a second, in the world.

    static constexpr float longest_sweep = 2;

    static void describe(Describe<Rigidbody>& type);

    /// Acts throughout the next step, whatever the mass.
    void add_acceleration(Vec3 acceleration) { acceleration_ += acceleration; }
    /// All that was added since the last call.
    Vec3 take_acceleration() { return std::exchange(acceleration_, {}); }

    Vec3 world_center_of_mass() const;

private:
    void on_enable() override;
    void on_disable() override;

    Vec3 acceleration_;
};

}  // namespace engine
