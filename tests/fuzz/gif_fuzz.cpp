// uses: engine_video

#include "engine/video/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Nothing is compared here: an input fails only by crashing, hanging or tripping a sanitizer.
    engine::GifDecoder decoder({data, size});
    engine::GifCanvas canvas(decoder.width(), decoder.height());
    while (const auto frame = decoder.next()) canvas.show(*frame);
    return 0;
}
