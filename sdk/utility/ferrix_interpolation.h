#pragma once

#include "sdk/components/magnetometer_manager.h"

namespace nubo {

/// A dense map of the magnetic field over the board, weighted from its few sensors by inverse distance. Lengths are
/// centimetres from the middle of the board. Main thread.
class FerrixInterpolation {
public:
    static constexpr float A4_Length = 29.7f;  ///< Along x.
    static constexpr float A4_Width = 21;      ///< Along z.

    struct FieldVector {
        engine::Vec3 position;
        engine::Vec3 value;
    };

    /// `grid_size` is the number of points on a side, at least 2. The grid is made whenever the manager has learnt
    /// where its sensors are.
    FerrixInterpolation(MagnetometerManager& manager, int grid_size, int interpolation_power);

    /// Every value starts as (0, 1, 0). Any thread.
    void GenerateGrid();
    /// Takes the sensors' present readings. Nothing happens before there is a grid.
    void UpdateFieldVectors();
    /// The indices are held within the grid. Zero without one.
    FieldVector GetFieldVectorAt(int X, int Y) const;
    /// At (x, 0, y). Beyond the grid, it is the value of a point on its edge.
    engine::Vec3 GetField(float x, float y) const;

private:
    FieldVector at(int X, int Y) const;

    static constexpr float _unitFactor = 10;

    const int _gridSize;
    const int _interpolationPower;
    const float _cellWidth, _cellHeight;
    engine::Ref<MagnetometerManager> _magnetometerManager;
    mutable std::mutex mutex_;
    std::vector<FieldVector> _fieldVectors;  ///< Row by row along z.
    engine::Subscription regenerating_;
};

/// The mean of `value_of(i)` over the sensors, each weighted by 1 / distance^power from the point. It is zero without
/// sensors, and on a sensor it is that sensor's own value.
template <class ValueOf>
auto weighted_by_nearness(engine::Vec3 point, std::span<const engine::Vec3> sensors, int power, ValueOf value_of) {
    constexpr float touching = 1e-4f;
    decltype(value_of(0)) sum{};
    float weights = 0;
    for (std::size_t i = 0; i < sensors.size(); ++i) {
        const float range = distance(point, sensors[i]);
        if (range < touching) return value_of(i);
        float weight = 1;
        for (int factor = 0; factor < power; ++factor) weight /= range;
        sum += value_of(i) * weight;
        weights += weight;
    }
    return weights > 0 ? sum / weights : sum;
}

}  // namespace nubo
