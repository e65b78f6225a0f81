// A message's bytes, and the numbers that frame it.

#include <algorithm>
#include <istream>
#include <stdexcept>

#include "morlinx/net/message_protocol.h"

namespace zun {
namespace {

// A number up to 127 takes one byte. A larger one starts with two bytes of 7 bits each, then has
// up to three groups of 15 bits, each two bytes with the low one first. The top bit of a byte or
// group says that more follows. The limit is therefore 14 + 3 * 15 = 59 bits.
constexpr std::uint64_t more_bytes = 0x80, byte_bits = 0x7f, more_groups = 0x8000, group_bits = 0x7fff;
constexpr int most_groups = 3;

// Reads and writes the payload in place, with separate positions for each. Writing changes the
// message's own bytes and fails at the end, as the buffer cannot grow. The streambuf base stands
// before iostream so that it is constructed before iostream receives it.
class Payload_Stream : private std::streambuf, public std::iostream {
public:
    explicit Payload_Stream(const Message_Protocol::Message& message) : std::iostream(this), raw_(message.raw) {
        char* const begin = reinterpret_cast<char*>(message.data.data());
        setg(begin, begin, begin + message.data.size());
        setp(begin, begin + message.data.size());
    }

private:
    // Keeps the bytes alive when the stream outlasts its message.
    std::shared_ptr<engine::Bytes> raw_;
};

template <class Byte>
std::span<Byte> available(std::span<Byte> buffer, int offset, std::uint64_t length) {
    // A bad offset gives an empty span, which the reader and the writer both report as failure.
    if (offset < 0 || offset > std::ssize(buffer)) return {};
    return buffer.subspan(offset, std::min<std::uint64_t>(length, buffer.size() - offset));
}

}  // namespace

std::unique_ptr<std::iostream> Message_Protocol::Message::stream() const {
    return std::make_unique<Payload_Stream>(*this);
}

Buffer Message_Protocol::Message::buffer() const {
    // The payload is the tail of `raw`, so the difference in size is where it begins.
    return Buffer(raw, static_cast<int>(data_bytes_length), static_cast<int>(raw_length() - data.size()));
}

bool Message_Protocol::write_variable_length_number(std::span<std::uint8_t> buffer, std::uint64_t buffer_bytes_length,
                                                    std::uint64_t number, std::uint64_t& out_written_bytes_count,
                                                    int offset) {
    out_written_bytes_count = 0;
    int groups = 0;
    while (groups <= most_groups && number >> (14 + 15 * groups) != 0) ++groups;
    const std::size_t size = number <= byte_bits ? 1 : 2 + 2 * groups;
    const auto room = available(buffer, offset, buffer_bytes_length);
    // Tested before the first byte is put, so a failure leaves the buffer unchanged and the count
    // 0.
    if (groups > most_groups || room.size() < size) return false;

    const auto put = [&](std::uint64_t byte) { room[out_written_bytes_count++] = static_cast<std::uint8_t>(byte); };
    // The highest bits go first: 100000 needs one group, so the head is 3 and the group 1696,
    // written as 80 83 A0 06 in hex.
    const std::uint64_t head = number >> (15 * groups);
    if (size > 1) put(more_bytes | head >> 7);
    put((groups > 0 ? more_bytes : 0) | (head & byte_bits));
    while (groups-- > 0) {
        const std::uint64_t group = (groups > 0 ? more_groups : 0) | (number >> (15 * groups) & group_bits);
        put(group);
        put(group >> 8);
    }
    return true;
}

bool Message_Protocol::read_variable_length_number(engine::ByteView buffer, std::uint64_t buffer_bytes_length,
                                                   std::uint64_t& out_number, std::uint64_t& out_read_bytes_count,
                                                   int offset) {
    const auto bytes = available(buffer, offset, std::min<std::uint64_t>(buffer_bytes_length, longest_number_bytes));
    std::uint64_t number = 0;
    std::size_t read = 0;
    bool goes_on = true;
    for (; goes_on && read < 2 && read < bytes.size(); ++read) {
        number = number << 7 | (bytes[read] & byte_bits);
        goes_on = bytes[read] & more_bytes;
    }
    for (; goes_on && read + 2 <= bytes.size(); read += 2) {
        const std::uint64_t group = bytes[read] | bytes[read + 1] << 8;
        number = number << 15 | (group & group_bits);
        goes_on = group & more_groups;
    }
    // An unfinished number and an overlong one look alike here; parse_received tells them apart by
    // how many bytes it had.
    out_number = goes_on ? UINT64_MAX : number;
    out_read_bytes_count = goes_on ? 0 : read;
    return !goes_on;
}

Message_Protocol::Message Message_Protocol::build_message(std::uint64_t type, engine::ByteView data_buffer, int offset,
                                                          int data_buffer_bytes_count) {
    const std::int64_t rest = std::ssize(data_buffer) - offset;
    const std::int64_t count = data_buffer_bytes_count == -1 ? rest : data_buffer_bytes_count;
    if (offset < 0 || count < 0 || count > rest) throw std::out_of_range("the payload lies outside its buffer");

    const auto raw = std::make_shared<engine::Bytes>();
    // Length before type, the order in which parse_received expects them.
    for (const std::uint64_t number : {static_cast<std::uint64_t>(count), type & 0xff}) {
        std::uint8_t bytes[longest_number_bytes];
        std::uint64_t written = 0;
        write_variable_length_number(bytes, sizeof bytes, number, written);
        raw->insert(raw->end(), bytes, bytes + written);
    }
    const auto payload = data_buffer.subspan(offset, count);
    raw->insert(raw->end(), payload.begin(), payload.end());
    // The span is taken after the last insert, since an insert may move the bytes.
    return {type, payload.size(), std::span(*raw).last(payload.size()), raw};
}

}  // namespace zun
