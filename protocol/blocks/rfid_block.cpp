#include "protocol/blocks/rfid_block.h"

namespace DalvaneAPI::DataBlocks {
namespace {

/// Each attribute is its size, type and format, then its data. One that runs past the end is left out.
std::vector<RFIDDataBlock::ObjectAttribute> read_attributes(ByteView rest) {
    constexpr std::size_t header = 3;
    std::vector<RFIDDataBlock::ObjectAttribute> attributes;
    while (rest.size() >= header && rest.size() >= header + rest[0]) {
        attributes.push_back({rest[0], rest[1], rest[2], pack(rest.subspan(header, rest[0]))});
        rest = rest.subspan(header + rest[0]);
    }
    return attributes;
}

}  // namespace

RFIDDataBlock::RFIDDataBlock(Device& device)
    : DataBlock(device, BlockId,
                {{0, 0},   {1, 17}, {2, 2},  {3, 10},  {4, 0},  {5, 2},   {6, 0},  {7, 2},   {8, 2},  {9, 18},
                 {10, 16}, {11, 1}, {12, 0}, {13, 10}, {14, 0}, {15, 18}, {16, 8}, {17, 32}, {18, 0}, {19, 1}}) {}

void RFIDDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records) OnInfo(r.u8(0), r.get<std::array<float, 4>>(1));
        break;
    case 3:
        for (const Record r : records) OnTagId(r.u8(0), r.u64(1), r.u8(9));
        break;
    case 5:
        for (const Record r : records) OnReader(r.u8(0), r.u8(1));
        break;
    case 7:
        for (const Record r : records) OnRfidPower(r.u8(0), r.u8(1));
        break;
    case 9:
        for (const Record r : records) OnObjectId(r.u8(0), r.u32(1), r.u32(5), r.u64(9), r.u8(17));
        break;
    case 11: raise_attributes(frame.Data()); break;
    case 13:
        for (const Record r : records) OnProductionConfig(r.u32(0), r.u32(4), r.u8(8), r.u8(9));
        break;
    case 15:
        for (const Record r : records) OnProductionFlashStatus(r.u32(0), r.u32(4), r.u64(8), r.u8(16), r.u8(17));
        break;
    case 17:
        for (const Record r : records) OnProductionCount(r.u32(0), r.u32(4), r.u64(8), r.u64(16), r.u64(24));
        break;
    }
}

void RFIDDataBlock::raise_attributes(ByteView payload) {
    if (OnObjectAttr.empty()) return;
    switch (payload.size()) {
    case 1: OnObjectAttr(Attributes()); break;
    case 2: OnObjectAttrError(payload[1]); break;
    default: OnObjectAttr(Attributes(read_attributes(payload)));
    }
}

void RFIDDataBlock::Object_id_c(std::uint8_t reader, std::uint8_t mode, std::uint8_t bitField) {
    send(8, {reader, mode}, bitField);
}

void RFIDDataBlock::Object_attr_c(std::uint32_t VID, std::uint32_t PID, std::uint64_t UID, std::uint8_t bitField) {
    send(10, pack(VID, PID, UID), bitField);
}

}  // namespace DalvaneAPI::DataBlocks
