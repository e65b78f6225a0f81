// uses: protocol
// Any bytes as a slot file: it is refused, or each of its blocks can be sent.

#include <cstdlib>

#include "tests/protocol/loopback_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto blocks = DalvaneAPI::DataBlocks::FirmwareDataBlock::decode_slot_file({data, size});
    if (!blocks) return 0;
    support::LoopbackDevice device;
    for (const auto& block : *blocks) {
        device.Firmware().Upgrade(block.stateId, block.index, block.totalBlocks, block.effectiveSize, block.data, 22);
        if (device.take_written().empty()) std::abort();
    }
    return 0;
}
