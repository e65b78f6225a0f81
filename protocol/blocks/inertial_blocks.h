#pragma once

#include "protocol/blocks/data_block.h"

namespace DalvaneAPI::DataBlocks {

/// The messages that the accelerometer and the gyroscope have in common.
class InertialDataBlock : public DataBlock {
public:
    /// Sensor id, status (0 when the reading is good), and the reading along the board's axes.
    using ReadingEvent = engine::Event<std::uint8_t, std::uint8_t, const Float3&>;

    engine::Event<std::uint8_t, const Float3&> OnPosition;
    ReadingEvent OnRawData;
    ReadingEvent OnCalibratedData;
    ReadingEvent OnCompensatedData;
    engine::Event<std::uint8_t, const Matrix3&> OnSensitivity;

    void Parse(const Frame& frame) override;

protected:
    using DataBlock::DataBlock;

    void raise_reading(ReadingEvent& event, const Frame& frame) const;
};

class AccelerometerDataBlock : public InertialDataBlock {
public:
    static constexpr std::uint8_t BlockId = 33;

    ReadingEvent OnOffset;

    explicit AccelerometerDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

class GyroscopeDataBlock : public InertialDataBlock {
public:
    static constexpr std::uint8_t BlockId = 34;

    explicit GyroscopeDataBlock(Device& device);
};

/// The board's own detection of which way up it is.
class IMUDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 66;

    engine::Event<bool, std::uint8_t, std::uint8_t> OnOrientation;  ///< Known, orientation, depth axis.

    explicit IMUDataBlock(Device& device);
    void Parse(const Frame& frame) override;

    /// Sets the tilt, in degrees, at which the board reports a new orientation.
    void Orientation_c(std::uint8_t thresholdAngle, std::uint8_t bitField = _defaultBitField);
};

}  // namespace DalvaneAPI::DataBlocks
