#pragma once

#include <optional>

#include "simulator/board/wire.h"

/// What the board's sensors read. Everything here is in scene space (y up, centimetres from the middle of the
/// surface) until it is put into a message, where it takes that message's own axes and unit.
namespace sim {

/// The toy's magnet.
struct ToyPose {
    engine::Vec3 position{0, 1, 0};
    float yaw = -90;   ///< Degrees. At -90 a catapult points away from the player; aiming right lowers it.
    float pitch = 45;  ///< Degrees. A catapult rests at 45, and is pulled towards 90.
};

/// The surface that is tracked: an A4 sheet.
inline constexpr float board_length = 29.7f, board_width = 21;
inline constexpr int magnetometer_count = 32;

wire::Message pose_message(const ToyPose& toy);
wire::Message active_area_message();
wire::Message sensor_positions_message();
/// The magnet's dipole field at each magnetometer, in microteslas. Only the compensated stream lacks the earth's.
wire::Message field_message(wire::Id stream, const std::optional<ToyPose>& toy);
/// The magnet itself is the only disturber that there is.
wire::Message disturbance_map_message(const std::optional<ToyPose>& toy);

/// The sensors that feel how the whole board is held.
class MotionSensors {
public:
    engine::Quat attitude;
    float orientation_threshold = 30;  ///< Degrees of tilt.

    wire::Message acceleration_message() const;
    wire::Message earth_field_message() const;
    /// The rate of the turn since the last such message, as the gyroscope's 60 samples a second see it.
    wire::Message turn_rate_message();
    /// Which edge is lifted beyond the threshold, if any is.
    wire::Message orientation_message() const;

private:
    engine::Vec3 up() const { return inverse(attitude) * engine::Vec3::up; }

    engine::Quat last_sampled_;
};

}  // namespace sim
