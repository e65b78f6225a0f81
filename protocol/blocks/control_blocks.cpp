#include "protocol/blocks/control_blocks.h"

#include <cmath>

namespace DalvaneAPI::DataBlocks {
namespace {

float joystick_axis(Record record, std::size_t offset) { return record.get<std::int8_t>(offset) / 128.0f; }

}  // namespace

RequestDataBlock::RequestDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 0}, {1, 2}, {2, 0}, {3, 6}, {4, 0}, {5, 2}, {6, 0}, {7, 2}}) {}

void RequestDataBlock::Subscribe(std::uint8_t subscribe_blockId, std::uint8_t subscribe_subId, std::uint8_t bitField) {
    send(1, {subscribe_blockId, subscribe_subId}, bitField);
}

void RequestDataBlock::Subscribe_w_freq(std::uint8_t subscribe_blockId, std::uint8_t subscribe_subId, float frequency,
                                        std::uint8_t bitField) {
    const auto rate_16_16 = static_cast<std::uint32_t>(std::llrint(frequency * 65536.0f));
    send(3, pack(subscribe_blockId, subscribe_subId, rate_16_16), bitField);
}

void RequestDataBlock::Unsubscribe(std::uint8_t unsubscribe_blockId, std::uint8_t unsubscribe_subId,
                                   std::uint8_t bitField) {
    send(5, {unsubscribe_blockId, unsubscribe_subId}, bitField);
}

void RequestDataBlock::Unit(std::uint8_t unit_blockId, std::uint8_t unit_subId, std::uint8_t bitField) {
    send(7, {unit_blockId, unit_subId}, bitField);
}

EventDataBlock::EventDataBlock(Device& device)
    : DataBlock(device, BlockId,
                {{0, 0},  {1, 2},  {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 2},  {32, 0}, {33, 0}, {34, 0},
                 {35, 2}, {36, 0}, {37, 0}, {38, 0}, {39, 0}, {40, 0}, {41, 1}, {42, 0}, {43, 2}, {44, 0}, {45, 2}}) {}

void EventDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records.first()) OnButtonEvent(r.u8(0), r.u8(1));
        break;
    case 7:
        for (const Record r : records.first()) OnJoystickEvent(Float2{joystick_axis(r, 0), joystick_axis(r, 1)});
        break;
    case 35:
        for (const Record r : records.first()) OnMagnetEvent(r.u8(0), r.u8(1));
        break;
    case 37: OnMagnetLocalizationRefresh(); break;
    case 41:
        for (const Record r : records.first()) OnSystemEvent(r.u8(0));
        break;
    case 43:
        for (const Record r : records.first()) OnStorageEvent(r.u8(0), r.u8(1));
        break;
    case 45:
        for (const Record r : records.first()) OnLEDEvent(r.u8(0), r.u8(1));
        break;
    }
}

PowerDataBlock::PowerDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 0}, {1, 3}, {2, 0}, {3, 4}, {4, 0}, {5, 9}, {6, 0}, {7, 1}}) {}

void PowerDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records.first()) OnBatteryInfo(r.u8(0), r.u16(1));
        break;
    case 3:
        for (const Record r : records.first()) OnBatteryStateOfCharge(r.u8(0), r.u16(1), r.flag(3));
        break;
    case 5:
        for (const Record r : records.first()) OnBatteryStatus(r.flag(0), r.f32(1), r.f32(5));
        break;
    }
}

void PowerDataBlock::SendPowerCommand(std::uint8_t action, std::uint8_t bitField) { send(7, {action}, bitField); }

}  // namespace DalvaneAPI::DataBlocks
