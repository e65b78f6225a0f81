#pragma once

#include "engine/render/camera.h"
#include "sdk/components/magnet_tracker.h"

namespace nubo {

/// Flies the main camera with the `MagnetTracker` on its object, smoothly and without ever rolling it.
///
///     CameraController: {NavigationSensitivity: 5, LookSensitivity: 5}
class CameraController : public engine::Component {
public:
    /// The share of the way that it would go in a second.
    float NavigationSensitivity = 5, LookSensitivity = 5;

    static void describe(engine::Describe<CameraController>& type);

private:
    void on_start() override;
    void late_update() override;

    /// A cosine: nearer to the vertical than this, the view's direction no longer tells which way is up.
    static constexpr float _cameraLockAngle = 0.93f;

    engine::Ref<MagnetTracker> _magnetTracker;
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _forward;  ///< The last direction that did tell.
};

}  // namespace nubo
