#pragma once

#include <memory>
#include <vector>

#include "engine/base/curve.h"
#include "game/mechanics/catapult/ring_buffer.h"
#include "game/mechanics/catapult/trajectory.h"
#include "morlinx/core/time/timer.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine
namespace vexo {
class VexoController;
}

namespace game {

class Ball_Rock;
class Ball_Rock_Manager;
class Force_World_Position;
class SamplesSound;

/// The twin of the toy catapult. The magnet is in the toy's arm, so this object is the arm, and the base hangs from it
/// on a pivot that turns back by as much as the arm is pulled.
///
/// The load is the arm's mean angle over the last second. A fast closing swing freezes the aim, and the rock leaves
/// when the arm reaches its end stop. catapult.cpp follows the toy and fires; catapult_aim.cpp works out the
/// trajectory.
class Catapult : public engine::Component {
public:
    enum class Grounding_Status { NOT_GROUNDED, GROUNDED, COUNT };
    enum class Projectile_Status { NOT_LOADED, LOADED, LOADING, COUNT };

    /// The arm's angle in one physics step.
    struct Angle_Stamp {
        float duration_secs = 0;
        float angle_deg = 0;
    };
    using Trajectory = game::Trajectory;
    using ObjectRef = engine::Ref<engine::Object>;

    static constexpr int MAX_FRAME_RATE = 120;  ///< The most physics steps a second that the history can hold.

    static inline engine::Ref<Catapult> instance;  ///< The newest.

    // The shot

    float trajectory_length = 10;
    float trajectory_points_per_length = 3;
    engine::Curve angle_curve;  ///< Elevation in degrees, by the load.
    float angle_curve_multiplier = 0;
    engine::Curve velocity_curve;  ///< Speed, by the load.
    float velocity_curve_multiplier = 0, velocity_curve_offset_v = 0;
    float hit_radius = 0;          ///< Of the rock, for finding what it will hit.
    bool radius_is_local = false;  ///< It grows with this object's scale.

    // The arm, in degrees

    float seconds_angles_buffer = 1;           ///< The window of the mean.
    float loading_seconds = 3;                 ///< From a shot to the next rock.
    float angular_velocity_trigger_deg = 180;  ///< A second. Any slower is no swing.
    float end_epsilon_angle = 2;               ///< The tolerance of the end stop.
    float ANGLE_CONST = 45;                    ///< Near a mean of this size the arm counts as not pulled.
    float trajectory_angle_tolerance = 5;  ///< How near: there is no shot within it, and no preview within 0.3 of it.
    float arm_min_deg = -50, arm_max_deg = 0;
    bool invert_angle_percentage = true;  ///< The arm rests at its maximum and is pulled towards its minimum.
    /// The shot goes by the mean pull, so the preview is that of the pull held only once every angle of the window
    /// lies this near the mean.
    float settled_pull_deg = 0.5f;

    // The toy

    float max_h = 2;               ///< With its pivot any higher, it is lifted.
    bool force_fix_eulers = true;  ///< Reads a toy that is pulled past upright, or leans, as a plain pitch and yaw.
    float z_epsilon = 0.1f, z_max = 720;  ///< The rolls for which that is needed.
    float eulers_z_radius = 20;           ///< A roll this near to 180 means that the yaw has flipped too.
    bool force_y_if_grounded = true;
    float grounded_local_y = 0.6f;  ///< The base's height while it stands.
    float deground_timer_secs = 0.5f;
    engine::Curve deground_interpolation_curve;  ///< The blend from standing to the lifted toy's pose.

    // The rig

    ObjectRef slider;      ///< The gauge's bar.
    ObjectRef world_root;  ///< The parent of rocks once fired.
    engine::Ref<engine::LineRenderer> trajectory_line_renderer;
    engine::Ref<Force_World_Position> hit_sphere;
    ObjectRef catapult_base_go, catapult_arm_base_joint_go, detach_ballrock_point_go, placeholder_ballrock_point_go;
    engine::Ref<SamplesSound> arm_load_sound, launch_sound;

    engine::Event<> onArmMoving;                      ///< In every physics step in which it stands.
    engine::Event<engine::Object&> onCatapultMoving;  ///< At the start of every physics step outside a pause.

    static void describe(engine::Describe<Catapult>& type);

    /// The pivot's turn, in [0, 360).
    float ArmAngle() const { return catapult_arm_base_joint_go->local_euler().x; }
    Grounding_Status grounding_status() const { return grounding_status_; }
    Projectile_Status projectile_status() const { return projectile_status_; }
    const Trajectory& GetTrajectory() const { return trajectory; }
    /// Whether the live preview shows the shot of the toy as it is held: the pull has been held for the whole window
    /// of the mean, or a swing has frozen it, or, after a shot, the toy still stands where it fired from.
    bool aim_settled() const;

    void LoadBallRock();
    /// Until the next rock is loaded, this recalls the one that was last fired.
    void UnloadBallRock();
    /// Loads, except in the first lesson, which loads the catapult itself.
    void FirstLoading();
    void start_loading();
    void ShowTrajectory(bool show);
    void SetSliderValue(float v);

    float compute_avg_angle_deg() const;
    bool angle_is_at_end(float angle) const;
    bool angle_is_closing(float prev, float curr) const { return (prev > curr) != invert_angle_percentage; }

    void init_trajectory(Trajectory& t) const;
    /// The elevation or the speed for a load, which is clamped to 0..1.
    float compute_curve(float p, bool is_angle) const;
    void compute_trajectory(float avg_angle_deg);
    /// Moves the hit marker, or hides it.
    void update_trajectory_graphics();
    void draw_non_valid_trajectory(float avg_angle_deg);
    /// For developers: tries every load, within 10 degrees of the present heading, until one hits the target.
    /// `trajectories` receives the misses.
    bool trajectory_check_on_target(const engine::Object& target, std::vector<Trajectory>& trajectories);

private:
    void on_create() override;
    void on_start() override;
    void fixed_update() override;
    void update() override;

    engine::Vec3 toy_angles() const;
    float height_of(const engine::Object& part) const;
    /// Returns the arm's angle.
    float follow_toy();
    void stand();
    void hover();

    float load_fraction(float avg_angle_deg) const;
    void show_load(float avg_angle_deg);
    /// True when the arm is hardly pulled, and the preview has been dealt with.
    bool arm_is_slack(float avg_angle_deg);
    void watch_swing(float prev, float angle, float avg_angle_deg);
    void fire();
    void aim(Trajectory& t, float load, float yaw) const;
    bool grounded() const { return grounding_status_ == Grounding_Status::GROUNDED; }

    engine::Ref<vexo::VexoController> vexo_controller;
    engine::Ref<Ball_Rock_Manager> ball_rock_manager;
    std::shared_ptr<engine::Material> slider_material_;
    RingBuffer<Angle_Stamp> angles_buffer{1};
    Grounding_Status grounding_status_ = Grounding_Status::NOT_GROUNDED;
    Projectile_Status projectile_status_ = Projectile_Status::NOT_LOADED;
    bool launch_triggered = false;  ///< A swing was seen, and the rock waits for the end stop.
    Trajectory trajectory, trajectory_at_trigger_time;
    bool mustShowTrajectory = false;
    bool trajectory_checking = false;
    zun::Timer loading_timer, deground_timer;
    engine::Vec3 last_grounded_position;
    engine::Quat last_grounded_rotation;
    engine::Mat4 fired_from_;  ///< This object's pose at the last shot.
    engine::Vec3 ball_rock_loaded_position, ball_rock_loaded_scale;
    engine::Quat ball_rock_loaded_rotation;
    engine::Ref<Ball_Rock> currentBallRock;
    ObjectRef ball_rock_loaded_go;
};

}  // namespace game
