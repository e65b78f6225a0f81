// uses: protocol
// Any bytes from a firmware relay, in any pieces: the blocks of each answer add up to its data.

#include <cstdlib>

#include "protocol/firmware/packet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace upgrade = DalvaneAPI::FirmwareUpgrade;
    if (size == 0) return 0;
    const auto check = [](upgrade::Packet packet) {
        std::size_t total = 0;
        for (; packet.current_block(); ++packet.CurrentBlockIndex) total += packet.current_block()->effectiveSize;
        if (total != packet.Header.totalSize) std::abort();
    };

    upgrade::PacketReader reader;
    const std::size_t piece = 1 + data[0];
    for (std::size_t at = 1; at < size; at += piece) {
        if (!reader.ParseIncomingData({data + at, std::min(piece, size - at)}, check)) break;
    }
    return 0;
}
