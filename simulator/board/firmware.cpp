/*
 * Plays the board's part in an upgrade as a state machine. Blocks from the host are gathered into
 * an answer; its last block makes the board judge it, move to the next stage and queue the next
 * request, which then leaves block by block as time is advanced. The index and the gathered bytes
 * belong to one answer and are cleared together between stages. A refused block changes neither.
 */
#include "simulator/board/firmware.h"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/base/log.h"

namespace sim {
namespace {

using wire::Id;
using wire::Message;

constexpr std::size_t block_size = 48;
enum State : std::uint8_t { asks_for_image = 4, transfer = 5, received = 6, open = 7, session = 8, success = 255 };

Message progress(State state, std::uint16_t block) { return Message{Id::firmware_progress}.u8(state).u16(block).u8(0); }

}  // namespace

engine::Bytes Firmware::greeting() {
    engine::Bytes bytes(100);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

std::vector<Message> Firmware::receive(wire::Command& block, const Identity& identity, double now) {
    const std::uint8_t state = block.u8();
    const std::uint16_t index = block.u16(), total = block.u16();
    const engine::ByteView data = block.bytes(block.u8());
    std::vector<Message> replies;

    // Comes before the check of the stage, so the host can start afresh at any point. The queue of
    // an earlier request is replaced, while an image already installed stays.
    if (state == open) {
        awaiting_ = Awaiting::size;
        next_index_ = 0;
        answer_.clear();
        ask(session,
            Message{}
                .u64(identity.serial_number)
                .u64(Identity::firmware_version)
                .u64(Identity::hardware_version)
                .u16(1)
                .u8(active_slot)
                .payload,
            now);
        return replies;
    }
    if (const std::string fault = fault_with(state); !fault.empty()) {
        refused_.push_back(fmt::format("block {} of state {}, {}", index, state, fault));
        engine::log_warning("The simulated board refused firmware {}", refused_.back());
        return replies;
    }

    // A block out of order is passed over, and the acknowledgement tells the host where to go on from.
    if (index == next_index_) {
        answer_.insert(answer_.end(), data.begin(), data.end());
        ++next_index_;
    }
    // Nothing has been accepted yet, so there is no block to acknowledge; next_index_ - 1 would
    // wrap to 65535.
    if (next_index_ == 0) return replies;
    // The block itself has been kept. When the host repeats it, it is passed over but
    // acknowledged, and if it was the last one, that repeat completes the answer below.
    if (awaiting_ == Awaiting::image && lose_acknowledgement == index) {
        lose_acknowledgement.reset();
        return replies;
    }
    // Goes in before the answer is taken, so that the last acknowledgement precedes the report of
    // success.
    replies.push_back(progress(transfer, next_index_ - 1));
    if (next_index_ == total) take_answer(replies, now);
    return replies;
}

std::vector<Message> Firmware::advance(double now) {
    // Adding up paces rounds a little, and a block due right now should still go.
    constexpr double slack = 1e-5;
    std::vector<Message> due;
    // The due time moves on by a pace and not to `now`, so a late call catches up: asked at 0, a
    // call at 0.1 gives the blocks of 0.03, 0.06 and 0.09 together.
    for (; !asking_.empty() && asks_at_ <= now + slack; asks_at_ += pace) {
        due.push_back(std::move(asking_.front()));
        asking_.erase(asking_.begin());
    }
    return due;
}

std::string Firmware::fault_with(std::uint8_t state) const {
    if (awaiting_ == Awaiting::nothing) return "with no upgrade open";
    if (!asking_.empty()) return "while it was still asking";
    const State stage = awaiting_ == Awaiting::size ? session : awaiting_ == Awaiting::image ? transfer : received;
    if (state != stage) return fmt::format("while it awaited state {}", static_cast<int>(stage));
    return {};
}

void Firmware::ask(std::uint8_t state, engine::ByteView data, double now) {
    // Rounded up: the 100 bytes of the greeting make 147 / 48 = 3 blocks, with 48, 48 and 4 bytes
    // of data.
    const std::size_t total = (data.size() + block_size - 1) / block_size;
    std::vector<Message> blocks;
    for (std::size_t index = 0; index < total; ++index) {
        const engine::ByteView rest = data.subspan(index * block_size);
        blocks.push_back(Message{Id::firmware_block}
                             .u8(state)
                             .u16(index)
                             .u16(total)
                             .u8(std::min(rest.size(), block_size))
                             .field(rest, block_size));
    }
    asking_ = blocks;
    // With block 1 of 3 lost, the host gets 0, 2, 0, 1, 2. A request too short to have that block
    // leaves the setting for a later one.
    if (lose_request_block && *lose_request_block < total) {
        asking_.erase(asking_.begin() + *std::exchange(lose_request_block, std::nullopt));
        asking_.insert(asking_.end(), blocks.begin(), blocks.end());
    }
    asks_at_ = now + pace;
}

void Firmware::take_answer(std::vector<Message>& replies, double now) {
    engine::Bytes answer = std::exchange(answer_, {});
    next_index_ = 0;
    // The stage is cleared first, so a case that sets no new one ends the upgrade.
    switch (std::exchange(awaiting_, Awaiting::nothing)) {
    case Awaiting::size:
        announced_size_ = wire::Command(Id::firmware_block, answer).u32();
        awaiting_ = Awaiting::image;
        ask(asks_for_image, greeting(), now);
        break;
    case Awaiting::image:
        // An image of another size than announced ends the upgrade here; the installed image and
        // the slot stay as they were.
        if (answer.size() != announced_size_) break;
        staged_ = std::move(answer);
        awaiting_ = Awaiting::leave;
        ask(received, Message{}.u32(staged_.size()).payload, now);
        break;
    case Awaiting::leave:
        // Until this leave the new image is only staged. The slot flips between 0 and 1.
        image_ = std::move(staged_);
        active_slot ^= 1;
        replies.push_back(progress(success, 0));
        break;
    case Awaiting::nothing: break;
    }
}

}  // namespace sim
