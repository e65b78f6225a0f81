#include "protocol/blocks/inertial_blocks.h"

namespace DalvaneAPI::DataBlocks {

void InertialDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records.first()) OnPosition(r.u8(0), r.float3(1));
        break;
    case 3: raise_reading(OnRawData, frame); break;
    case 5: raise_reading(OnCalibratedData, frame); break;
    case 7: raise_reading(OnCompensatedData, frame); break;
    case 11:
        for (const Record r : records.first()) OnSensitivity(r.u8(0), r.get<Matrix3>(1));
        break;
    }
}

void InertialDataBlock::raise_reading(ReadingEvent& event, const Frame& frame) const {
    for (const Record r : records_of(frame).first()) event(r.u8(0), r.u8(1), r.float3(2));
}

AccelerometerDataBlock::AccelerometerDataBlock(Device& device)
    : InertialDataBlock(
          device, BlockId,
          {{0, 0}, {1, 13}, {2, 0}, {3, 14}, {4, 0}, {5, 14}, {6, 0}, {7, 14}, {8, 0}, {9, 14}, {10, 0}, {11, 37}}) {}

void AccelerometerDataBlock::Parse(const Frame& frame) {
    if (frame.SubId() == 9) {
        raise_reading(OnOffset, frame);
    } else {
        InertialDataBlock::Parse(frame);
    }
}

GyroscopeDataBlock::GyroscopeDataBlock(Device& device)
    : InertialDataBlock(device, BlockId,
                        {{0, 0}, {1, 13}, {2, 0}, {3, 14}, {4, 0}, {5, 14}, {6, 0}, {7, 14}, {10, 0}, {11, 37}}) {}

IMUDataBlock::IMUDataBlock(Device& device) : DataBlock(device, BlockId, {{0, 1}, {1, 3}}) {}

void IMUDataBlock::Parse(const Frame& frame) {
    if (frame.SubId() != 1) return;
    for (const Record r : records_of(frame).first()) OnOrientation(r.flag(0), r.u8(1), r.u8(2));
}

void IMUDataBlock::Orientation_c(std::uint8_t thresholdAngle, std::uint8_t bitField) {
    send(0, {thresholdAngle}, bitField);
}

}  // namespace DalvaneAPI::DataBlocks
