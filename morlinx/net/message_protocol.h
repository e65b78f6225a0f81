#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <vector>

#include "morlinx/core/bytes/buffer.h"
#include "morlinx/net/socket.h"

namespace zun {

/// Typed messages over a connected TCP socket. A frame on the wire is the payload's length and the type, each as a
/// variable-length number, and then the payload.
///
/// The owner polls it: each send or receive moves at most one piece. What came and went is filed by type, and by frame
/// of the application, which lasts from one `next_frame` to the next. Keep to one of the two sends.
class Message_Protocol {
public:
    /// A peer that announces more is cut off.
    static constexpr std::uint64_t max_payload_bytes = 64 << 20;

    /// Copies share their bytes.
    struct Message {
        std::uint64_t type = 0;
        std::uint64_t data_bytes_length = 0;
        std::span<std::uint8_t> data;        ///< The payload, inside `raw`.
        std::shared_ptr<engine::Bytes> raw;  ///< The whole frame.
        std::int32_t incremental_id = 0;     ///< Counts the messages received, from 0.

        /// All but `incremental_id`.
        void clear() { *this = {.incremental_id = incremental_id}; }
        std::size_t raw_length() const { return raw ? raw->size() : 0; }
        /// Reads and writes the payload in place, and does not grow.
        std::unique_ptr<std::iostream> stream() const;
        Buffer buffer() const;
    };

    using Messages_By_Type = std::vector<std::vector<Message>>;

    /// Walks this frame's received messages of some types, in order of arrival.
    class Messages_Iterator {
    public:
        Message message;

        Messages_Iterator(const Message_Protocol& protocol, std::vector<int> types);
        bool next_message();

    private:
        const Message_Protocol& protocol_;
        std::vector<int> types_;
        std::vector<std::size_t> positions_;
    };

    Socket* socket = nullptr;  ///< Set, and kept alive, by the owner.

    std::vector<Messages_By_Type> recv_buffers_of_messages_by_type;  ///< A ring of the latest frames.
    std::uint32_t recv_current_frame_buffer_index = 0;
    engine::Bytes recv_current_message_buffer;  ///< Received and not yet consumed.
    std::uint32_t last_recv_parse_head = 0;
    std::uint32_t last_raw_msg_start = 0;
    bool receiving_message_type = false;
    bool receiving_message_data = false;
    Message receiving_message;

    std::vector<std::deque<Message>> send_messages_queues_by_priority;  ///< Priority 0 goes first.
    bool is_sending_message = false;
    Message sending_message;
    std::uint32_t sending_message_sent_bytes = 0;
    std::array<Messages_By_Type, 2> buffers_of_sent_messages_by_type;

    /// What has arrived during this frame.
    const Messages_By_Type& recv_messages_of_last_frame_by_type() const;
    /// What went out during the previous one.
    const Messages_By_Type& sent_messages_of_last_frame_by_type() const;

    /// `per_priority_max_count` is no limit: the queues grow as they must.
    void init(std::uint16_t types_count, std::uint8_t frame_buffering_count, std::uint8_t priorities_count,
              std::uint32_t per_priority_max_count);
    void next_frame();

    /// Only the low 8 bits of `type` travel. A count of -1 is the rest of the buffer.
    static Message build_message(std::uint64_t type, engine::ByteView data_buffer, int offset = 0,
                                 int data_buffer_bytes_count = -1);
    bool enqueue_message(Message message, std::uint8_t priority);

    /// Each is false when nothing went out. What a full socket does not take is sent by the next call.
    bool send_message_fragment();
    bool send_message_fragments_packet();
    /// False when nothing came in, or the peer broke the protocol and the connection was closed for it.
    bool receive_message_fragment();

    /// 7 bits in one byte, 14 in two, and then 15 more in each of up to three 16-bit groups. `buffer_bytes_length`
    /// counts from `offset`.
    static bool read_variable_length_number(engine::ByteView buffer, std::uint64_t buffer_bytes_length,
                                            std::uint64_t& out_number, std::uint64_t& out_read_bytes_count,
                                            int offset = 0);
    static bool write_variable_length_number(std::span<std::uint8_t> buffer, std::uint64_t buffer_bytes_length,
                                             std::uint64_t number, std::uint64_t& out_written_bytes_count,
                                             int offset = 0);

private:
    static constexpr std::size_t longest_number_bytes = 8;

    /// A message whose last byte is in the segment, and how many of the segment's bytes must go for it to be out.
    struct Packed {
        Message message;
        std::size_t end;
    };

    std::size_t types_count() const { return buffers_of_sent_messages_by_type[0].size(); }
    /// The unsent part of the current message, or else of the next one. Empty when the queues are.
    engine::ByteView bytes_to_send();
    bool send_bytes(engine::ByteView bytes, int& sent);
    void file_as_sent(const Message& message);
    void top_up_segment();

    bool parse_received();
    void file_received_message();
    bool cut_off_peer(std::string_view reason);

    engine::Bytes segment_;
    std::deque<Packed> packed_;
    engine::Bytes incoming_;  ///< Where the socket writes; it only grows.
    int current_sent_index_ = 0, last_sent_index_ = 1;
    std::int32_t last_incremental_id_ = -1;
};

}  // namespace zun
