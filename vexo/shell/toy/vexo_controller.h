#pragma once

#include "engine/base/curve.h"
#include "engine/scene/component.h"
#include "vexo/shell/toy/quaternion_interpolation.h"

namespace nubo {
class MagnetTracker;
}

namespace vexo {

/// The board's volume, in the tracker's units. x runs from left to right, z from down to up, y is the height.
struct BoardBounds {
    float leftBound = 0, rightBound = 0, downBound = 0, upBound = 0, topBound = 0;

    /// A point on a bound is outside.
    bool contains(engine::Vec3 point) const;
    static void describe(engine::Describe<BoardBounds>& type);
};

enum class Interpolation_Factor_Type { FIXED, Y_POS_CURVE, DELTA_POS_CURVE };

/// Smooths the pose of the `MagnetTracker` on its object, and tells when the toy leaves the board.
///
///     VexoController: {bounds: {leftBound: -17, rightBound: 17, downBound: -17, upBound: 17, topBound: 13}}
class VexoController : public engine::Component {
public:
    static constexpr engine::Quat no_rotation_yet{0, 0, 0, 0};

    bool transformLocally = false;  ///< Use the object's local pose instead of the one in the world.
    bool invertedMagnet = false;
    bool useSlerp = false;                       ///< Ease towards the measured pose instead of jumping to it.
    bool interpolate_only_if_new_sample = true;  ///< Needs a buffering tracker, or the easing never steps.
    /// Where `quat_zero_z_on_y` is applied: to a new target, to the measured rotation, to the result.
    bool zero_z_on_y_after_threshold = false, zero_z_on_y_mag_rot = false, zero_z_on_y_final_rot = false;
    Quaternion_Interpolation_Method quat_interpolation_method = Quaternion_Interpolation_Method::NONE;

    /// Movements below the minimum are noise. Each is a function of the toy's height; rotations are in degrees.
    engine::Curve position_threshold_min_by_y, rotation_threshold_min_by_y, rotation_threshold_max_by_y;
    bool enforce_threshold_max = false;              ///< Undo a step that turns further than the maximum.
    bool enforce_threshold_max_as_0_interp = false;  ///< A measured jump beyond the maximum is not followed.
    bool enforce_threshold_max_as_1_interp = false;  ///< It is followed at once. Wins over the previous one.

    BoardBounds bounds;  ///< The default holds nothing.
    engine::Event<> on_bounds_outside, on_bounds_inside;

    bool update_in_Update = true, update_in_FixedUpdate = true;

    /// How far each step goes towards the target: fixed, by height, or by speed.
    float interpolation_parameter_rot = 1, interpolation_parameter_pos = 1;
    engine::Curve ypos_interpolation_parameter_pos_curve, ypos_interpolation_parameter_rot_curve;
    engine::Curve vel_interpolation_parameter_pos_curve, ang_vel_interpolation_parameter_rot_curve;
    Interpolation_Factor_Type rot_interpolation_factor_type = Interpolation_Factor_Type::FIXED;
    Interpolation_Factor_Type pos_interpolation_factor_type = Interpolation_Factor_Type::FIXED;

    engine::Vec3 position_multiplier = engine::Vec3::one;
    bool use_obj_position = true, use_obj_rotation = true;  ///< Start each step from the object's pose.
    bool apply_rotation = true, apply_position = true;      ///< Move the object.

    // Written by the controller.
    engine::Vec3 _magnetTracker_Position;                    ///< As measured, and multiplied.
    engine::Quat _magnetTracker_Rotation = no_rotation_yet;  ///< As measured, and inverted.
    float sensors_delta_time = 0;                            ///< Seconds between samples.
    engine::Quat tracked_rotation = no_rotation_yet;
    engine::Vec3 tracked_position;

    static void describe(engine::Describe<VexoController>& type);

    float position_threshold() const;
    float rotation_threshold_min() const;
    float rotation_threshold_max() const;
    /// Degrees from the start of the last easing step to its target.
    float delta_angle() const { return delta_angle_; }
    float eval_interpolation_parameter_rot() const;
    float eval_interpolation_parameter_pos() const;
    /// Units, and degrees, a second since the previous update.
    float inst_vel() const;
    float inst_ang_vel() const;

protected:
    /// Jumps to the measured pose once it is past the thresholds.
    virtual void Orient();
    /// Ends every update, tracking or not.
    virtual void ControllerUpdate() {}

private:
    void on_start() override;
    void fixed_update() override;
    void update() override;

    void follow_tracker();
    void follow_toy_on_board();
    void UpdateValue(float rotation_factor, float position_factor);
    /// Gives the factor to use, which a large jump overrides.
    float retarget_rotation(engine::Quat start, float factor);
    engine::Vec3 start_position() const;
    engine::Quat start_rotation() const;
    void apply_tracked_pose();

    engine::Ref<nubo::MagnetTracker> _magnetTracker;
    engine::Vec3 prev_magnet_tracker_position, targetPos;
    engine::Quat prev_magnet_tracker_rotation = no_rotation_yet, targetRot = no_rotation_yet;
    bool sample_is_new = false;
    bool toyIsInside = true;
    float delta_angle_ = 0;
};

}  // namespace vexo
