#pragma once

#include "engine/render/gpu/device.h"
#include "engine/render/texture.h"

namespace engine::gpu {

/// Like a `TargetScope`, but when `wanted` the drawing goes to a buffer of its own, and reaches the framebuffer at the
/// end with its edges smoothed: by multisampling on a graphics card, and by a filter on the software rasteriser, where
/// multisampling nearly triples the work. What the framebuffer held is then not seen.
class SmoothingScope {
public:
    SmoothingScope(unsigned framebuffer, const TextureSpec& spec, bool wanted);
    ~SmoothingScope();

    class Buffer;

private:
    unsigned framebuffer_;
    std::shared_ptr<Buffer> buffer_;
    TargetScope target_;
};

}  // namespace engine::gpu
