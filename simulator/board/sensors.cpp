/*
 * Turns the toy's pose and the board's attitude into sensor messages. The free functions need no
 * attitude: a grid of magnetometer positions feeds a dipole formula, and its vectors are packed
 * one record per sensor, either whole or reduced to a byte of strength. The MotionSensors methods
 * carry scene directions into the board's frame through the inverse of its attitude. Of these,
 * only turn_rate_message changes state, so how often it is called affects what it reports.
 */
#include "simulator/board/sensors.h"

#include <cmath>

namespace sim {
namespace {

using engine::Vec3;
using wire::Id;
using wire::Message;

constexpr Vec3 earth_field{8, -43, 19};  ///< Microteslas.
constexpr float gravity = 9.81f;
constexpr std::uint8_t sensor_ok = 0;

Vec3 board_axes(Vec3 v) { return {v.x, v.z, v.y}; }

/// Four rows of eight.
Vec3 sensor_position(int index) {
    // The half steps centre the grid on the sheet: index 0 lies at x = -3.5 * 29.7 / 8 = -12.99
    // and z = -1.5 * 21 / 4 = -7.88.
    const int column = index % 8, row = index / 8;
    return {(static_cast<float>(column) - 3.5f) * board_length / 8, 0,
            (static_cast<float>(row) - 1.5f) * board_width / 4};
}

Vec3 magnet_field(const std::optional<ToyPose>& toy, int sensor) {
    if (!toy) return {};
    constexpr float moment = 60'000;  // Microteslas at a centimetre, on the magnet's equator.
    constexpr float sensor_depth = 1.5f;
    const Vec3 axis = engine::Quat::from_euler(toy->pitch, 90 - toy->yaw, 0) * Vec3::up;
    const Vec3 offset = sensor_position(sensor) - Vec3::up * sensor_depth - toy->position;
    const Vec3 direction = normalized(offset);
    // Held at 1.5 or more, since the cube below would otherwise grow without bound near the
    // magnet. The factor thus peaks at 60000 / 3.375, about 17778.
    const float range = std::max(length(offset), sensor_depth);
    return (3 * dot(axis, direction) * direction - axis) * (moment / (range * range * range));
}

}  // namespace

Message pose_message(const ToyPose& toy) {
    const Vec3 position = board_axes(toy.position) * 1000;
    // Folded to within half a turn first, so that 270 degrees goes out as -9000 and no angle is
    // cut off by the range of i16.
    const auto hundredths = [](float angle) { return engine::delta_angle(0, angle) * 100; };
    return Message{Id::pose}
        .i16(position.x)
        .i16(position.y)
        .i16(position.z)
        .i16(hundredths(toy.yaw))
        .i16(hundredths(toy.pitch));
}

Message active_area_message() {
    return Message{Id::active_area}.vector({45, 26, 2.2f}).vector({board_length, board_width, 13}).vector({});
}

Message sensor_positions_message() {
    constexpr float centimetres_a_unit = 10;
    Message message{Id::sensor_positions};
    for (int i = 0; i < magnetometer_count; ++i)
        message.next_record().u8(i).vector(board_axes(sensor_position(i)) / centimetres_a_unit);
    return message;
}

Message field_message(Id stream, const std::optional<ToyPose>& toy) {
    const Vec3 background = stream == Id::field_compensated ? Vec3{} : earth_field;
    Message message{stream};
    for (int i = 0; i < magnetometer_count; ++i)
        message.next_record().u8(i).u8(sensor_ok).vector(board_axes(magnet_field(toy, i) + background));
    return message;
}

Message disturbance_map_message(const std::optional<ToyPose>& toy) {
    constexpr float full_scale = 3000;
    Message message{Id::disturbance_map};
    for (int i = 0; i < magnetometer_count; ++i) {
        // A magnet at height 1 straight above a sensor is 2.5 away from it, which gives at least
        // 60000 / 15.625 = 3840. That is past full scale, so 255 is sent.
        const float level = engine::clamp01(length(magnet_field(toy, i)) / full_scale);
        message.next_record().u8(i).u8(static_cast<std::uint8_t>(255 * level));
    }
    return message;
}

Message MotionSensors::acceleration_message() const {
    const Vec3 felt = up() * gravity;
    return Message{Id::acceleration}.u8(0).u8(sensor_ok).vector({-felt.z, felt.x, felt.y});
}

Message MotionSensors::earth_field_message() const {
    const Vec3 felt = inverse(attitude) * earth_field;
    return Message{Id::earth_field}.vector({-felt.x, -felt.z, felt.y});
}

Message MotionSensors::turn_rate_message() {
    constexpr Vec3 bias{0.2f, -0.4f, 0.1f};  // Degrees a second.
    // Must be worked out before last_sampled_ is overwritten, or the turn would always be nil.
    const Vec3 turn = (inverse(last_sampled_) * attitude).euler();
    last_sampled_ = attitude;
    // An Euler angle of 359 has to count as -1 here, or a tiny turn back would read as 21540
    // degrees a second.
    const Vec3 rate =
        Vec3{engine::delta_angle(0, turn.x), engine::delta_angle(0, turn.y), engine::delta_angle(0, turn.z)} * 60 +
        bias;
    return Message{Id::turn_rate}.u8(0).u8(sensor_ok).vector({-rate.z, rate.x, -rate.y});
}

Message MotionSensors::orientation_message() const {
    // Portrait, landscape and their reverses; each has the depth axis of the same number.
    constexpr Vec3 lifted_edges[] = {Vec3::left, Vec3::back, Vec3::right, Vec3::forward};
    constexpr int unknown = 4;
    int found = unknown;
    // The part of up() along an edge is the sine of its lift, so a threshold of 30 asks for more
    // than 0.5. Each match raises the bar, which leaves the highest edge.
    float highest = std::sin(engine::radians(orientation_threshold));
    for (int edge = 0; edge < 4; ++edge) {
        if (const float lift = dot(up(), lifted_edges[edge]); lift > highest) {
            highest = lift;
            found = edge;
        }
    }
    return Message{Id::orientation}.u8(found != unknown).u8(found).u8(found);
}

}  // namespace sim
