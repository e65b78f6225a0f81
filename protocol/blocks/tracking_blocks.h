#pragma once

#include "protocol/blocks/data_block.h"

namespace DalvaneAPI::DataBlocks {

/// The poses of the magnets that the board follows.
class MagnetDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 64;

    /// Index in the frame, position in metres, then yaw and pitch in degrees.
    engine::Event<int, const Float3&, const Float2&> OnMagnetLocalization;
    engine::Event<const Float3&, const Float2&, bool, std::uint16_t> OnMagnetToolLocalization;
    engine::Event<const Float3&, const Float3&> OnMagnetEstimation;
    engine::Event<const Float3&, const Float3&, const Float3&> OnLocalizationConfig;

    explicit MagnetDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

/// The matrix of field sensors under the surface. Lists hold one entry per sensor, in the board's order.
class MagnetometerDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 32;

    /// The status and the field of each sensor.
    using MeasuresEvent = engine::Event<const Bytes&, const std::vector<Float3>&>;

    engine::Event<const std::vector<Float3>&> OnPosition;
    MeasuresEvent OnRawData;
    MeasuresEvent OnCalibratedData;
    MeasuresEvent OnCompensatedData;
    engine::Event<const std::vector<Float3>&> OnOffset;
    engine::Event<const std::vector<Matrix3>&> OnSensitivity;
    engine::Event<std::uint8_t> OnMagnetoOptions;
    engine::Event<const Float3&> OnEarthField;

    explicit MagnetometerDataBlock(Device& device);
    void Parse(const Frame& frame) override;

private:
    void CollectMeasures(const Frame& frame, MeasuresEvent& callback) const;
};

/// How much stray metal and magnets disturb the tracking.
class PerturbationDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 65;

    engine::Event<std::uint8_t, std::uint8_t> OnState;
    engine::Event<const Bytes&, const Bytes&> OnMap;  ///< The id and the disturbance of each magnetometer.

    explicit PerturbationDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

}  // namespace DalvaneAPI::DataBlocks
