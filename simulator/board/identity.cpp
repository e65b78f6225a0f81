/*
 * Derives a board's serial number, MAC and product key from its name, and packs them into the
 * messages that tell of them.
 */
#include "simulator/board/identity.h"

#include <fmt/format.h>

#include "engine/base/random.h"

namespace sim {

Identity::Identity(std::string first_name) : name(std::move(first_name)) {
    std::uint64_t seed = 0;
    // Each byte is mixed into the seed left by those before it, so the order of the letters
    // matters too.
    for (const std::uint8_t byte : engine::bytes_of(name)) seed = engine::Random(seed ^ byte).bits();
    engine::Random random(seed);
    // All draws come from one generator; a draw added or moved here changes the identities of
    // existing names.
    serial_number = random.range(10'000'000, 100'000'000);
    for (std::uint8_t& byte : mac) byte = static_cast<std::uint8_t>(random.range(0, 256));
    for (std::uint8_t& byte : keys[0]) byte = static_cast<std::uint8_t>(random.range(1, 256));
}

std::string Identity::address() const { return fmt::format("{:02X}", fmt::join(mac, ":")); }

wire::Message Identity::description_message() const {
    return wire::Message{wire::Id::description}
        .u64(hardware_version)
        .u64(firmware_version)
        .field(engine::bytes_of(fmt::format("SIM{:017X}", serial_number)), 20)
        .u64(serial_number)
        .field(engine::bytes_of("Nubo (simulated)"), 20);
}

// Sent last byte first, the reverse of the reading order.
wire::Message Identity::mac_message() const { return {wire::Id::mac_address, {mac.rbegin(), mac.rend()}}; }

wire::Message Identity::key_message(std::uint8_t slot) const {
    return wire::Message{wire::Id::key}.u8(slot).field(keys.contains(slot) ? keys.at(slot) : Key{}, sizeof(Key));
}

}  // namespace sim
