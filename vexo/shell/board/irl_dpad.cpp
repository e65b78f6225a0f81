/*
 * Works out the pad's rotation afresh each frame from the directions held, relative to the
 * rotation stored at start, so tilts do not add up over time.
 */
#include "vexo/shell/board/irl_dpad.h"

#include "engine/scene/describe.h"

namespace vexo {
namespace {

constexpr float tilt_degrees = 10;

/// In the order of `id_dir`, each with the axis that it tilts about.
constexpr std::pair<nubo::NuboButtons, engine::Vec3> directions[] = {
    {nubo::NuboButtons::Dpad_LEFT, {0, 0, 1}},
    {nubo::NuboButtons::Dpad_RIGHT, {0, 0, -1}},
    {nubo::NuboButtons::Dpad_UP, {1, 0, 0}},
    {nubo::NuboButtons::Dpad_DOWN, {-1, 0, 0}},
};

}  // namespace

void IRLDPad::on_start() {
    _NuboInput = object().get<nubo::NuboInput>();
    start_rotation = object().rotation();
}

void IRLDPad::update() {
    engine::Vec3 sum;
    for (const auto& [button, axis] : directions) {
        if (_NuboInput->GetButton(button)) sum += axis;
    }
    // Left and right together sum to zero, which has no direction to normalise, so the pad goes
    // level. Left and up give (1, 0, 1), normalised so that a diagonal also tilts by 10 degrees.
    const bool level = sum == engine::Vec3::zero;
    object().set_rotation(level ? start_rotation
                                : engine::Quat::from_angle_axis(tilt_degrees, normalized(sum)) * start_rotation);
}

ENGINE_TYPE(IRLDPad);

}  // namespace vexo
