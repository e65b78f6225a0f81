#pragma once

#include "engine/render/gpu/device.h"
#include "engine/render/texture.h"

namespace engine::gpu {

/// Like a `TargetScope`, but where it is wanted and affordable the drawing goes to a multisampled buffer, which is
/// resolved into the framebuffer at the end. What the framebuffer held is then not seen.
class MultisampleScope {
public:
    MultisampleScope(unsigned framebuffer, const TextureSpec& spec, bool wanted);
    ~MultisampleScope();

private:
    struct Buffer;
    /// One that nobody is drawing into.
    static std::shared_ptr<Buffer> borrow(int width, int height);

    unsigned framebuffer_;
    std::shared_ptr<Buffer> buffer_;
    TargetScope target_;
};

}  // namespace engine::gpu
