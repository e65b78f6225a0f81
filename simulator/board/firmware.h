#pragma once

#include <optional>
#include <vector>

#include "simulator/board/identity.h"

namespace sim {

/// The board's side of a firmware upgrade. Once the host has opened one, the board makes three requests, each when
/// the last has been answered:
///
/// | state | it sends           | it is answered with                            |
/// |-------|--------------------|------------------------------------------------|
/// | 8     | who it is          | the image's size, as a u32                     |
/// | 4     | a 64-byte greeting | the image, in state 5                          |
/// | 6     | the size received  | anything, as the leave to install the image    |
class Firmware {
public:
    /// The memory slot that the board runs from. An upgrade moves it to the other one.
    std::uint8_t active_slot = 0;
    /// A block of the image whose acknowledgement is to be lost, once.
    std::optional<std::uint16_t> lose_acknowledgement;

    /// What the latest upgrade has installed.
    const engine::Bytes& image() const { return image_; }

    /// Takes one block from the host, and gives what the board says to it.
    std::vector<wire::Message> receive(wire::Command& block, const Identity& identity);

private:
    enum class Awaiting { nothing, size, image, leave };

    void take_answer(std::vector<wire::Message>& replies);

    Awaiting awaiting_ = Awaiting::nothing;
    std::uint16_t next_index_ = 0;
    engine::Bytes answer_;  ///< As far as it has arrived.
    std::uint32_t announced_size_ = 0;
    engine::Bytes staged_;
    engine::Bytes image_;
};

}  // namespace sim
