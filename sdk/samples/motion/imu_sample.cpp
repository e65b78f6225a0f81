#include "sdk/samples/motion/imu_sample.h"

#include <cmath>

#include "engine/input/screen.h"
#include "engine/render/gui.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace nubo {

ENGINE_TYPE(IMUSample);

void IMUSample::on_start() {
    const auto models = engine::find_tagged("NuboModel");
    if (models.empty()) {
        engine::log_warning("IMUSample script: Could not find Nubo model in hierarchy");
        return set_enabled(false);
    }
    _nuboModel = models.front();
    _imu = object().get<InertialMeasurementUnit>();
    _initRotation = _nuboModel->rotation();
}

void IMUSample::update() {
    if (!_imu->IsGyroInitialized()) return;
    if (_imu->NonDisturbedEarthField() && std::abs(_imu->GyroEulerDt().y) < GYRO_STILL_THRESHOLD) {
        _imu->RotateUsingEarthField(_initRotation, *_nuboModel);
    } else {
        _imu->RotateUsingGyroscope(*_nuboModel);
    }
}

void IMUSample::on_gui() {
    constexpr engine::gui::Style _style{
        .font_size = 32, .color = {1, 0.5f, 0}, .align = engine::gui::Align::center, .middle = true};
    if (!_imu || _imu->IsGyroInitialized()) return;
    const engine::Vec2 middle = engine::Screen::size() / 2;
    engine::gui::label({middle.x - 150, middle.y - 25, 300, 50},
                       "Do not move the board until the gyroscope has been properly initialized", _style);
}

}  // namespace nubo
