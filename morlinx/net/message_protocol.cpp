/*
 * Frames messages over a stream socket and sorts them by type. Outgoing messages wait in queues by
 * priority and leave in pieces, either straight from the current message or through a segment
 * buffer; once sent whole they are filed for the frame. Incoming bytes gather in one buffer, where
 * a small state machine reads length, type and payload in turn and files each message. init must
 * come first, as it sizes the lists, and next_frame turns the buffers over.
 */
#include "morlinx/net/message_protocol.h"

#include <fmt/core.h>

#include <algorithm>

#include "morlinx/core/log.h"

namespace zun {
namespace {

constexpr std::size_t segment_bytes = Net::TCP_PACKET_DATA_BYTES;

void empty_lists(Message_Protocol::Messages_By_Type& lists) {
    // Only the inner lists are emptied; the outer one keeps an entry for each type, which indexing
    // by type relies on.
    for (auto& list : lists) list.clear();
}

engine::ByteView at_most(std::size_t count, engine::ByteView bytes) {
    return bytes.first(std::min(count, bytes.size()));
}

}  // namespace

void Message_Protocol::init(std::uint16_t types_count, std::uint8_t frame_buffering_count,
                            std::uint8_t priorities_count, std::uint32_t) {
    // Everything but the socket is reset, so queued and half-received messages are dropped.
    Socket* const kept = socket;
    *this = {};
    socket = kept;
    // At least one frame buffer is made, so that index 0 exists.
    recv_buffers_of_messages_by_type.assign(std::max<int>(frame_buffering_count, 1), Messages_By_Type(types_count));
    send_messages_queues_by_priority.resize(priorities_count);
    buffers_of_sent_messages_by_type.fill(Messages_By_Type(types_count));
}

// This is the buffer that file_received_message fills, so a message can be seen as soon as it is
// filed, until next_frame moves on.
const Message_Protocol::Messages_By_Type& Message_Protocol::recv_messages_of_last_frame_by_type() const {
    return recv_buffers_of_messages_by_type.at(recv_current_frame_buffer_index);
}

const Message_Protocol::Messages_By_Type& Message_Protocol::sent_messages_of_last_frame_by_type() const {
    return buffers_of_sent_messages_by_type[last_sent_index_];
}

// Received messages go round a ring: with three buffers the index runs 0, 1, 2, 0, and a buffer is
// emptied when its turn comes again. Sent messages use two: the older is emptied and becomes the
// current one, while what was just sent becomes readable as the last frame's.
void Message_Protocol::next_frame() {
    if (++recv_current_frame_buffer_index >= recv_buffers_of_messages_by_type.size())
        recv_current_frame_buffer_index = 0;
    empty_lists(recv_buffers_of_messages_by_type.at(recv_current_frame_buffer_index));
    empty_lists(buffers_of_sent_messages_by_type[last_sent_index_]);
    std::swap(current_sent_index_, last_sent_index_);
}

bool Message_Protocol::enqueue_message(Message message, std::uint8_t priority) {
    if (priority >= send_messages_queues_by_priority.size()) {
        Log::Err(
            fmt::format("message_protocol_enqueue_message was given a priority of {}, but max priority value is {}",
                        priority, send_messages_queues_by_priority.size()));
        return false;
    }
    // Refused here because file_as_sent indexes by type with at(), which would throw once the
    // message had gone out.
    if (message.type >= types_count()) {
        Log::Err(fmt::format("message_protocol_enqueue_message was given a type of {}, but there are only {} types",
                             message.type, types_count()));
        return false;
    }
    send_messages_queues_by_priority[priority].push_back(std::move(message));
    return true;
}

// Gives the unsent rest of the current message, taking the next one only when that is finished. A
// message once begun is therefore never interrupted, even by a higher priority. Queue 0 goes
// first, and a later queue waits until those before it are empty. The view points into the current
// message and ends with it.
engine::ByteView Message_Protocol::bytes_to_send() {
    while (sending_message_sent_bytes >= sending_message.raw_length()) {
        sending_message.clear();
        sending_message_sent_bytes = 0;
        const auto queue = std::ranges::find_if_not(send_messages_queues_by_priority, &std::deque<Message>::empty);
        if (queue == send_messages_queues_by_priority.end()) return {};
        sending_message = std::move(queue->front());
        queue->pop_front();
    }
    is_sending_message = true;
    return engine::ByteView(*sending_message.raw).subspan(sending_message_sent_bytes);
}

bool Message_Protocol::send_bytes(engine::ByteView bytes, int& sent) {
    if (socket->send(bytes, sent)) return true;
    Log::Err("send failed with error " + socket->last_error_name());
    return false;
}

void Message_Protocol::file_as_sent(const Message& message) {
    buffers_of_sent_messages_by_type[current_sent_index_].at(message.type).push_back(message);
}

// Sends at most one segment of one message. It bypasses `segment_`, so do not switch to it from
// send_message_fragments_packet while that still holds bytes, or they would arrive out of order.
bool Message_Protocol::send_message_fragment() {
    const engine::ByteView rest = bytes_to_send();
    if (rest.empty()) return false;

    int sent = 0;
    if (!send_bytes(at_most(segment_bytes, rest), sent)) {
        // A full socket will take the rest later; a broken one never will.
        if (socket->last_error != Socket::Error::CANNOT_SEND_NOW) sending_message_sent_bytes += rest.size();
        return false;
    }
    sending_message_sent_bytes += sent;
    // Compared with the whole rest, not the piece offered, so only the last piece files the
    // message.
    if (sent == std::ssize(rest)) {
        is_sending_message = false;
        Log::Dbg(fmt::format("sent whole message of type {}", sending_message.type));
        file_as_sent(sending_message);
    }
    return true;
}

// Adds bytes from one message at most in a call. Several share a segment only when an earlier send
// left some bytes behind.
void Message_Protocol::top_up_segment() {
    if (segment_.size() == segment_bytes) return;
    const engine::ByteView rest = bytes_to_send();
    const engine::ByteView fitting = at_most(segment_bytes - segment_.size(), rest);
    if (fitting.empty()) return;

    segment_.insert(segment_.end(), fitting.begin(), fitting.end());
    sending_message_sent_bytes += fitting.size();
    if (fitting.size() < rest.size()) return;

    Log::Dbg(fmt::format("buffered to send whole message of type {}", sending_message.type));
    // `end` is where the message stops within the segment. It is noted only once its last byte is
    // in, so that it can be filed when the socket has taken that byte.
    packed_.push_back({sending_message, segment_.size()});
    sending_message.clear();
}

bool Message_Protocol::send_message_fragments_packet() {
    top_up_segment();
    int sent = 0;
    // A failed send keeps the segment as it is, to be offered again by the next call.
    if (segment_.empty() || !send_bytes(segment_, sent)) return false;

    segment_.erase(segment_.begin(), segment_.begin() + sent);
    // With messages ending at 40 and 100 and 60 bytes sent, the first is filed and the second's
    // end becomes 40, matching the shortened segment.
    for (; !packed_.empty() && std::cmp_less_equal(packed_.front().end, sent); packed_.pop_front()) {
        file_as_sent(packed_.front().message);
    }
    for (Packed& waiting : packed_) waiting.end -= sent;
    is_sending_message = !segment_.empty();
    return true;
}

bool Message_Protocol::receive_message_fragment() {
    engine::Bytes& held = recv_current_message_buffer;
    // Within a payload exactly the missing bytes are asked for: with the parse head at 2, a length
    // of 1000 and 300 bytes held, that is 702. Otherwise the header's size is unknown and a
    // segment is asked for.
    const std::size_t wanted = receiving_message_data
                                   ? last_recv_parse_head + receiving_message.data_bytes_length - held.size()
                                   : segment_bytes;
    if (incoming_.size() < wanted) incoming_.resize(wanted);

    int received = 0;
    if (!socket->receive(incoming_, received, 0, static_cast<int>(wanted))) {
        if (socket->last_error == Socket::Error::UNSPECIFIED_ERROR) {
            Log::Dbg("receive failed with error " + socket->last_error_name());
        }
        return false;
    }
    held.insert(held.end(), incoming_.begin(), incoming_.begin() + received);
    if (!parse_received()) return false;

    // A busy stream may never pause between two frames, so what is consumed goes now.
    held.erase(held.begin(), held.begin() + last_raw_msg_start);
    // The parse head counts from the start of the buffer, so it moves back by as much as was
    // erased.
    last_recv_parse_head -= std::exchange(last_raw_msg_start, 0);
    return true;
}

// Takes as many messages as the held bytes complete. True means that it waits for more, false that
// the connection was closed.
bool Message_Protocol::parse_received() {
    for (;;) {
        // Taken anew in each round, because the reserve below may move the buffer.
        const auto unread = engine::ByteView(recv_current_message_buffer).subspan(last_recv_parse_head);
        if (receiving_message_data) {
            if (unread.size() < receiving_message.data_bytes_length) return true;
            file_received_message();
            continue;
        }

        std::uint64_t number = 0, size = 0;
        if (!read_variable_length_number(unread, unread.size(), number, size)) {
            // With fewer bytes than the longest number the rest may still come, and the number is
            // read again from its start. With enough bytes it can never become valid.
            return unread.size() < longest_number_bytes || cut_off_peer("a number of more than three groups");
        }
        last_recv_parse_head += size;
        if (receiving_message_type) {
            receiving_message.type = number;
            Log::Dbg(fmt::format("type = {} received", number));
            recv_current_message_buffer.reserve(last_recv_parse_head + receiving_message.data_bytes_length);
        } else {
            // Checked before it is stored, since the length later decides how much memory is
            // reserved and how much is received.
            if (number > max_payload_bytes) return cut_off_peer(fmt::format("a message length of {} bytes", number));
            receiving_message.data_bytes_length = number;
        }
        // Steps from length to type to payload: the old type flag becomes the data flag, and the
        // type flag flips. Filing the message clears the data flag, which leads back to length.
        receiving_message_data = std::exchange(receiving_message_type, !receiving_message_type);
    }
}

void Message_Protocol::file_received_message() {
    Message& message = receiving_message;
    last_recv_parse_head += message.data_bytes_length;
    // An unknown type is passed over only now, after its payload has been counted, so the next
    // message is still found in the right place.
    if (message.type < types_count()) {
        const auto held = recv_current_message_buffer.begin();
        // The message gets its own copy, header included, because the shared buffer is erased as
        // it is consumed.
        message.raw = std::make_shared<engine::Bytes>(held + last_raw_msg_start, held + last_recv_parse_head);
        message.data = std::span(*message.raw).last(message.data_bytes_length);
        // Counts across all types, which lets Messages_Iterator restore the order of arrival.
        message.incremental_id = ++last_incremental_id_;
        recv_buffers_of_messages_by_type[recv_current_frame_buffer_index][message.type].push_back(message);
    } else {
        Log::Err(fmt::format("received a message with wrong type {}", message.type));
    }
    message.clear();
    last_raw_msg_start = last_recv_parse_head;
    receiving_message_data = false;
}

// After a bad number the start of the next message cannot be found, so the connection ends and
// parsing is reset to expect a length. Messages already filed stay. It returns false so that
// parse_received can pass the result straight on.
bool Message_Protocol::cut_off_peer(std::string_view reason) {
    Log::Err(fmt::format("received {}: closing the connection", reason));
    socket->close();
    socket->last_error = Socket::Error::UNSPECIFIED_ERROR;

    recv_current_message_buffer.clear();
    last_recv_parse_head = last_raw_msg_start = 0;
    receiving_message_type = receiving_message_data = false;
    receiving_message.clear();
    return false;
}

// `positions_` is sized from the member, as the parameter has been moved from; `types_` must
// therefore be declared before it.
Message_Protocol::Messages_Iterator::Messages_Iterator(const Message_Protocol& protocol, std::vector<int> types)
    : protocol_(protocol), types_(std::move(types)), positions_(types_.size()) {}

// Merges the lists of the chosen types by id. Each list is already in order, so comparing their
// next entries is enough: ids 4 and 7 in one and 5 in another come out as 4, 5, 7. A type listed
// twice has two positions and gives its messages twice. Finish before next_frame, which changes
// the buffer under these positions.
bool Message_Protocol::Messages_Iterator::next_message() {
    const Messages_By_Type& received = protocol_.recv_messages_of_last_frame_by_type();
    const Message* earliest = nullptr;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < types_.size(); ++i) {
        const auto type = static_cast<std::size_t>(types_[i]);
        // A negative type turns into a huge index and is skipped like any unknown one.
        if (type >= received.size() || positions_[i] >= received[type].size()) continue;
        const Message& candidate = received[type][positions_[i]];
        if (earliest && candidate.incremental_id >= earliest->incremental_id) continue;
        earliest = &candidate;
        chosen = i;
    }
    if (!earliest) return false;
    message = *earliest;
    ++positions_[chosen];
    return true;
}

}  // namespace zun
