/*
 * Builds a field of hexagons and keeps their height and colour in step with the magnetic
 * disturbance. The builder creates the objects once at start, and the updater asks it for them
 * every frame. Sensor positions arrive separately, through an event that may come on another
 * thread, so a mutex guards them. Until there are positions, the hexagons are left as they were
 * made.
 */
#include "sdk/samples/field/hex_grid.h"

#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "sdk/utility/ferrix_interpolation.h"

namespace nubo {

void HexGridBuilder::describe(engine::Describe<HexGridBuilder>& type) {
    type.field("HexagonTemplate", &HexGridBuilder::HexagonTemplate);
    type.field("cols", &HexGridBuilder::cols);
    type.field("rows", &HexGridBuilder::rows);
    type.field("Xmargin", &HexGridBuilder::Xmargin);
    type.field("Zmargin", &HexGridBuilder::Zmargin);
    type.field("Xstart", &HexGridBuilder::Xstart);
    type.field("Ystart", &HexGridBuilder::Ystart);
    type.field("Zstart", &HexGridBuilder::Zstart);
}
ENGINE_TYPE(HexGridBuilder);

void HexGridBuilder::on_start() {
    // Negative counts are taken as zero, since otherwise the cast could turn them into a huge
    // size.
    _grid.reserve(static_cast<std::size_t>(std::max(cols, 0) * std::max(rows, 0)));
    for (int col = 0; col < cols; ++col) {
        for (int row = 0; row < rows; ++row) {
            const engine::Vec3 tenths{Xstart + (Xmargin + 2) * static_cast<float>(row) + static_cast<float>(col % 2),
                                      Ystart, Zstart + (Zmargin + 1.5f) * static_cast<float>(col)};
            _grid.push_back(engine::instantiate(HexagonTemplate, {.parent = object(),
                                                                  .position = object().position() + tenths * 0.1f,
                                                                  .rotation = engine::Quat::identity}));
            _grid.back()->set_name(fmt::format("{}/{}", row, col));
        }
    }
}

void HexGridUpdater::describe(engine::Describe<HexGridUpdater>& type) {
    type.field("_ScalingFactor", &HexGridUpdater::_ScalingFactor);
    type.property("tallest", [](const HexGridUpdater& self) {
        float tallest = 0;
        for (const auto& hexagon : self._hexMapBuilder->Grid()) tallest = std::max(tallest, hexagon->local_scale().y);
        return tallest;
    });
}
ENGINE_TYPE(HexGridUpdater);

void HexGridUpdater::on_start() {
    _hexMapBuilder = object().get<HexGridBuilder>();
    _magnetometerManager = object().get<MagnetometerManager>();
    _perturbationIndicator = object().get<PerturbationIndicator>();
    // Listening comes before the direct call, so an answer arriving between the two is not missed.
    // Running twice does no harm, as the positions are cleared and refilled.
    _magnetometerManager->OnMagnetometersInitialized.add(*this, &HexGridUpdater::InitSensorsPositions);
    // A wired board may have answered before anything listened.
    InitSensorsPositions();
}

void HexGridUpdater::InitSensorsPositions() {
    const auto manager = _magnetometerManager.get();
    if (!manager) return;
    const std::lock_guard lock(positions_mutex_);
    _positions.clear();
    for (const Magnetometer& sensor : manager->Magnetometers())
        _positions.push_back({sensor.Position.x, 0, sensor.Position.z});
    // A position's index is also the sensor's index in the disturbance map, so the order must be
    // kept and the number limited.
    _positions.resize(std::min<std::size_t>(_positions.size(), MagnetometerManager::NuboMagnetometersCount));
}

void HexGridUpdater::update() {
    // Taken once a frame, so that all the hexagons are worked out from the same readings.
    const PerturbationIndicator::Map map = _perturbationIndicator->FerrixMap();
    const auto disturbance_at = [&](std::size_t sensor) { return static_cast<float>(map[sensor]); };
    const std::lock_guard lock(positions_mutex_);
    if (_positions.empty()) return;
    for (const auto& hexagon : _hexMapBuilder->Grid()) {
        // The factor goes in here and again below. With 0.1 and a weighted disturbance of 50,
        // strength is 5, and the height and the red both come to 0.5.
        const float strength =
            weighted_by_nearness(hexagon->local_position(), _positions, 1, disturbance_at) * _ScalingFactor;
        hexagon->set_local_scale(engine::Vec3{1, strength, 1} * _ScalingFactor);
        hexagon->get<engine::Renderer>()->set_color(engine::Color{strength, 0, 0, 1} * _ScalingFactor);
    }
}

}  // namespace nubo
