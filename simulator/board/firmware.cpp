#include "simulator/board/firmware.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {

using wire::Id;
using wire::Message;

constexpr std::size_t block_size = 48;
enum State : std::uint8_t { greeting = 4, transfer = 5, received = 6, open = 7, session = 8, success = 255 };

void request(std::vector<Message>& replies, State state, engine::ByteView data) {
    const std::size_t total = (data.size() + block_size - 1) / block_size;
    for (std::size_t index = 0; index < total; ++index) {
        const engine::ByteView rest = data.subspan(index * block_size);
        replies.push_back(Message{Id::firmware_block}
                              .u8(state)
                              .u16(index)
                              .u16(total)
                              .u8(std::min(rest.size(), block_size))
                              .field(rest, block_size));
    }
}

Message progress(State state, std::uint16_t block) { return Message{Id::firmware_progress}.u8(state).u16(block).u8(0); }

}  // namespace

std::vector<Message> Firmware::receive(wire::Command& block, const Identity& identity) {
    const std::uint8_t state = block.u8();
    const std::uint16_t index = block.u16(), total = block.u16();
    const engine::ByteView data = block.bytes(block.u8());
    std::vector<Message> replies;

    if (state == open) {
        awaiting_ = Awaiting::size;
        next_index_ = 0;
        answer_.clear();
        request(replies, session,
                Message{}
                    .u64(identity.serial_number)
                    .u64(Identity::firmware_version)
                    .u64(Identity::hardware_version)
                    .u16(1)
                    .u8(active_slot)
                    .payload);
        return replies;
    }
    if (awaiting_ == Awaiting::nothing) return replies;

    // A block out of turn is passed over, and the acknowledgement tells the host where to go on from.
    if (index == next_index_) {
        answer_.insert(answer_.end(), data.begin(), data.end());
        ++next_index_;
    }
    if (next_index_ == 0) return replies;
    if (awaiting_ == Awaiting::image && lose_acknowledgement == index) {
        lose_acknowledgement.reset();
        return replies;
    }
    replies.push_back(progress(transfer, next_index_ - 1));
    if (next_index_ == total) take_answer(replies);
    return replies;
}

void Firmware::take_answer(std::vector<Message>& replies) {
    engine::Bytes answer = std::exchange(answer_, {});
    next_index_ = 0;
    switch (std::exchange(awaiting_, Awaiting::nothing)) {
    case Awaiting::size:
        announced_size_ = wire::Command(Id::firmware_block, answer).u32();
        awaiting_ = Awaiting::image;
        request(replies, greeting, Message{}.field(engine::bytes_of("Send the image."), 64).payload);
        break;
    case Awaiting::image:
        if (answer.size() != announced_size_) break;
        staged_ = std::move(answer);
        awaiting_ = Awaiting::leave;
        request(replies, received, Message{}.u32(staged_.size()).payload);
        break;
    case Awaiting::leave:
        image_ = std::move(staged_);
        active_slot ^= 1;
        replies.push_back(progress(success, 0));
        break;
    case Awaiting::nothing: break;
    }
}

}  // namespace sim
