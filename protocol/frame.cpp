#include "protocol/frame.h"

#include "protocol/tools.h"

namespace DalvaneAPI {
namespace {

void append_u16(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

Frame::Frame(std::uint8_t bitField, std::uint8_t blockId, std::uint8_t subId, std::optional<Bytes> data,
             std::uint16_t repetition, std::uint8_t packetNumber) {
    set_BitField(data ? bitField : static_cast<std::uint8_t>(bitField & ~has_data));
    set_BlockId(blockId);
    set_SubId(subId);
    if (MaskBitField(has_repetition)) {
        _repetition = repetition;
        append_u16(_content, repetition);
    }
    if (data) {
        _data = std::move(*data);
        _content.insert(_content.end(), _data.begin(), _data.end());
    }
    if (MaskBitField(has_packet_number)) set_PacketNumber(packetNumber);
    if (MaskBitField(has_crc)) append_u16(_content, Tools::CRC_16_ccitt(_content));
}

bool Frame::CheckCRC() {
    const auto received = static_cast<std::uint16_t>(_crc[0] | _crc[1] << 8);
    const std::uint16_t computed = Tools::CRC_16_ccitt(_content);
    append_u16(_content, received);
    return computed == received;
}

void Frame::Drop() {
    _bitField = _blockId = _subId = _blockSize = _packetNumber = _error = 0;
    _repetition = 1;
    _dataIndex = 0;
    _crc = {};
    _data.clear();
    _content.clear();
}

}  // namespace DalvaneAPI
