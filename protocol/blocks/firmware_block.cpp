#include "protocol/blocks/firmware_block.h"

#include <stdexcept>

#include "engine/base/files.h"
#include "protocol/tools.h"

namespace DalvaneAPI::DataBlocks {
namespace {

constexpr std::string_view slot_file_mark = "NUBOSLOT";
constexpr std::size_t slot_header_size = slot_file_mark.size() + sizeof(std::uint32_t);
constexpr std::size_t block_header_size = 6;
constexpr std::size_t block_record_size = block_header_size + FirmwareDataBlock::block_capacity;

}  // namespace

FirmwareDataBlock::StartDalvaneSession::StartDalvaneSession(ByteView data) {
    if (data.size() != 27) throw std::out_of_range("data");
    const Record record(data);
    SerialNumber = record.u64(0);
    FirmwareVersion = Tools::UInt64VersionToString(data, 8);
    HardwareVersion = Tools::UInt64VersionToString(data, 16);
    UpgradeVersion = record.u16(24);
    ActiveSlot = record.u8(26);
}

FirmwareDataBlock::FirmwareDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 1}, {1, 54}, {2, 0}, {3, 60}, {4, 0}, {5, 1}, {6, 0}, {7, 4}}) {}

void FirmwareDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records.first()) raise_block(frame, r);
        break;
    case 3:
        for (const Record r : records) {
            OnUpgradeStatus(r.u8(0), r.u8(1), r.u64(2), r.u64(10), r.u64(18), r.u64(26), r.u64(34), r.u64(42),
                            r.u16(50), r.u64(52));
        }
        break;
    case 5:
        for (const Record r : records.first()) OnUpgradeFlashLockState(r.u8(0) == 1);
        break;
    case 7:
        for (const Record r : records.first()) OnUpgradeProcessACK(r.u8(0), r.u16(1), r.u8(3));
        break;
    }
}

void FirmwareDataBlock::raise_block(const Frame& frame, Record record) {
    const std::uint8_t size = record.u8(5);
    if (size > block_capacity) return;
    const BlockEvent& event = frame.MaskBitField(Frame::is_acknowledgement) ? OnBlockACK : OnBlockHandshake;
    event(record.u8(0), record.u16(1), record.u16(3), size, record.view(block_header_size, size));
}

void FirmwareDataBlock::Upgrade(std::uint8_t stateId, std::uint16_t block_index, std::uint16_t total_blocks,
                                std::uint8_t effective_size, ByteView block_data, std::uint8_t bitField) {
    if (effective_size > std::min(block_capacity, block_data.size())) return;
    send(1, pack(stateId, block_index, total_blocks, effective_size, block_data.first(effective_size)), bitField);
}

void FirmwareDataBlock::StartUpgrade() { Upgrade(Stage::open, 0, 1, 0, {}, upgrade_bit_field); }

int FirmwareDataBlock::SerializeUpgradeBlocks(const std::vector<UpgradeBlock>& blocks, const std::string& filename,
                                              const std::string& path) {
    Bytes file = pack(slot_file_mark, static_cast<std::uint32_t>(blocks.size()));
    for (const UpgradeBlock& block : blocks) {
        const Bytes record = pack(block.stateId, block.index, block.totalBlocks, block.effectiveSize, block.data);
        file.insert(file.end(), record.begin(), record.end());
    }
    return engine::write_file(path + "/" + filename, file) ? 0 : 1;
}

auto FirmwareDataBlock::DeserializeUpgradeBlocks(const std::string& filename, const std::string& path)
    -> std::optional<std::vector<UpgradeBlock>> {
    const std::optional<Bytes> file = engine::read_bytes(path + "/" + filename);
    return file ? decode_slot_file(*file) : std::nullopt;
}

auto FirmwareDataBlock::decode_slot_file(ByteView file) -> std::optional<std::vector<UpgradeBlock>> {
    if (file.size() < slot_header_size || !engine::text_of(file).starts_with(slot_file_mark)) return std::nullopt;
    const ByteView body = file.subspan(slot_header_size);
    if (body.size() != Record(file).u32(slot_file_mark.size()) * block_record_size) return std::nullopt;

    std::vector<UpgradeBlock> blocks;
    for (const Record r : Records(body, block_record_size)) {
        if (r.u8(5) > block_capacity) return std::nullopt;
        blocks.push_back(
            {r.u8(0), r.u16(1), r.u16(3), r.u8(5), r.get<decltype(UpgradeBlock::data)>(block_header_size)});
    }
    return blocks;
}

}  // namespace DalvaneAPI::DataBlocks
