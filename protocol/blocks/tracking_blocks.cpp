#include "protocol/blocks/tracking_blocks.h"

namespace DalvaneAPI::DataBlocks {
namespace {

float scaled(Record record, std::size_t offset, float divisor) {
    return static_cast<float>(record.get<std::int16_t>(offset)) / divisor;
}

Float3 position_of(Record record) {
    constexpr float per_metre = 100000;
    return {scaled(record, 0, per_metre), scaled(record, 2, per_metre), scaled(record, 4, per_metre)};
}

Float2 rotation_of(Record record) {
    constexpr float per_degree = 100;
    return {scaled(record, 6, per_degree), scaled(record, 8, per_degree)};
}

}  // namespace

MagnetDataBlock::MagnetDataBlock(Device& device)
    : DataBlock(
          device, BlockId,
          {{0, 0}, {1, 10}, {2, 0}, {3, 13}, {4, 0}, {5, 0}, {6, 0}, {7, 24}, {8, 0}, {9, 0}, {10, 1}, {11, 36}}) {}

void MagnetDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (int index = 0; const Record r : records) OnMagnetLocalization(index++, position_of(r), rotation_of(r));
        break;
    case 3:
        for (const Record r : records.first())
            OnMagnetToolLocalization(position_of(r), rotation_of(r), r.flag(10), r.u16(11));
        break;
    case 7:
        for (const Record r : records.first()) OnMagnetEstimation(r.float3(0), r.float3(12));
        break;
    case 11:
        for (const Record r : records.first()) {
            OnLocalizationConfig(Float3{r.f32(0), r.f32(8), r.f32(16)}, Float3{r.f32(4), r.f32(12), r.f32(20)},
                                 r.float3(24));
        }
        break;
    }
}

MagnetometerDataBlock::MagnetometerDataBlock(Device& device)
    : DataBlock(device, BlockId,
                {{0, 0},
                 {1, 13},
                 {2, 0},
                 {3, 14},
                 {4, 0},
                 {5, 14},
                 {6, 0},
                 {7, 14},
                 {8, 0},
                 {9, 13},
                 {10, 0},
                 {11, 37},
                 {12, 0},
                 {13, 1},
                 {14, 0},
                 {15, 12}}) {}

void MagnetometerDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1: OnPosition(records.column<Float3>(1)); break;
    case 3: CollectMeasures(frame, OnRawData); break;
    case 5: CollectMeasures(frame, OnCalibratedData); break;
    case 7: CollectMeasures(frame, OnCompensatedData); break;
    case 9: OnOffset(records.column<Float3>(1)); break;
    case 11: OnSensitivity(records.column<Matrix3>(1)); break;
    case 13:
        for (const Record r : records) OnMagnetoOptions(r.u8(0));
        break;
    case 15:
        for (const Record r : records.first()) OnEarthField(r.float3(0));
        break;
    }
}

void MagnetometerDataBlock::CollectMeasures(const Frame& frame, MeasuresEvent& callback) const {
    if (callback.empty()) return;
    const Records records = records_of(frame);
    callback(records.column<std::uint8_t>(1), records.column<Float3>(2));
}

PerturbationDataBlock::PerturbationDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 0}, {1, 2}, {2, 1}, {3, 2}}) {}

void PerturbationDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records.first()) OnState(r.u8(0), r.u8(1));
        break;
    case 3: OnMap(records.column<std::uint8_t>(0), records.column<std::uint8_t>(1)); break;
    }
}

}  // namespace DalvaneAPI::DataBlocks
