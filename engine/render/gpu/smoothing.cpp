#include "engine/render/gpu/smoothing.h"

#include <GLES3/gl3.h>

#include <deque>

#include "engine/render/gpu/draw.h"
#include "engine/render/render_texture.h"

namespace engine::gpu {

class SmoothingScope::Buffer {
public:
    const int width, height;

    Buffer(int width, int height) : width(width), height(height) {}
    virtual ~Buffer() = default;

    virtual unsigned framebuffer() const = 0;
    virtual void resolve_into(unsigned target) const = 0;
};

namespace {

using Buffer = SmoothingScope::Buffer;

class Multisampled : public Buffer {
public:
    Multisampled(int width, int height) : Buffer(width, height) {
        const TargetScope target(framebuffer_, width, height);
        attach(color_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        attach(depth_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    }

    unsigned framebuffer() const override { return framebuffer_; }
    void resolve_into(unsigned target) const override {
        copy_framebuffer(framebuffer_, target, width, height, GL_COLOR_BUFFER_BIT);
    }

private:
    void attach(unsigned renderbuffer, GLenum format, GLenum attachment) const {
        constexpr int samples = 4;
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    }

    Handle framebuffer_{Handle::Kind::framebuffer};
    Handle color_{Handle::Kind::renderbuffer}, depth_{Handle::Kind::renderbuffer};
};

class Filtered : public Buffer {
public:
    Filtered(int width, int height)
        : Buffer(width, height), picture_(std::make_shared<RenderTexture>(width, height, 24)) {
        filter_.set_main_texture(picture_);
        filter_.set_vector("u_texel", {1 / picture_->size().x, 1 / picture_->size().y});
    }

    unsigned framebuffer() const override { return picture_->framebuffer(); }
    void resolve_into(unsigned target) const override {
        const TargetScope scope(target, width, height);
        draw_full_screen({.material = filter_, .ignores_depth = true});
    }

private:
    std::shared_ptr<RenderTexture> picture_;
    Material filter_{Shader::find("smooth_edges")};
};

std::unique_ptr<Buffer> make_buffer(int width, int height) {
    if (is_software()) return std::make_unique<Filtered>(width, height);
    return std::make_unique<Multisampled>(width, height);
}

/// One that nobody is drawing into.
std::shared_ptr<Buffer> borrow(int width, int height) {
    constexpr std::size_t most_kept = 4;
    static std::deque<std::shared_ptr<Buffer>> kept;
    for (const auto& buffer : kept) {
        if (buffer->width == width && buffer->height == height && buffer.use_count() == 1) return buffer;
    }
    if (kept.size() == most_kept) kept.pop_front();
    return kept.emplace_back(make_buffer(width, height));
}

}  // namespace

SmoothingScope::SmoothingScope(unsigned framebuffer, const TextureSpec& spec, bool wanted)
    : framebuffer_(framebuffer),
      buffer_(wanted && spec.format == PixelFormat::rgba8 ? borrow(spec.width, spec.height) : nullptr),
      target_(buffer_ ? buffer_->framebuffer() : framebuffer, spec.width, spec.height) {}

SmoothingScope::~SmoothingScope() {
    if (buffer_) buffer_->resolve_into(framebuffer_);
}

unsigned SmoothingScope::drawn_into() const { return buffer_ ? buffer_->framebuffer() : framebuffer_; }

KeptPicture::KeptPicture(int width, int height) : width(width), height(height), buffer_(make_buffer(width, height)) {}

KeptPicture::~KeptPicture() = default;

unsigned KeptPicture::framebuffer() const { return buffer_->framebuffer(); }

void KeptPicture::copy_into(unsigned framebuffer) const {
    copy_framebuffer(buffer_->framebuffer(), framebuffer, width, height,
                     GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace engine::gpu
