#include "sdk/accessories/catapult_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/describe.h"
#include "sdk/accessories/follow_toy.h"

namespace nubo {

using engine::Clock;
using engine::Quat;
using engine::Vec3;

void CatapultController::describe(engine::Describe<CatapultController>& type) {
    type.field("Arm", &CatapultController::Arm);
    type.field("Bucket", &CatapultController::Bucket);
    type.field("ProjectilePrefab", &CatapultController::ProjectilePrefab);
    type.field("Crosshair", &CatapultController::Crosshair);
    type.field("TrajectoryHolder", &CatapultController::TrajectoryHolder);
    type.field("TrajectoryDotPrefab", &CatapultController::TrajectoryDotPrefab);
    type.field("TrajectoryDotTimeStep", &CatapultController::TrajectoryDotTimeStep);
    type.field("ShowTrajectory", &CatapultController::ShowTrajectory);
    type.field("ReloadAutomatically", &CatapultController::ReloadAutomatically);
    type.property("LaunchingSpeed", &CatapultController::LaunchingSpeed);
}
ENGINE_TYPE(CatapultController);

void CatapultController::on_start() { _magnetTracker = object().get<MagnetTracker>(); }

void CatapultController::update() {
    if (!_magnetTracker->IsTracking()) return;
    follow_toy();
    if (!can_throw_) return;

    if (_lastPitchValues.size() == _lastPitchValuesCapacity) _lastPitchValues.erase(_lastPitchValues.begin());
    _lastPitchValues.push_back(_magnetTracker->Pitch());
    if (_lastPitchValues.size() < 2) return;
    _lastPitchValues.back() > _pullingAngle ? aim() : rest();
}

void CatapultController::fixed_update() {
    if (!can_throw_ || !_currentProjectile || _lastPitchValues.size() < 4) return;
    const auto newest = _lastPitchValues.rbegin();
    if (newest[0] < _launchingAngle && newest[3] > _pullingAngle) {
        HideTrajectory();
        Throw(launch_velocity());
    }
}

void CatapultController::follow_toy() {
    MagnetTracker& toy = *_magnetTracker;
    const Vec3 here = object().position();
    object().set_position(lerp(here, {toy.Position().x, here.y, toy.Position().z}, follow_share(toy.Velocity())));
    const float share = follow_share(toy.AngularVelocity());
    object().set_rotation(slerp(object().rotation(), Quat::from_euler(0, -(toy.Yaw() + 90), 0), share));
    Arm->set_local_rotation(slerp(Arm->local_rotation(), Quat::from_euler(-toy.Pitch(), 0, 0), share));
    if (toy.BufferingEnabled) toy.NextBufferedLocalization();
}

void CatapultController::rest() {
    if (ReloadAutomatically && Clock::now() - _lastThrowTimestamp > _reloadDelay) LoadProjectile(ProjectilePrefab);
    HideTrajectory();
}

void CatapultController::aim() {
    const float sweep = engine::radians(std::abs(_launchingAngle - std::ranges::max(_lastPitchValues)));
    _linearSpeed = _armSize * sweep / Clock::fixed_step * _magnetTracker->ScaleFactor;
    if (_currentProjectile && ShowTrajectory) predict_path();
}

Vec3 CatapultController::launch_velocity() const { return TrajectoryHolder->up() * _linearSpeed; }

void CatapultController::LoadProjectile(const engine::Template& payload) {
    if (_currentProjectile || !can_throw_) return;
    const auto projectile = engine::instantiate(
        payload, {.parent = Bucket, .position = Bucket->position(), .rotation = Bucket->rotation()});
    projectile->set_name("Projectile");
    _currentProjectile = projectile->get<engine::Rigidbody>();
    _currentProjectile->kinematic = true;
}

void CatapultController::Throw(Vec3 velocity) {
    if (const auto projectile = std::exchange(_currentProjectile, nullptr)) {
        projectile->object().set_parent(nullptr);
        projectile->kinematic = false;
        projectile->velocity = velocity;
        engine::destroy_after(projectile->object(), projectile_lifetime);
    }
    std::fill_n(_lastPitchValues.rbegin(), std::min<std::size_t>(_lastPitchValues.size(), 2), 0.0f);
    _lastThrowTimestamp = Clock::now();
}

void CatapultController::HideTrajectory() {
    if (Crosshair) Crosshair->set_enabled(false);
    for (const auto& dot : _trajectoryDots) dot->set_enabled(false);
}

Vec3 CatapultController::SimulateTrajectory(float elapsedTime, Vec3 initialVelocity, Vec3 initialPosition) {
    return initialPosition + initialVelocity * elapsedTime + engine::gravity * (elapsedTime * elapsedTime / 2);
}

void CatapultController::predict_path() {
    const Vec3 start = TrajectoryHolder->position();
    Vec3 previous = start;
    for (std::size_t i = 0; i < _trajectoryDots.size(); ++i) {
        const Vec3 point = SimulateTrajectory(TrajectoryDotTimeStep * static_cast<float>(i), launch_velocity(), start);
        const auto hit =
            i > 0 ? engine::raycast({point, normalized(previous - point)}, distance(point, previous)) : std::nullopt;
        if (hit) {
            place_crosshair(*hit);
            for (; i < _trajectoryDots.size(); ++i) _trajectoryDots[i]->set_enabled(false);
            return;
        }
        _trajectoryDots[i]->object().set_position(point);
        _trajectoryDots[i]->set_enabled(true);
        previous = point;
    }
    if (_trajectoryDots.size() == most_dots) return;
    const auto dot = engine::instantiate(TrajectoryDotPrefab, {.parent = TrajectoryHolder, .position = previous});
    dot->set_name("dot");
    _trajectoryDots.push_back(dot->get<engine::Renderer>());
}

void CatapultController::place_crosshair(const engine::RayHit& hit) {
    constexpr float least_squared_range = 0.05f, lift = 0.05f;
    if (!Crosshair || length_squared(hit.point - TrajectoryHolder->position()) <= least_squared_range) return;
    // The ray runs backwards along the path, so it meets a surface from behind.
    const Vec3 normal = normalized(hit.normal);
    Crosshair->object().set_pose(hit.point - normal * lift, Quat::from_to(Vec3::forward, normal));
    Crosshair->set_enabled(true);
}

}  // namespace nubo
