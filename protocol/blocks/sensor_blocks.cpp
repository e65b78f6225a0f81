#include "protocol/blocks/sensor_blocks.h"

namespace DalvaneAPI::DataBlocks {

ThermometerDataBlock::ThermometerDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 1}, {1, 13}, {2, 1}, {3, 4}}) {}

void ThermometerDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1: OnInfo(records.column<std::uint8_t>(0), records.column<Float3>(1)); break;
    case 3: OnMeasure(records.column<float>(0)); break;
    }
}

PressureDataBlock::PressureDataBlock(Device& device) : DataBlock(device, BlockId, {{0, 0}, {1, 4}, {2, 8}, {3, 1}}) {}

void PressureDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records.first()) OnInfo(r.u16(0), r.u16(2));
        break;
    case 3: OnData(records.column<std::uint8_t>(0)); break;
    }
}

}  // namespace DalvaneAPI::DataBlocks
