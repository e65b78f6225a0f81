/*
 * Shows where the board's sensors are and what they measure. After the base manager has started, a
 * routine waits for the full set of sensors and builds one cube for each, coloured once from its
 * status. The gizmo lines are drawn from the current readings instead, so they follow later
 * changes while the cubes do not.
 */
#include "sdk/samples/field/ferrix_visualizer.h"

#include "engine/render/gizmos.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"

namespace nubo {

ENGINE_TYPE(FerrixVisualizer);

void FerrixVisualizer::on_start() {
    MagnetometerManager::on_start();
    start_routine(GenerateMatrix());
}

engine::Routine FerrixVisualizer::GenerateMatrix() {
    co_await engine::until([this] { return Magnetometers().size() == NuboMagnetometersCount; });
    // The positions come before the first readings, and until then every sensor counts as unavailable.
    co_await engine::real_seconds(0.2);
    // The set may have changed during the pause, so the count is awaited again before the cubes
    // are made.
    co_await engine::until([this] { return Magnetometers().size() == NuboMagnetometersCount; });

    _ferrixContainer = engine::create_object("Ferrix");
    for (int number = 1; const Magnetometer& sensor : Magnetometers()) {
        const auto cube = engine::create_object(fmt::format("M{}", number++), _ferrixContainer);
        cube->set_local_scale(engine::Vec3::one * 0.3f);
        cube->set_position(sensor.Position + object().position());
        const auto renderer = cube->add<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::from_data("cube");
        renderer->set_color(sensor.Status == MagnetometerStatus::OK ? engine::Color::green : engine::Color::red);
    }
}

void FerrixVisualizer::on_draw_gizmos() {
    engine::gizmos::color = engine::Color::green;
    for (const Magnetometer& sensor : Magnetometers()) {
        const engine::Vec3 foot = sensor.Position + object().position();
        // The line is a tenth of the field's length: a field of 30 draws 3 units.
        if (sensor.Status == MagnetometerStatus::OK) engine::gizmos::line(foot, foot + sensor.MagneticField * 0.1f);
    }
}

}  // namespace nubo
