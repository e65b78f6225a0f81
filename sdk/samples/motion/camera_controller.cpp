#include "sdk/samples/motion/camera_controller.h"

#include <cmath>

#include "engine/scene/describe.h"

namespace nubo {

using engine::Quat;
using engine::Vec3;

void CameraController::describe(engine::Describe<CameraController>& type) {
    type.field("NavigationSensitivity", &CameraController::NavigationSensitivity);
    type.field("LookSensitivity", &CameraController::LookSensitivity);
}
ENGINE_TYPE(CameraController);

void CameraController::on_start() {
    _magnetTracker = object().get<MagnetTracker>();
    _camera = engine::Camera::main();
}

void CameraController::late_update() {
    const MagnetTracker& toy = *_magnetTracker;
    if (!toy.IsTracking()) return;
    engine::Object& eye = _camera->object();
    const float delta = engine::Clock::delta();
    eye.set_position(lerp(eye.position(), toy.Position(), delta * NavigationSensitivity));

    const Quat wanted = Quat::from_euler(toy.Pitch() - 90, 90 - toy.Yaw(), 0);
    const Vec3 view = slerp(eye.rotation(), wanted, delta * LookSensitivity) * Vec3::forward;
    if (std::abs(view.y) < _cameraLockAngle) _forward = view;
    eye.set_rotation(Quat::look_rotation(view, cross(_forward, cross(Vec3::up, _forward))));
}

}  // namespace nubo
