#include "sdk/samples/motion/tilt_detection.h"

#include <cmath>

#include "engine/input/screen.h"
#include "engine/render/gui.h"
#include "engine/scene/describe.h"

namespace nubo {

using enum TiltDetection::TiltOrientation;

void TiltDetection::describe(engine::Describe<TiltDetection>& type) {
    type.extends<NuboComponent>();
    type.field("_tiltThreshold", &TiltDetection::_tiltThreshold);
    type.field("_restThreshold", &TiltDetection::_restThreshold);
    type.property("CurrentTiltOrientation", &TiltDetection::CurrentTiltOrientation);
}
ENGINE_TYPE(TiltDetection);

void TiltDetection::Initialize() {
    _imu = object().get<InertialMeasurementUnit>();
    CurrentTiltOrientation = Unknown;
}

void TiltDetection::update() {
    if (_imu) ComputeDeviceAngle(_imu->Acceleration());
}

void TiltDetection::ComputeDeviceAngle(engine::Vec3 acc) {
    const float angle = engine::degrees(std::atan2(-acc.x, acc.y));
    const float tilt = engine::degrees(std::atan2(acc.z, length(acc.xy())));
    if (!(std::abs(angle) < 90 && std::abs(tilt) < 90)) return;

    if (std::abs(angle) < _restThreshold && std::abs(tilt) < _restThreshold) {
        DetectNewTilt(Rest_pose, tilt);
    } else if (std::abs(angle) > std::abs(tilt)) {
        if (angle > _tiltThreshold) {
            DetectNewTilt(Portrait, angle);
        } else if (angle < -_tiltThreshold) {
            DetectNewTilt(Reverse_portrait, angle);
        }
    } else if (tilt > _tiltThreshold) {
        DetectNewTilt(Reverse_landscape, tilt);
    } else if (tilt < -_tiltThreshold) {
        DetectNewTilt(Landscape, tilt);
    }
}

void TiltDetection::DetectNewTilt(TiltOrientation tiltOrientation, float tiltAngle) {
    if (std::exchange(CurrentTiltOrientation, tiltOrientation) != tiltOrientation)
        OnNewTiltDetected(tiltOrientation, tiltAngle);
}

ENGINE_TYPE(TiltDetectionSample);

void TiltDetectionSample::on_create() {
    auto& event = object().get<TiltDetection>()->OnNewTiltDetected;
    event.clear();
    event.add(*this, &TiltDetectionSample::HandleNewTiltDetected);
}

void TiltDetectionSample::HandleNewTiltDetected(TiltDetection::TiltOrientation tiltOrientation, float tiltAngle) {
    label =
        fmt::format("Current orientation: {} with angle {:g}", engine::encode(tiltOrientation).as_text(), tiltAngle);
}

void TiltDetectionSample::on_gui() {
    const engine::Vec2 middle = engine::Screen::size() / 2;
    engine::gui::label({middle.x - 150, middle.y - 25, 350, 50}, label);
}

}  // namespace nubo
