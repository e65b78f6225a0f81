#pragma once

#include <string_view>

#include "protocol/device.h"

namespace support {

/// "B3 06 05" as bytes.
inline engine::Bytes hex(std::string_view text) {
    engine::Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        bytes.push_back(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
    return bytes;
}

/// A frame as a board sends it, with a CRC. More than one record makes it a list.
inline engine::Bytes board_frame(std::uint8_t block, std::uint8_t sub, engine::Bytes payload,
                                 std::uint16_t records = 1) {
    const DalvaneAPI::Frame frame(records == 1 ? 0x06 : 0x46, block, sub, std::move(payload), records);
    return DalvaneAPI::pack(DalvaneAPI::Frame::sync_byte, frame.Content());
}

/// A device without a link: it keeps what is written, and parses what it is fed.
class LoopbackDevice : public DalvaneAPI::Device {
public:
    LoopbackDevice() : Device("Loopback") {}

    bool IsConnected() const override { return true; }
    bool Connect() override { return true; }
    bool Disconnect() override { return true; }
    void Write(DalvaneAPI::Frame frame) override { Debug_Write_Custom_Frame(wire_bytes(std::move(frame))); }
    bool Debug_Write_Custom_Frame(engine::ByteView frame) override {
        written_.insert(written_.end(), frame.begin(), frame.end());
        return true;
    }

    void feed(engine::ByteView bytes) { OnDataReceived(bytes, true); }
    engine::Bytes take_written() { return std::exchange(written_, {}); }

private:
    engine::Bytes written_;
};

}  // namespace support
