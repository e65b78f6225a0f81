/*
 * Turns the board's localization reports into scene poses, and derives velocities from each pair
 * of successive ones. A report is converted by `to_scene`, compared with `latest_`, stored there
 * and, with buffering on, queued as well. Magnet events decide whether reports are taken at all.
 * The getters lock the same mutex as the handlers, which may run on another thread.
 */
#include "sdk/components/magnet_tracker.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {
namespace {

/// The short way from one rotation to another, as its axis times its angle in degrees.
engine::Vec3 turn_between(engine::Quat from, engine::Quat to) {
    // Multiplied on the left, so that `turn * from` gives `to`.
    const engine::Quat turn = to * inverse(from);
    const engine::Vec3 axis{turn.x, turn.y, turn.z};
    // The absolute value keeps the half angle within 0 to 90 degrees, and so the turn within 180.
    // A negative `w` then flips the sign: 350 degrees about y has a `w` of -0.996 and comes out as
    // -10 degrees about y.
    const float angle = engine::degrees(2 * std::atan2(length(axis), std::abs(turn.w)));
    return normalized(axis) * (turn.w < 0 ? -angle : angle);
}

}  // namespace

void MagnetTracker::describe(engine::Describe<MagnetTracker>& type) {
    type.extends<NuboComponent>();
    type.field("LocalizationFrequency", &MagnetTracker::LocalizationFrequency).in("Hz").at_least(1);
    type.field("ScaleFactor", &MagnetTracker::ScaleFactor).in("cm/m").above(0);
    type.field("BufferingEnabled", &MagnetTracker::BufferingEnabled);
    type.field("BufferCapacity", &MagnetTracker::BufferCapacity).at_least(0);
    type.property("IsTracking", &MagnetTracker::IsTracking);
    type.property("Position", &MagnetTracker::Position);
    type.property("Pitch", &MagnetTracker::Pitch);
    type.property("Yaw", &MagnetTracker::Yaw);
    type.property("Velocity", &MagnetTracker::Velocity);
}
ENGINE_TYPE(MagnetTracker);

void MagnetTracker::Initialize() {
    const auto frequency = static_cast<float>(LocalizationFrequency);
    // Period and rate are both taken here, so a later change of `LocalizationFrequency` counts
    // only from the next `Initialize`.
    localization_T = 1 / frequency;
    _bufferedLocalizationData.reserve(std::max(BufferCapacity, 0));

    listen(device()->Magnet().OnMagnetLocalization, &MagnetTracker::HandleMagnetLocalization);
    subscribe(messages::localization, frequency);
    listen(device()->Event().OnMagnetEvent, &MagnetTracker::HandleMagnetEvent);
    subscribe(messages::magnet_event);
    if (BufferingEnabled) {
        engine::log_warning(
            "{0}: buffering is enabled, do not forget to call the NextBufferedLocalization() method on the component.",
            object().name());
    }
}

void MagnetTracker::Shutdown() {
    // Comes before the lock: it waits for a running handler, which may itself be waiting for
    // `mutex_`.
    release_board();
    const std::lock_guard lock(mutex_);
    _bufferedLocalizationData.clear();
}

MagnetTracker::LocalizationData MagnetTracker::pose() const {
    const std::lock_guard lock(mutex_);
    return BufferingEnabled && !_bufferedLocalizationData.empty() ? _bufferedLocalizationData.front() : latest_;
}

bool MagnetTracker::IsTracking() const {
    const std::lock_guard lock(mutex_);
    return tracking_;
}

engine::Vec3 MagnetTracker::Velocity() const {
    const std::lock_guard lock(mutex_);
    return velocity_;
}

// Lasts until the next accepted pose, which computes the velocity anew.
void MagnetTracker::set_Velocity(engine::Vec3 velocity) {
    const std::lock_guard lock(mutex_);
    velocity_ = velocity;
}

engine::Vec3 MagnetTracker::AngularVelocity() const {
    const std::lock_guard lock(mutex_);
    return _angularVelocity * engine::radians(1);
}

bool MagnetTracker::NextBufferedLocalization() {
    const std::lock_guard lock(mutex_);
    if (_bufferedLocalizationData.empty()) return false;
    // `pose` then tells of the next queued entry, or of `latest_` once the queue is empty.
    _bufferedLocalizationData.erase(_bufferedLocalizationData.begin());
    return true;
}

MagnetTracker::LocalizationData MagnetTracker::to_scene(const DalvaneAPI::Float3& position,
                                                        const DalvaneAPI::Float2& rotation) const {
    // With a scale of 100, a board position of (0.1, 0.2, 0.05) becomes (10, 5, 20).
    LocalizationData data{.position = engine::Vec3{position[0], position[2], position[1]} * ScaleFactor,
                          .pitch = rotation[1],
                          .yaw = rotation[0]};
    // A left-handed player sees the board turned half round, so x and z change sign while the
    // height stays: (10, 5, 20) becomes (-10, 5, -20). The yaw must turn along with it: 30 becomes
    // 210, and the heading below goes from 60 to -120, the opposite direction.
    if (const auto controller = Controller(); controller && controller->LeftHanded) {
        data.position = data.position * engine::Vec3{-1, 1, -1};
        data.yaw += 180;
    }
    data.rotation = engine::Quat::from_euler(data.pitch, 90 - data.yaw, 0);
    return data;
}

void MagnetTracker::HandleMagnetLocalization(int, const DalvaneAPI::Float3& position,
                                             const DalvaneAPI::Float2& rotation) {
    const LocalizationData now = to_scene(position, rotation);
    const std::lock_guard lock(mutex_);
    // Once an event has ended the tracking both flags are false, and late poses are dropped until
    // an event with state 1. Before the first event the initial flag lets poses through.
    if (!tracking_ && !_initLocalization) return;

    // After a jump the pose is compared with itself, which makes the distance zero instead of a
    // huge speed. The exchange clears the flag, so this holds for one pose.
    const LocalizationData previous = std::exchange(_initLocalization, false) ? now : latest_;
    velocity_ = (now.position - previous.position) / localization_T;
    _angularVelocity = turn_between(previous.rotation, now.rotation) / localization_T;
    latest_ = now;
    if (length(velocity_) > moving_speed || length(_angularVelocity) > moving_turn) engine::Clock::stir();
    // A full queue holds back only the queue: `latest_` and the velocities have already moved on.
    // While poses are queued, `Velocity` is therefore newer than `Position`.
    if (BufferingEnabled && std::ssize(_bufferedLocalizationData) < BufferCapacity)
        _bufferedLocalizationData.push_back(now);
    tracking_ = true;
}

void MagnetTracker::HandleMagnetEvent(std::uint8_t, std::uint8_t state) {
    engine::Clock::stir();
    const std::lock_guard lock(mutex_);
    _initLocalization = tracking_ = state == 1;
}

}  // namespace nubo
