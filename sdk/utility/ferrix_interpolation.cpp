#include "sdk/utility/ferrix_interpolation.h"

#include <algorithm>
#include <cmath>

namespace nubo {

using engine::Vec3;

FerrixInterpolation::FerrixInterpolation(MagnetometerManager& manager, int grid_size, int interpolation_power)
    : _gridSize(std::max(grid_size, 2)),
      _interpolationPower(interpolation_power),
      _cellWidth(A4_Length / static_cast<float>(_gridSize - 1)),
      _cellHeight(A4_Width / static_cast<float>(_gridSize - 1)),
      _magnetometerManager(manager),
      regenerating_(manager.OnMagnetometersInitialized.subscribe([this] { GenerateGrid(); })) {}

void FerrixInterpolation::GenerateGrid() {
    const std::lock_guard lock(mutex_);
    _fieldVectors.clear();
    for (int Y = 0; Y < _gridSize; ++Y) {
        for (int X = 0; X < _gridSize; ++X) {
            const Vec3 position{static_cast<float>(X) * _cellWidth - A4_Length / 2, 0,
                                static_cast<float>(Y) * _cellHeight - A4_Width / 2};
            _fieldVectors.push_back({position, Vec3::up});
        }
    }
}

void FerrixInterpolation::UpdateFieldVectors() {
    const std::vector<Magnetometer> sensors = _magnetometerManager->Magnetometers();
    std::vector<Vec3> positions;
    for (const Magnetometer& sensor : sensors) positions.push_back(sensor.Position);
    const auto field_of = [&](std::size_t i) { return sensors[i].MagneticField; };

    const std::lock_guard lock(mutex_);
    for (FieldVector& point : _fieldVectors)
        point.value = weighted_by_nearness(point.position, positions, _interpolationPower, field_of) / _unitFactor;
}

FerrixInterpolation::FieldVector FerrixInterpolation::at(int X, int Y) const {
    if (_fieldVectors.empty()) return {};
    return _fieldVectors[std::clamp(X, 0, _gridSize - 1) + std::clamp(Y, 0, _gridSize - 1) * _gridSize];
}

FerrixInterpolation::FieldVector FerrixInterpolation::GetFieldVectorAt(int X, int Y) const {
    const std::lock_guard lock(mutex_);
    return at(X, Y);
}

Vec3 FerrixInterpolation::GetField(float x, float y) const {
    const int last = _gridSize - 1;
    const auto cell_of = [last](float place, float extent) {
        const auto cells = static_cast<float>(last);
        return static_cast<int>(std::fmin(std::fmax(std::floor((extent / 2 + place) * cells / extent), -1.0f), cells));
    };
    const int X = cell_of(x, A4_Length), Y = cell_of(y, A4_Width);

    const std::lock_guard lock(mutex_);
    const FieldVector corner = at(X, Y);
    if (X < 0 || Y < 0 || X >= last || Y >= last) return corner.value;
    const float across = (x - corner.position.x) / _cellWidth, along = (y - corner.position.z) / _cellHeight;
    return lerp(lerp(corner.value, at(X + 1, Y).value, across),
                lerp(at(X, Y + 1).value, at(X + 1, Y + 1).value, across), along);
}

}  // namespace nubo
