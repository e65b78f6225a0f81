/*
 * Moves an object after the magnet tracker's measured pose, either in jumps past a threshold or in
 * eased steps. Each enabled update callback runs `follow_tracker`, which checks the board's
 * bounds, raises an event when the toy crosses them, and handles the pose only inside. The easing
 * keeps a target of its own, apart from the measured and the shown pose, so that noise does not
 * move it. The order within an update matters: the speeds need the previous raw pose, which is
 * replaced only after the current one is used.
 */
#include "vexo/shell/toy/vexo_controller.h"

#include "engine/scene/describe.h"
#include "sdk/components/magnet_tracker.h"

namespace vexo {

using engine::Quat;
using engine::Vec3;

// Height has only an upper limit, so a point below the board still counts as inside.
bool BoardBounds::contains(Vec3 point) const {
    return point.x > leftBound && point.x < rightBound && point.z > downBound && point.z < upBound &&
           point.y < topBound;
}

void BoardBounds::describe(engine::Describe<BoardBounds>& type) {
    type.field("leftBound", &BoardBounds::leftBound).in("cm");
    type.field("rightBound", &BoardBounds::rightBound).in("cm");
    type.field("downBound", &BoardBounds::downBound).in("cm");
    type.field("upBound", &BoardBounds::upBound).in("cm");
    type.field("topBound", &BoardBounds::topBound).in("cm");
}

// The strings are the keys used in data, as in the example at the class, so renaming one cuts off
// existing settings.
void VexoController::describe(engine::Describe<VexoController>& type) {
    type.field("transformLocally", &VexoController::transformLocally);
    type.field("invertedMagnet", &VexoController::invertedMagnet);
    type.field("useSlerp", &VexoController::useSlerp);
    type.field("interpolate_only_if_new_sample", &VexoController::interpolate_only_if_new_sample);
    type.field("zero_z_on_y_after_threshold", &VexoController::zero_z_on_y_after_threshold);
    type.field("zero_z_on_y_mag_rot", &VexoController::zero_z_on_y_mag_rot);
    type.field("zero_z_on_y_final_rot", &VexoController::zero_z_on_y_final_rot);
    type.field("quat_interpolation_method", &VexoController::quat_interpolation_method);
    type.field("position_threshold_min_by_y", &VexoController::position_threshold_min_by_y);
    type.field("rotation_threshold_min_by_y", &VexoController::rotation_threshold_min_by_y);
    type.field("rotation_threshold_max_by_y", &VexoController::rotation_threshold_max_by_y);
    type.field("enforce_threshold_max", &VexoController::enforce_threshold_max);
    type.field("enforce_threshold_max_as_0_interp", &VexoController::enforce_threshold_max_as_0_interp);
    type.field("enforce_threshold_max_as_1_interp", &VexoController::enforce_threshold_max_as_1_interp);
    type.field("bounds", &VexoController::bounds);
    type.field("on_bounds_outside", &VexoController::on_bounds_outside);
    type.field("on_bounds_inside", &VexoController::on_bounds_inside);
    type.field("update_in_Update", &VexoController::update_in_Update);
    type.field("update_in_FixedUpdate", &VexoController::update_in_FixedUpdate);
    // The range is declared for the fixed factors only; what a curve returns is used as it is.
    type.field("interpolation_parameter_rot", &VexoController::interpolation_parameter_rot).range(0, 1);
    type.field("interpolation_parameter_pos", &VexoController::interpolation_parameter_pos).range(0, 1);
    type.field("ypos_interpolation_parameter_pos_curve", &VexoController::ypos_interpolation_parameter_pos_curve);
    type.field("ypos_interpolation_parameter_rot_curve", &VexoController::ypos_interpolation_parameter_rot_curve);
    type.field("vel_interpolation_parameter_pos_curve", &VexoController::vel_interpolation_parameter_pos_curve);
    type.field("ang_vel_interpolation_parameter_rot_curve", &VexoController::ang_vel_interpolation_parameter_rot_curve);
    type.field("rot_interpolation_factor_type", &VexoController::rot_interpolation_factor_type);
    type.field("pos_interpolation_factor_type", &VexoController::pos_interpolation_factor_type);
    type.field("position_multiplier", &VexoController::position_multiplier);
    type.field("use_obj_position", &VexoController::use_obj_position);
    type.field("use_obj_rotation", &VexoController::use_obj_rotation);
    type.field("apply_rotation", &VexoController::apply_rotation);
    type.field("apply_position", &VexoController::apply_position);
    type.field("tracked_position", &VexoController::tracked_position).in("cm");
    type.field("tracked_rotation", &VexoController::tracked_rotation);
    type.property("delta_angle", &VexoController::delta_angle);
    type.property("toyIsInside", &VexoController::toyIsInside);
}
ENGINE_TYPE(VexoController);

// The three thresholds take the height from the raw position, before `position_multiplier`, so the
// curves are drawn in the tracker's units.
float VexoController::position_threshold() const {
    return position_threshold_min_by_y.evaluate(_magnetTracker->Position().y);
}

float VexoController::rotation_threshold_min() const {
    return rotation_threshold_min_by_y.evaluate(_magnetTracker->Position().y);
}

float VexoController::rotation_threshold_max() const {
    return rotation_threshold_max_by_y.evaluate(_magnetTracker->Position().y);
}

float VexoController::eval_interpolation_parameter_rot() const {
    using enum Interpolation_Factor_Type;
    switch (rot_interpolation_factor_type) {
    case FIXED: return interpolation_parameter_rot;
    case Y_POS_CURVE: return ypos_interpolation_parameter_rot_curve.evaluate(_magnetTracker->Position().y);
    case DELTA_POS_CURVE: return ang_vel_interpolation_parameter_rot_curve.evaluate(inst_ang_vel());
    }
    // A factor of 0 makes no step, for a type that is none of the above.
    return 0;
}

float VexoController::eval_interpolation_parameter_pos() const {
    using enum Interpolation_Factor_Type;
    switch (pos_interpolation_factor_type) {
    case FIXED: return interpolation_parameter_pos;
    case Y_POS_CURVE: return ypos_interpolation_parameter_pos_curve.evaluate(_magnetTracker->Position().y);
    case DELTA_POS_CURVE: return vel_interpolation_parameter_pos_curve.evaluate(inst_vel());
    }
    return 0;
}

// At a localization frequency of 50 the interval is 0.02 seconds, so a move of 0.1 units since the
// previous pose gives 5 units a second.
float VexoController::inst_vel() const {
    return distance(_magnetTracker->Position(), prev_magnet_tracker_position) / sensors_delta_time;
}

float VexoController::inst_ang_vel() const {
    return angle_between(_magnetTracker_Rotation, prev_magnet_tracker_rotation) / sensors_delta_time;
}

void VexoController::on_start() {
    // The tracker has to be on the same object. Its frequency is read only here, so a later change
    // does not reach the speeds.
    _magnetTracker = object().get<nubo::MagnetTracker>();
    sensors_delta_time = 1.0f / static_cast<float>(_magnetTracker->LocalizationFrequency);
}

// Both callbacks are on by default, and each run asks the tracker for its next sample.
void VexoController::fixed_update() {
    if (update_in_FixedUpdate) follow_tracker();
}

void VexoController::update() {
    if (update_in_Update) follow_tracker();
}

void VexoController::follow_tracker() {
    if (_magnetTracker->IsTracking()) {
        const auto remember_raw_pose = [this] {
            prev_magnet_tracker_rotation = _magnetTracker->Rotation();
            prev_magnet_tracker_position = _magnetTracker->Position();
        };
        // All zeros cannot be a rotation, so it marks the first tracked update. Starting from the
        // current pose keeps the first speed from being measured from the origin.
        if (prev_magnet_tracker_rotation == no_rotation_yet) remember_raw_pose();

        const bool inside = bounds.contains(_magnetTracker->Position());
        // The flag is already updated when the handlers run, and they are called only on a change.
        // It starts as true, so a toy first seen inside raises nothing, while one first seen
        // outside raises `on_bounds_outside`.
        if (std::exchange(toyIsInside, inside) != inside) (inside ? on_bounds_inside : on_bounds_outside)();
        if (inside) follow_toy_on_board();

        // Has to come before the request for the next sample. Afterwards the tracker could already
        // hold the next pose, and the speeds would come out as 0.
        remember_raw_pose();
        // The answer is for the next update, as this one has already handled its pose.
        sample_is_new = _magnetTracker->NextBufferedLocalization();
    }
    ControllerUpdate();
}

void VexoController::follow_toy_on_board() {
    _magnetTracker_Position = _magnetTracker->Position() * position_multiplier;
    _magnetTracker_Rotation = _magnetTracker->Rotation();
    // Half turns about x and y combine into a half turn about z.
    if (invertedMagnet) _magnetTracker_Rotation *= Quat::from_euler(180, 180, 0);

    if (!useSlerp) {
        // Jumping is idempotent for an unchanged pose, so it needs no new sample. Easing is not:
        // with a factor of 0.5, a second step on the same sample would cover 75% of the way.
        Orient();
    } else if (sample_is_new || !interpolate_only_if_new_sample) {
        UpdateValue(eval_interpolation_parameter_rot(), eval_interpolation_parameter_pos());
    }
}

void VexoController::Orient() {
    // Measured from where the step starts, and position and rotation pass their thresholds
    // separately. A difference equal to the threshold is still ignored.
    if (distance(start_position(), _magnetTracker_Position) > position_threshold()) {
        tracked_position = _magnetTracker_Position;
    }
    if (angle_between(start_rotation(), _magnetTracker_Rotation) > rotation_threshold_min()) {
        tracked_rotation = _magnetTracker_Rotation;
    }
    apply_tracked_pose();
}

void VexoController::UpdateValue(float rotation_factor, float position_factor) {
    // The threshold is taken from the target, not from the object, so easing goes on while the
    // magnet rests. With a threshold of 0.2 and a target x of 5, a measured 5.1 changes nothing,
    // but 5.3 becomes the target; from 4 with a factor of 0.5 the step ends at 4.65.
    if (distance(targetPos, _magnetTracker_Position) > position_threshold()) targetPos = _magnetTracker_Position;
    tracked_position = lerp(start_position(), targetPos, position_factor);

    const Quat start = start_rotation();
    // Must run before the interpolation, since it updates `targetRot` as well as the factor.
    rotation_factor = retarget_rotation(start, rotation_factor);
    delta_angle_ = angle_between(start, targetRot);
    // A method value that names nothing keeps the last rotation. With `NONE` the factor has no
    // effect.
    tracked_rotation =
        interpolate(quat_interpolation_method, start, targetRot, rotation_factor).value_or(tracked_rotation);
    // Checks the step actually made, whereas `retarget_rotation` checks the measured jump. The
    // target stays, so later steps still aim at it.
    if (enforce_threshold_max && angle_between(start, tracked_rotation) > rotation_threshold_max()) {
        tracked_rotation = start;
        engine::log_info("reset -> da = 0");
    }
    if (zero_z_on_y_final_rot) tracked_rotation = quat_zero_z_on_y(tracked_rotation);
    apply_tracked_pose();
}

float VexoController::retarget_rotation(Quat start, float factor) {
    // Folding here lets the thresholds see the folded rotation; folding at the end of the block
    // affects the target alone.
    const Quat measured = zero_z_on_y_mag_rot ? quat_zero_z_on_y(_magnetTracker_Rotation) : _magnetTracker_Rotation;
    if (angle_between(targetRot, measured) > rotation_threshold_min()) {
        // With a minimum of 1 and a maximum of 30, a measured jump of 50 degrees sets the factor
        // to 1 or 0, or leaves it if neither flag is set. The target moves in each case, so the
        // override holds only for a step that changes the target.
        if (const float jump = angle_between(start, measured); jump > rotation_threshold_max()) {
            if (enforce_threshold_max_as_1_interp) {
                factor = 1;
            } else if (enforce_threshold_max_as_0_interp) {
                factor = 0;
                engine::log_info("enforcing {} to 0", jump);
            }
        }
        targetRot = zero_z_on_y_after_threshold ? quat_zero_z_on_y(measured) : measured;
    }
    return factor;
}

// Without `use_obj_position` the easing continues from its own last result, even if something else
// has moved the object.
Vec3 VexoController::start_position() const {
    if (!use_obj_position) return tracked_position;
    return transformLocally ? object().local_position() : object().position();
}

Quat VexoController::start_rotation() const {
    if (!use_obj_rotation) return tracked_rotation;
    return transformLocally ? object().local_rotation() : object().rotation();
}

// Writes in the same space that the start pose is read from. The tracked values are computed even
// if they are not applied, so they can be read without moving the object.
void VexoController::apply_tracked_pose() {
    if (transformLocally) {
        if (apply_position) object().set_local_position(tracked_position);
        if (apply_rotation) object().set_local_rotation(tracked_rotation);
    } else {
        if (apply_position) object().set_position(tracked_position);
        if (apply_rotation) object().set_rotation(tracked_rotation);
    }
}

}  // namespace vexo
