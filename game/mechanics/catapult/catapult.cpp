/*
 * Turns the pose of a tracked toy into the pose and arm angle of a catapult, and a quick release
 * of that arm into a shot. In the fixed step, follow_toy places the catapult and yields the arm's
 * angle, which goes into a ring buffer; the projectile's status then decides whether to wait for a
 * rock, or to aim and watch for a swing. Aiming uses the buffer's average, which steadies a shaky
 * hand, while the swing is judged on raw angles from step to step. A fast swing freezes the
 * trajectory, and the rock leaves when the arm reaches its end.
 */
#include "game/mechanics/catapult/catapult.h"

#include <algorithm>
#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/flow/audio/samples_sound.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/state/game_manager.h"
#include "game/mechanics/helpers/force_world_position.h"
#include "game/mechanics/projectiles/ball_rock_manager.h"
#include "game/tutorials/tutorial_manager.h"
#include "morlinx/core/maths/math.h"
#include "vexo/shell/toy/vexo_controller.h"

namespace game {
namespace {

using engine::Clock;
using engine::Vec3;

constexpr float level_arm_pitch = 90;     ///< The toy's pitch at which the arm's angle is 0.
constexpr float overshoot_share = 0.05f;  ///< Of the arm's range, by which a standing toy may read below the minimum.
// A share of the full load, from 0 to 1, above which the arm counts as pulled.
constexpr float creaking_load = 0.05f;

bool in_first_lesson() { return TutorialManager::CurrentPhase() == TutorialPhase::LEVEL_0; }

}  // namespace

void Catapult::describe(engine::Describe<Catapult>& type) {
    type.field("trajectory_length", &Catapult::trajectory_length).in("cm").at_least(0);
    type.field("trajectory_points_per_length", &Catapult::trajectory_points_per_length).in("/cm").above(0);
    type.field("angle_curve", &Catapult::angle_curve);
    type.field("angle_curve_multiplier", &Catapult::angle_curve_multiplier).in("°").range(0, 90);
    type.field("velocity_curve", &Catapult::velocity_curve);
    type.field("velocity_curve_multiplier", &Catapult::velocity_curve_multiplier).in("cm/s").at_least(0);
    type.field("velocity_curve_offset_v", &Catapult::velocity_curve_offset_v).in("cm/s").at_least(0);
    type.field("hit_radius", &Catapult::hit_radius).in("cm").at_least(0);
    type.field("radius_is_local", &Catapult::radius_is_local);

    // Above 0 because the average divides by it; it also sets the size of the ring buffer.
    type.field("seconds_angles_buffer", &Catapult::seconds_angles_buffer).in("s").above(0).at_most(10);
    type.field("loading_seconds", &Catapult::loading_seconds).in("s").range(0, 60);
    type.field("angular_velocity_trigger_deg", &Catapult::angular_velocity_trigger_deg).in("°/s").at_least(0);
    type.field("end_epsilon_angle", &Catapult::end_epsilon_angle).in("°").range(0, 90);
    type.field("ANGLE_CONST", &Catapult::ANGLE_CONST).in("°").range(0, 90);
    type.field("trajectory_angle_tolerance", &Catapult::trajectory_angle_tolerance).in("°").range(0, 90);
    type.field("arm_min_deg", &Catapult::arm_min_deg).in("°").range(-180, 180);
    type.field("arm_max_deg", &Catapult::arm_max_deg).in("°").range(-180, 180);
    type.field("invert_angle_percentage", &Catapult::invert_angle_percentage);
    type.field("settled_pull_deg", &Catapult::settled_pull_deg).in("°").at_least(0);

    type.field("max_h", &Catapult::max_h).in("cm");
    type.field("force_fix_eulers", &Catapult::force_fix_eulers);
    type.field("z_epsilon", &Catapult::z_epsilon).in("°").at_least(0);
    type.field("z_max", &Catapult::z_max).in("°").at_least(0);
    type.field("eulers_z_radius", &Catapult::eulers_z_radius).in("°").range(0, 180);
    type.field("force_y_if_grounded", &Catapult::force_y_if_grounded);
    type.field("grounded_local_y", &Catapult::grounded_local_y).in("cm");
    type.field("deground_timer_secs", &Catapult::deground_timer_secs).in("s").at_least(0);
    type.field("deground_interpolation_curve", &Catapult::deground_interpolation_curve);

    type.field("slider", &Catapult::slider);
    type.field("world_root", &Catapult::world_root);
    type.field("trajectory_line_renderer", &Catapult::trajectory_line_renderer);
    type.field("hit_sphere", &Catapult::hit_sphere);
    type.field("catapult_base_go", &Catapult::catapult_base_go);
    type.field("catapult_arm_base_joint_go", &Catapult::catapult_arm_base_joint_go);
    type.field("detach_ballrock_point_go", &Catapult::detach_ballrock_point_go);
    type.field("placeholder_ballrock_point_go", &Catapult::placeholder_ballrock_point_go);
    type.field("arm_load_sound", &Catapult::arm_load_sound);
    type.field("launch_sound", &Catapult::launch_sound);

    type.property("ArmAngle", &Catapult::ArmAngle);
    type.property("grounding_status", &Catapult::grounding_status);
    type.property("projectile_status", &Catapult::projectile_status);
    type.property("trajectory", &Catapult::trajectory);
    type.property("trajectory_at_trigger_time", &Catapult::trajectory_at_trigger_time);
    type.method("LoadBallRock", &Catapult::LoadBallRock);
    type.method("UnloadBallRock", &Catapult::UnloadBallRock);
    type.method("ShowTrajectory", &Catapult::ShowTrajectory);
}
ENGINE_TYPE(Catapult);

void Catapult::on_create() {
    instance = this;
    ball_rock_manager = engine::find_component<Ball_Rock_Manager>();
    vexo_controller = object().get<vexo::VexoController>();
    if (const auto menu = Levels_Menu::instance; menu && menu->genericGamePopup) {
        vexo_controller->on_bounds_outside.add(*menu, &Levels_Menu::OnOutBoundOutside);
        vexo_controller->on_bounds_inside.add(*menu, &Levels_Menu::OnOutBoundInside);
    }
    // The material must be fetched before the first SetSliderValue, which writes to it.
    slider_material_ = slider->get<engine::Renderer>()->material();
    SetSliderValue(0);
}

// The placeholder serves as a template: its local pose is kept for the rocks to come, then it is
// hidden.
void Catapult::on_start() {
    ball_rock_loaded_position = placeholder_ballrock_point_go->local_position();
    ball_rock_loaded_rotation = placeholder_ballrock_point_go->local_rotation();
    ball_rock_loaded_scale = placeholder_ballrock_point_go->local_scale();
    placeholder_ballrock_point_go->set_active(false);

    // Content cannot give an empty window, but a value set from code still averages over a second.
    if (seconds_angles_buffer <= 0) seconds_angles_buffer = 1;
    // Rounded up, so that a part of a frame still gets its slot: at a rate of 60, a window of 0.51
    // s is 30.6 frames and takes 31 slots.
    angles_buffer = RingBuffer<Angle_Stamp>(static_cast<int>(std::ceil(seconds_angles_buffer * MAX_FRAME_RATE)));
    init_trajectory(trajectory = {});
    init_trajectory(trajectory_at_trigger_time = {});

    // Sets the status to NOT_LOADED first, since LoadBallRock does nothing when it reads LOADED.
    UnloadBallRock();
    if (GameManager::activeState == GameState::IN_GAME) FirstLoading();
}

// Takes a rock from the pool and hangs it where the placeholder hangs, so that it moves with the
// same parent. The pose is set after the parent because it is local to it. A second call while
// LOADED returns at once, or it would take another rock and lose hold of the first.
void Catapult::LoadBallRock() {
    if (projectile_status_ == Projectile_Status::LOADED) return;
    currentBallRock = ball_rock_manager->get_one();
    ball_rock_loaded_go = currentBallRock->object();
    ball_rock_loaded_go->set_parent(placeholder_ballrock_point_go->parent(), engine::Keep::local_pose);
    ball_rock_loaded_go->set_local_position(ball_rock_loaded_position);
    ball_rock_loaded_go->set_local_rotation(ball_rock_loaded_rotation);
    ball_rock_loaded_go->set_local_scale(ball_rock_loaded_scale);
    ball_rock_loaded_go->set_active(true);
    currentBallRock->set_free(false);
    projectile_status_ = Projectile_Status::LOADED;
}

// fire leaves currentBallRock set, so a call during LOADING also brings back the rock that was
// just shot. With no rock held, only the status changes and the marker stays as it is.
void Catapult::UnloadBallRock() {
    projectile_status_ = Projectile_Status::NOT_LOADED;
    if (!currentBallRock) return;
    ball_rock_manager->put_back_in_pool(*std::exchange(currentBallRock, {}));
    hit_sphere->object().set_active(false);
}

void Catapult::FirstLoading() {
    if (!in_first_lesson()) LoadBallRock();
}

// fixed_update polls this timer and calls LoadBallRock once no time remains.
void Catapult::start_loading() {
    projectile_status_ = Projectile_Status::LOADING;
    loading_timer.Reset(loading_seconds);
}

void Catapult::ShowTrajectory(bool show) { trajectory_line_renderer->object().set_active(show); }

// The texture's tiling follows the scale, so the bar's pattern is cut off rather than squeezed: at
// 0.5 the bar has half its width and shows half the texture.
void Catapult::SetSliderValue(float v) {
    slider->set_local_scale({v, 1, 1});
    slider_material_->set_vector("_MainTex_ST", {v, 1, 0, 0});
}

void Catapult::fixed_update() {
    if (GameManager::activeState == GameState::PAUSE) return;
    onCatapultMoving(object());

    const float angle = follow_toy();
    // Read before the insert, or it would be this step's own angle. The -1 stays when the buffer
    // is empty, and the check for two stamps below keeps it out of watch_swing.
    Angle_Stamp previous{.angle_deg = -1};
    angles_buffer.peek_head(previous);
    angles_buffer.insert({Clock::delta(), angle});
    // The toy is still followed and its angles recorded, but nothing is loaded, aimed or fired.
    if (GameManager::activeState == GameState::TRANSFORMATION) return;

    if (projectile_status_ == Projectile_Status::NOT_LOADED) {
        if (grounded() && in_first_lesson()) show_load(compute_avg_angle_deg());
    } else if (projectile_status_ == Projectile_Status::LOADING) {
        if (loading_timer.RemainingTime() <= 0) {
            LoadBallRock();
            loading_timer.active = false;
        }
    } else if (grounded()) {
        const float average = compute_avg_angle_deg();
        show_load(average);
        // This return also skips the last line of the method, which would switch the path's line
        // back on just after arm_is_slack switched it off.
        if (!trajectory_checking && arm_is_slack(average)) return;
        if (angles_buffer.present_count() >= 2) watch_swing(previous.angle_deg, angle, average);
        // Checked after watch_swing, which may have frozen the shot or fired it; a new aim here
        // would overwrite the trajectory that is to be shown.
        if (projectile_status_ == Projectile_Status::LOADED && !launch_triggered) {
            compute_trajectory(average);
            mustShowTrajectory = true;
        }
    }
    // While a rock loads, the line shows the last shot even if the toy is lifted.
    trajectory_line_renderer->set_enabled(projectile_status_ == Projectile_Status::LOADING || grounded());
}

// Several fixed steps may fall within one frame; the flag makes them share one redraw.
void Catapult::update() {
    if (std::exchange(mustShowTrajectory, false)) update_trajectory_graphics();
}

// With force_fix_eulers, a roll between z_epsilon and z_max is taken as a flipped reading: the
// pitch is mirrored about 90 and capped there, and near a roll of 180 the yaw is turned back by
// half a turn. If the limits admit a roll of 180, (100, 200, 180) becomes (80, 20, 0). Roll is
// dropped in either case.
Vec3 Catapult::toy_angles() const {
    Vec3 angles = vexo_controller->tracked_rotation.euler();
    if (!force_fix_eulers) return angles;
    if (z_epsilon < angles.z && angles.z <= z_max) {
        angles.x = std::min(180 - angles.x, level_arm_pitch);
        if (zun::Math::are_near(angles.z, 180, eulers_z_radius)) angles.y -= 180;
    }
    angles.z = 0;
    return angles;
}

/// Above the board, which is the parent's space.
float Catapult::height_of(const engine::Object& part) const {
    const ObjectRef board = object().parent();
    return (board ? board->point_to_local(part.position()) : part.position()).y;
}

// Writes the toy's raw pose first, because stand and hover then correct it in place. Returns the
// arm's angle, which is arm_min_deg whenever the toy does not stand.
float Catapult::follow_toy() {
    const Vec3 angles = toy_angles();
    object().set_local_euler(angles);
    object().set_local_position(vexo_controller->tracked_position);

    engine::Object& pivot = *catapult_arm_base_joint_go;
    const Vec3 pivot_angles = pivot.local_euler();
    const float pull = angles.x - level_arm_pitch;
    // With limits of -60 and 0 the overshoot is 3, so a pitch of 28 gives a pull of -62, which
    // stands and is clamped to -60; a pitch of 26 gives -64 and hovers.
    const bool stands =
        height_of(pivot) <= max_h && pull >= arm_min_deg - (arm_max_deg - arm_min_deg) * overshoot_share;
    if (stands) {
        stand();
    } else {
        hover();
    }

    const float angle = stands ? engine::clamp(pull, arm_min_deg, arm_max_deg) : arm_min_deg;
    pivot.set_local_euler({angle, pivot_angles.y, pivot_angles.z});
    return angle;
}

void Catapult::stand() {
    grounding_status_ = Grounding_Status::GROUNDED;
    if (force_y_if_grounded) {
        // Both heights are in the board's space, so the difference can be added directly: a base
        // at 0.4 that belongs at 0.1 moves by -0.3.
        const float lift = grounded_local_y - height_of(*catapult_base_go);
        object().set_local_position(object().local_position() + Vec3::up * lift);
    }
    // Kept after the lift, so that hover starts its blend from the pose that was shown.
    last_grounded_position = object().local_position();
    last_grounded_rotation = object().local_rotation();
    onArmMoving();
}

// Eases from the last grounded pose to the toy's own, so that lifting it does not make the
// catapult jump. The status still reads grounded on the first step in the air, so the timer
// restarts once per lift; it must be tested before it is changed.
void Catapult::hover() {
    if (grounded()) deground_timer.Reset(deground_timer_secs);
    grounding_status_ = Grounding_Status::NOT_GROUNDED;
    if (!deground_timer.active) return;

    // A duration of 0 counts as finished, which puts the catapult on the toy's pose without
    // dividing by it.
    const float progress = deground_timer.duration > 0 ? deground_timer.ProgressPercentage() : 1;
    if (progress >= 1) deground_timer.active = false;
    const float blend = deground_interpolation_curve.evaluate(engine::clamp01(progress));
    object().set_local_position(lerp(last_grounded_position, object().local_position(), blend));
    object().set_local_rotation(lerp(last_grounded_rotation, object().local_rotation(), blend));
}

// Weights each angle by how long it lasted, from the highest index down, and takes just the part
// of the last stamp that fits. With a window of 0.05 s and stamps of 0.02 s at 10, 20 and 30
// degrees, that is (0.2 + 0.4 + 0.01 * 30) / 0.05 = 18.
float Catapult::compute_avg_angle_deg() const {
    float seconds = 0, sum = 0;
    Angle_Stamp stamp;
    for (int i = angles_buffer.present_count() - 1; angles_buffer.peek_index(i, stamp); --i) {
        if (seconds + stamp.duration_secs > seconds_angles_buffer) {
            return (sum + (seconds_angles_buffer - seconds) * stamp.angle_deg) / seconds_angles_buffer;
        }
        seconds += stamp.duration_secs;
        sum += stamp.duration_secs * stamp.angle_deg;
    }
    // The buffer holds less than a full window, so the mean is over the time it has; at least one
    // stamp with a duration must be there.
    return sum / seconds;
}

// Tells AimLine whether the marker can be believed. During LOADING the path shown is the fired
// one, so it holds while the catapult has not moved since; before that, the pulls within the
// window must agree with their mean.
bool Catapult::aim_settled() const {
    constexpr float still = 1e-3f;  // Units, and the share of a turn's cosine: the toy has not been touched.
    if (projectile_status_ == Projectile_Status::LOADING) {
        const engine::Mat4 now = object().local_to_world();
        for (int column = 0; column < 4; ++column) {
            if (length(now.columns[column] - fired_from_.columns[column]) > still) return false;
        }
        return true;
    }
    // The shot is frozen, so the arm's swing no longer changes it, though it would fail the test
    // below.
    if (launch_triggered) return true;
    if (!grounded()) return false;  // A toy in the air aims at nothing, whatever its arm's last pulls say.
    const float mean = compute_avg_angle_deg();
    float seconds = 0;
    Angle_Stamp stamp;
    for (int i = angles_buffer.present_count() - 1;
         seconds < seconds_angles_buffer && angles_buffer.peek_index(i, stamp); --i) {
        if (std::abs(stamp.angle_deg - mean) > settled_pull_deg) return false;
        seconds += stamp.duration_secs;
    }
    return true;
}

// The end that the arm swings to, which is also where load_fraction gives 0.
bool Catapult::angle_is_at_end(float angle) const {
    return zun::Math::are_near(angle, invert_angle_percentage ? arm_max_deg : arm_min_deg, end_epsilon_angle);
}

// With limits of -60 and 0, an average of -15 gives 45 / 60 = 0.75, or 0.25 when inverted. The
// limits must differ.
float Catapult::load_fraction(float avg_angle_deg) const {
    const float share = (avg_angle_deg - arm_min_deg) / (arm_max_deg - arm_min_deg);
    return invert_angle_percentage ? 1 - share : share;
}

void Catapult::show_load(float avg_angle_deg) {
    const float load = load_fraction(avg_angle_deg);
    // The bar runs slightly behind the load and meets it when full: a load of 0.5 shows 0.45, and
    // 1 shows 1.
    SetSliderValue(1.1f * load - 0.1f);

    // The sound's own switch remembers that it has creaked for this pull.
    const bool pulled = load > creaking_load;
    if (pulled && arm_load_sound->enabled()) arm_load_sound->Play();
    arm_load_sound->set_enabled(!pulled);
}

// Large angles are the slack ones here. With ANGLE_CONST at 80 and a tolerance of 10, a size of 77
// or more hides the path and marker, 70 up to 77 draws the non-valid path, and less lets the
// caller go on to aim. The higher limit must be tested first, as it lies within the lower one.
bool Catapult::arm_is_slack(float avg_angle_deg) {
    const float size = std::abs(avg_angle_deg);
    if (size >= ANGLE_CONST - 0.3f * trajectory_angle_tolerance) {
        trajectory_line_renderer->set_enabled(false);
        hit_sphere->object().set_active(false);
        return true;
    }
    if (size >= ANGLE_CONST - trajectory_angle_tolerance) {
        draw_non_valid_trajectory(avg_angle_deg);
        return true;
    }
    return false;
}

// Needs two steps to fire: one that closes fast enough sets launch_triggered, and a later one that
// finds the arm at its end releases the rock. An arm let down slowly arrives untriggered and
// nothing happens.
void Catapult::watch_swing(float prev, float angle, float avg_angle_deg) {
    if (angle_is_at_end(angle)) {
        if (launch_triggered) fire();
        return;
    }
    if (!angle_is_closing(prev, angle)) return;

    // From 30 to 24 degrees in 0.02 s is 300 degrees a second. Slowing below the limit before the
    // end calls the shot off, and aiming resumes.
    if (std::abs(angle - prev) / Clock::delta() < angular_velocity_trigger_deg) {
        launch_triggered = false;
    } else if (!launch_triggered) {
        launch_triggered = true;
        // Aims by the average, which still carries the pull held before the release; the raw angle
        // is already on its way to the end.
        compute_trajectory(avg_angle_deg);
        trajectory_at_trigger_time.copy_from(trajectory);
        // The dots show the frozen shot from this frame on, and the ring goes with them.
        mustShowTrajectory = true;
    }
}

void Catapult::fire() {
    launch_sound->Play();
    ball_rock_loaded_go->set_parent(world_root);
    ball_rock_loaded_go->set_position(detach_ballrock_point_go->position());
    currentBallRock->set_free(true);
    // Speed and direction come from the moment of the trigger, so the flight follows the aim that
    // was frozen, not the arm's angle now.
    currentBallRock->rb->velocity =
        trajectory_at_trigger_time.detach_velocity * trajectory_at_trigger_time.detach_direction;

    trajectory.copy_from(trajectory_at_trigger_time);
    mustShowTrajectory = true;
    // aim_settled compares the catapult's pose with this one while the next rock loads.
    fired_from_ = object().local_to_world();
    if (LevelManager::instance) LevelManager::instance->BallFiredCallback();
    // Left set, it would fire the next rock as soon as the arm was found at its end.
    launch_triggered = false;
    start_loading();
}

}  // namespace game
