#pragma once

#include <functional>
#include <span>

#include "engine/render/image.h"

namespace engine {

struct GifSettings {
    int repeat = 0;      ///< Loops: 0 is for ever, and -1 plays once.
    int quality = 10;    ///< The palette is made from one pixel in this many.
    int delay_ms = 100;  ///< Of every frame; the file keeps hundredths of a second.
};

/// A GIF89a of frames of one size, dithered to one palette so that colours do not flicker. Alpha is ignored. After
/// frame i of n it reports i / n. Throws when there is nothing to encode, or the sizes differ. Any thread.
Bytes encode_gif(std::span<const Image> frames, const GifSettings& settings,
                 const std::function<void(float)>& on_progress = {});

}  // namespace engine
