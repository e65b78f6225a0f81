#pragma once

#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "sdk/components/magnet_tracker.h"

namespace nubo {

/// Moves a model of the catapult with the `MagnetTracker` on its object, and throws when the toy's arm is let go.
///
///     CatapultController: {Arm: Arm, Bucket: Bucket, TrajectoryHolder: Muzzle, ProjectilePrefab: samples/pebble,
///                          TrajectoryDotPrefab: samples/dot, Crosshair: Mark, ShowTrajectory: true}
class CatapultController : public engine::Component {
public:
    engine::Ref<engine::Object> Arm;     ///< Turned by the pitch.
    engine::Ref<engine::Object> Bucket;  ///< Where a loaded projectile sits.
    engine::Template ProjectilePrefab;   ///< With a `Rigidbody`.
    engine::Ref<engine::Renderer> Crosshair;
    engine::Ref<engine::Object> TrajectoryHolder;  ///< Where the path begins; it begins along this object's up.
    engine::Template TrajectoryDotPrefab;          ///< With a renderer.
    float TrajectoryDotTimeStep = 0.1f;            ///< Seconds of flight between two dots.
    bool ShowTrajectory = false;
    bool ReloadAutomatically = false;

    static void describe(engine::Describe<CatapultController>& type);

    /// What the latest pull would give, in scene units a second.
    float LaunchingSpeed() const { return _linearSpeed; }
    bool CanThrow() const { return can_throw_; }
    void set_CanThrow(bool can_throw) { can_throw_ = can_throw; }

    /// Only when none is loaded, and it can throw.
    void LoadProjectile(const engine::Template& payload);
    void Throw(engine::Vec3 velocity);
    void HideTrajectory();
    /// Where a throw is after that many seconds.
    static engine::Vec3 SimulateTrajectory(float elapsedTime, engine::Vec3 initialVelocity,
                                           engine::Vec3 initialPosition);

private:
    void on_start() override;
    void update() override;
    void fixed_update() override;

    void follow_toy();
    void rest();
    void aim();
    engine::Vec3 launch_velocity() const;
    /// The path grows by a dot a frame, until it reaches a surface.
    void predict_path();
    void place_crosshair(const engine::RayHit& hit);

    static constexpr int _lastPitchValuesCapacity = 10;
    static constexpr float _reloadDelay = 0.5f;   ///< Game seconds.
    static constexpr float _launchingAngle = 49;  ///< The pitch below which the arm has been let go.
    static constexpr float _pullingAngle = 55;    ///< The pitch above which it is pulled back.
    static constexpr float _armSize = 0.06f;      ///< Metres.
    static constexpr std::size_t most_dots = 100;
    static constexpr float projectile_lifetime = 15;  ///< Game seconds from its throw.

    engine::Ref<MagnetTracker> _magnetTracker;
    engine::Ref<engine::Rigidbody> _currentProjectile;
    std::vector<float> _lastPitchValues;  ///< One a frame, oldest first.
    std::vector<engine::Ref<engine::Renderer>> _trajectoryDots;
    float _linearSpeed = 0;
    double _lastThrowTimestamp = 0;
    bool can_throw_ = true;
};

}  // namespace nubo
