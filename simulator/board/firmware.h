#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulator/board/identity.h"

namespace sim {

/// The board's side of a firmware upgrade. Once the host has opened one, the board leads: it makes three requests,
/// each when the last has been answered, and takes each answer one block at a time, acknowledging each:
///
/// | state | it sends             | it is answered with                            |
/// |-------|----------------------|------------------------------------------------|
/// | 8     | who it is            | the image's size, as a u32, in state 8         |
/// | 4     | a 100-byte greeting  | the image, in state 5                          |
/// | 6     | the size received    | anything, in state 6, as the leave to install  |
///
/// It looks at each answer before it asks for the next, and sends the blocks of a request one `pace` apart, as a
/// board does over a slow link. The host has one block to send after each request and after each acknowledgement
/// but the last of an answer. A block that comes at any other time is refused, as is a block of another stage.
class Firmware {
public:
    /// Seconds before each block of a request.
    static constexpr double pace = 0.03;

    /// The memory slot that the board runs from. An upgrade moves it to the other one.
    std::uint8_t active_slot = 0;
    /// A block of the image whose acknowledgement is to be lost, once.
    std::optional<std::uint16_t> lose_acknowledgement;
    /// A block of the next request that has it, which is lost on the way, once. The board notices, and sends that
    /// request again from its start: the host sees its blocks out of order and repeated.
    std::optional<std::uint16_t> lose_request_block;

    /// Every byte tells its place, so that a greeting put together wrongly shows.
    static engine::Bytes greeting();

    /// What the latest upgrade has installed.
    const engine::Bytes& image() const { return image_; }
    /// Each block that it has refused, such as "block 0 of state 5, while it was still asking".
    const std::vector<std::string>& refused() const { return refused_; }

    /// Takes one block from the host, and gives what the board says to it at once.
    std::vector<wire::Message> receive(wire::Command& block, const Identity& identity, double now);
    /// Gives the blocks of its request that are due by `now`.
    std::vector<wire::Message> advance(double now);

private:
    enum class Awaiting { nothing, size, image, leave };

    /// Why a block of this stage would be out of turn now; empty when it is welcome.
    std::string fault_with(std::uint8_t state) const;
    void ask(std::uint8_t state, engine::ByteView data, double now);
    void take_answer(std::vector<wire::Message>& replies, double now);

    Awaiting awaiting_ = Awaiting::nothing;
    std::vector<wire::Message> asking_;  ///< The blocks of its request that are still to go.
    double asks_at_ = 0;                 ///< When the first of them goes.
    std::uint16_t next_index_ = 0;
    engine::Bytes answer_;  ///< As far as it has arrived.
    std::uint32_t announced_size_ = 0;
    engine::Bytes staged_;
    engine::Bytes image_;
    std::vector<std::string> refused_;
};

}  // namespace sim
