#pragma once

#include <optional>

#include "protocol/frame.h"

namespace DalvaneAPI {

class Device;

/// Cuts frames out of the bytes that a link delivers, in whatever pieces, and hands them to the device's codecs.
///
/// There are two independent buffers, because Bluetooth delivers on two characteristics whose bytes must not mix.
/// Each is fed by one thread at a time, and the codecs' events are raised on that thread.
///
/// The wire carries no length, so a damaged or made-up header can announce up to 65535 records, which at a board's
/// pace would take many minutes to arrive. Such a frame is not trusted: while a frame longer than `longest_short_frame`
/// is being read, its bytes are searched for a short frame with a CRC, and the first one that checks out ends the
/// long one. A pose, a button or any other event is a short frame, so tracking comes back with the board's next pose;
/// and a long frame that a board sends whole is still taken whole, since a frame with a good CRC inside it would have
/// to come about by chance.
class StreamParser {
public:
    /// In bytes, from the sync byte to the CRC.
    static constexpr std::size_t longest_short_frame = 256;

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

        bool isLong = false;  ///< Whether `currentFrame` is longer than a short frame, and so can be overtaken.
        Frame overtaker;      ///< A short frame that began inside the long one.
        ParsingState overtakerState = ParsingState::WAIT_SYNC;
    };

    explicit StreamParser(Device& device) : _device(device) {}

    void DispatchToBuffer(ByteView receivedBytes, bool usePrimaryBuffer);

    /// Examines every byte. Noise is skipped, an unknown message costs its four header bytes, a frame with a bad CRC
    /// is dropped whole, and a long frame gives way to a short one with a good CRC that begins inside it.
    void Parse(ByteView receivedBytes, Buffer& buffer);

    /// Announces a complete frame and gives it to the codec of its block.
    void Interprete(const Frame& frame);

private:
    /// How the frame being read fared with the bytes that it has just taken.
    enum class Outcome { reading, complete, crc_failed, dropped, became_long };

    /// The reading of one frame: the frame and what its next byte is.
    struct Reader {
        Frame& frame;
        ParsingState& state;
        bool is_overtaker;  ///< Then it gives up, as soon as it can tell, a frame that could not overtake.
    };

    void take_next(Buffer& buffer);
    /// Reads the bytes that the long frame is about to take, and gives how many of them end a short frame that
    /// checks out.
    std::optional<std::size_t> find_overtaker(Buffer& buffer, ByteView bytes) const;

    /// Takes bytes into the reader's frame until they run out or something comes of them. `taken` grows by as many.
    Outcome read(Reader reader, ByteView unread, std::size_t& taken) const;
    /// Once the payload's size is known.
    Outcome after_size(Reader reader) const;
    /// Each of these returns what must follow its field; `WAIT_SYNC` once the frame is over.
    static ParsingState after_payload(const Frame& frame);
    static ParsingState after_packet_number(const Frame& frame);
    static ParsingState after_error(const Frame& frame);

    Device& _device;
    Buffer _primaryBuffer;
    Buffer _secondaryBuffer;
};

}  // namespace DalvaneAPI
