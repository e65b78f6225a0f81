#pragma once

#include "protocol/frame.h"

namespace DalvaneAPI {

class Device;

/// Cuts frames out of the bytes that a link delivers, in whatever pieces, and hands them to the device's codecs.
///
/// There are two independent buffers, because Bluetooth delivers on two characteristics whose bytes must not mix.
/// Each is fed by one thread at a time, and the codecs' events are raised on that thread.
class StreamParser {
public:
    /// What the next byte is.
    enum class ParsingState {
        WAIT_SYNC,
        BITFIELD,
        BLOCK_ID,
        SUB_ID,
        REPEAT_1,
        REPEAT_2,
        DATA,
        PACKET_NUM,
        ERROR,
        CRC_1,
        CRC_2
    };

    struct Buffer {
        Bytes data;  ///< The delivery being examined. A frame that it leaves unfinished waits in `currentFrame`.
        Frame currentFrame;
        ParsingState parsingState = ParsingState::WAIT_SYNC;
        std::size_t parseIndex = 0;  ///< The next byte of `data`.
    };

    explicit StreamParser(Device& device) : _device(device) {}

    void DispatchToBuffer(ByteView receivedBytes, bool usePrimaryBuffer);

    /// Examines every byte once. Noise is skipped, an unknown message costs its four header bytes, and a frame with
    /// a bad CRC is dropped whole.
    void Parse(ByteView receivedBytes, Buffer& buffer);

    /// Announces a complete frame and gives it to the codec of its block.
    void Interprete(const Frame& frame);

private:
    /// Each of these takes its bytes, and returns what must follow them; `WAIT_SYNC` once the frame is over.
    ParsingState take_next(Buffer& buffer);
    ParsingState take_sub_id(Frame& frame, std::uint8_t byte);
    ParsingState take_payload(Buffer& buffer);
    ParsingState after_payload(const Frame& frame);
    ParsingState after_packet_number(const Frame& frame);
    ParsingState after_error(const Frame& frame);

    Device& _device;
    Buffer _primaryBuffer;
    Buffer _secondaryBuffer;
};

}  // namespace DalvaneAPI
