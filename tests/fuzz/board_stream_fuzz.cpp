// uses: protocol
// Any bytes from a board, in any pieces: they raise the same frames however they are cut.

#include <cstdlib>
#include <iostream>

#include "tests/protocol/loopback_device.h"

namespace {

std::size_t count_frames(engine::ByteView bytes, std::size_t piece) {
    support::LoopbackDevice device;
    engine::Subscriber listener;
    std::size_t frames = 0;
    device.OnFrameInterpreted.add(listener, [&](const auto&...) { ++frames; });
    // These are decoded only for a subscriber.
    const auto ignore = [](const auto&...) {};
    device.RFID().OnObjectAttr.add(listener, ignore);
    device.ProductInfo().OnDescription_stringArr.add(listener, ignore);
    device.Magnetometer().OnRawData.add(listener, ignore);

    for (std::size_t at = 0; at < bytes.size(); at += piece)
        device.feed(bytes.subspan(at, std::min(piece, bytes.size() - at)));
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::cout.setstate(std::ios::failbit);
    const engine::ByteView stream(data + 1, size - 1);
    if (count_frames(stream, size) != count_frames(stream, 1 + data[0] % 32)) std::abort();
    return 0;
}
