/*
 * Turns the board's orientation reports into two typed events, and sends the detection angle the
 * other way.
 */
#include "sdk/components/nubo_orientation.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {

ENGINE_TYPE(NuboOrientation);

void NuboOrientation::Initialize() {
    listen(device()->IMU().OnOrientation, &NuboOrientation::HandleIMUOrientationData);
    subscribe(messages::orientation);
}

void NuboOrientation::Shutdown() { release_board(); }

void NuboOrientation::ChangeDetectionAngle(int angle) {
    // Clamped before the narrowing, since a bare cast would wrap: 300 becomes 90 here, not 44.
    if (is_connected()) device()->IMU().Orientation_c(static_cast<std::uint8_t>(std::clamp(angle, 0, 90)));
}

void NuboOrientation::HandleIMUOrientationData(bool known, std::uint8_t orientation, std::uint8_t depthLocAxis) {
    // When `known` is false both raw bytes are ignored, and each event still fires with Unknown.
    OnOrientationChange(known ? static_cast<Orientation>(orientation) : Orientation::Unknown);
    OnDepthAxisChange(known ? static_cast<DepthAxis>(depthLocAxis) : DepthAxis::Unknown);
}

}  // namespace nubo
