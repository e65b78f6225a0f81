/*
 * Lends out multisampled buffers for the length of a scope and resolves their colours into the
 * wanted framebuffer when it ends. The constructor borrows a buffer or falls back to the
 * framebuffer itself, and `target_` directs the drawing there.
 */
#include "engine/render/gpu/multisample.h"

#include <GLES3/gl3.h>

#include <deque>

namespace engine::gpu {

struct MultisampleScope::Buffer {
    int width, height;
    Handle framebuffer{Handle::Kind::framebuffer};
    Handle color{Handle::Kind::renderbuffer}, depth{Handle::Kind::renderbuffer};

    Buffer(int width, int height) : width(width), height(height) {
        // Attaching acts on the bound framebuffer, so it has to be current while the two are
        // attached.
        const TargetScope target(framebuffer, width, height);
        attach(color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        attach(depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    }

    void attach(unsigned renderbuffer, GLenum format, GLenum attachment) const {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, affordable_samples(), format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    }
};

std::shared_ptr<MultisampleScope::Buffer> MultisampleScope::borrow(int width, int height) {
    constexpr std::size_t most_kept = 3;
    static std::deque<std::shared_ptr<Buffer>> kept;
    for (const auto& buffer : kept) {
        // A count of 1 means that only `kept` holds it. Nested scopes of one size thus get
        // different buffers, and one dropped from `kept` lives on until its scope ends.
        if (buffer->width == width && buffer->height == height && buffer.use_count() == 1) return buffer;
    }
    if (kept.size() == most_kept) kept.pop_front();
    return kept.emplace_back(std::make_shared<Buffer>(width, height));
}

MultisampleScope::MultisampleScope(unsigned framebuffer, const TextureSpec& spec, bool wanted)
    : framebuffer_(framebuffer),
      buffer_(wanted && affordable_samples() > 1 && spec.format == PixelFormat::rgba8 ? borrow(spec.width, spec.height)
                                                                                      : nullptr),
      target_(buffer_ ? buffer_->framebuffer : framebuffer, spec.width, spec.height) {}

MultisampleScope::~MultisampleScope() {
    // Only colours are carried over; depth is left behind.
    if (buffer_)
        copy_framebuffer(buffer_->framebuffer, framebuffer_, buffer_->width, buffer_->height, GL_COLOR_BUFFER_BIT);
}

}  // namespace engine::gpu
