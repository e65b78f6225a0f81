#include "protocol/blocks/product_info_block.h"

namespace DalvaneAPI::DataBlocks {
namespace {

constexpr std::string_view class_name = "DalvaneAPI.DataBlocks.ProductInfoDataBlock";
constexpr std::size_t name_size = 40;

/// Bytes that are not ASCII read as question marks.
std::string ascii(std::string text) {
    std::ranges::replace_if(text, [](unsigned char c) { return c > 127; }, '?');
    return text;
}

}  // namespace

ProductInfoDataBlock::ProductInfoDataBlock(Device& device)
    : DataBlock(device, BlockId,
                {{0, 0},
                 {1, 64},
                 {2, 0},
                 {3, 2},
                 {4, 0},
                 {5, 36},
                 {6, 0},
                 {7, 4},
                 {8, 0},
                 {9, 40},
                 {10, 0},
                 {11, 4},
                 {12, 1},
                 {13, 33}}) {}

void ProductInfoDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records.first()) raise_description(r);
        break;
    case 3:
        for (const Record r : records.first()) OnFabricationDate(r.u8(0), r.u8(1));
        break;
    case 5:
        for (const Record r : records.first()) OnActiveArea(r.float3(0), r.get<std::array<float, 6>>(12));
        break;
    case 7:
        for (const Record r : records.first()) OnDatetime(Tools::UInt32ToDateTime(r.u32(0)));
        break;
    case 9:
        for (const Record r : records.first()) OnUsername(r.text(0, name_size));
        break;
    case 11:
        for (const Record r : records.first()) OnAssemblyDate(Tools::UInt32ToDateTime(r.u32(0)));
        break;
    case 13:
        for (const Record r : records.first()) OnKeys(r.u8(0), r.get<Key>(1));
        break;
    }
}

void ProductInfoDataBlock::raise_description(Record record) {
    if (OnDescription.empty() && OnDescription_stringArr.empty()) return;
    const std::string unique_id = ascii(record.text(16, 20));
    const std::string model = ascii(record.text(44, 20));
    const std::uint64_t serial_number = record.u64(36);
    const ByteView versions = record.view(0, 16);
    OnDescription(std::array{record.u64(0), record.u64(8), serial_number}, unique_id, model);
    OnDescription_stringArr(std::array{Tools::UInt64VersionToString(versions, 0),
                                       Tools::UInt64VersionToString(versions, 8), unique_id,
                                       std::to_string(serial_number), model});
}

bool ProductInfoDataBlock::Set_Device_Name(std::string_view deviceName, std::uint8_t bitField) {
    if (deviceName.size() > name_size) {
        Tools::Debug(class_name, "Set_Device_Name", "The name is longer than 40 bytes.");
        return false;
    }
    send(9, pack(deviceName), bitField);
    return true;
}

void ProductInfoDataBlock::SetTargetKey(std::uint8_t keyID, std::uint8_t bitField) { send(12, {keyID}, bitField); }

void ProductInfoDataBlock::SaveKey(std::uint8_t keyID, ByteView keyData, std::uint8_t bitField) {
    if (keyData.size() < sizeof(Key)) {
        Tools::Debug(class_name, "SaveKey", "The key is shorter than 32 bytes.");
        return;
    }
    send(13, pack(keyID, keyData), bitField);
}

}  // namespace DalvaneAPI::DataBlocks
