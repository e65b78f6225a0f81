#include "protocol/firmware/packet.h"

namespace DalvaneAPI::FirmwareUpgrade {
namespace {

/// Moves bytes from the front of `source` until `target` has `size` of them.
ByteView fill(Bytes& target, std::uint64_t size, ByteView source) {
    const ByteView taken =
        source.first(std::min<std::uint64_t>(source.size(), size - std::min<std::uint64_t>(size, target.size())));
    target.insert(target.end(), taken.begin(), taken.end());
    return source.subspan(taken.size());
}

}  // namespace

Packet Packet::request(std::uint8_t state_id, Bytes data) {
    return {{.stateId = state_id, .totalSize = data.size()}, std::move(data)};
}

Bytes Packet::Content() const { return pack(Header.mode, Header.stateId, Header.info, Header.totalSize, Data); }

ByteView Packet::AppendData(ByteView dataToAppend) { return fill(Data, Header.totalSize, dataToAppend); }

std::uint16_t Packet::TotalBlockCount() const {
    return static_cast<std::uint16_t>((Data.size() + UpgradePayloadSize - 1) / UpgradePayloadSize);
}

std::optional<DataBlocks::FirmwareDataBlock::UpgradeBlock> Packet::current_block() const {
    if (CurrentBlockIndex >= TotalBlockCount()) return std::nullopt;
    const ByteView rest = ByteView(Data).subspan(CurrentBlockIndex * UpgradePayloadSize);
    const auto size = static_cast<std::uint8_t>(std::min(rest.size(), UpgradePayloadSize));
    DataBlocks::FirmwareDataBlock::UpgradeBlock block{Header.stateId, CurrentBlockIndex, TotalBlockCount(), size};
    std::copy_n(rest.begin(), size, block.data.begin());
    return block;
}

bool PacketReader::ParseIncomingData(ByteView readBuffer, const std::function<void(const Packet&)>& on_packet) {
    while (!readBuffer.empty()) {
        if (!_packet) {
            readBuffer = fill(header_, Packet::HeaderSize, readBuffer);
            if (header_.size() < Packet::HeaderSize) break;
            const Record fields(header_);
            if (fields.u64(10) > Packet::largest_size) return false;
            _packet = Packet{{fields.u8(0), fields.u8(1), fields.u64(2), fields.u64(10)}};
            header_.clear();
        }
        readBuffer = _packet->AppendData(readBuffer);
        if (_packet->IsComplete()) on_packet(*std::exchange(_packet, std::nullopt));
    }
    return true;
}

}  // namespace DalvaneAPI::FirmwareUpgrade
