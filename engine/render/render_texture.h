#pragma once

#include <functional>

#include "engine/render/texture.h"

namespace engine {

/// A texture to draw into. Of a cube, volume or array, the first layer is drawn into.
///
/// In data it is the path of a file that gives its size, such as `textures/preview` for content/textures/preview.yaml
/// with `{size: [512, 512], depth_bits: 24}`; all who name it share it. The same map written in place is a private one.
class RenderTexture : public Texture {
public:
    /// With `depth_bits` above 0 it has a depth and stencil buffer. A camera adds them where they are missing.
    explicit RenderTexture(TextureSpec spec, int depth_bits = 0);
    RenderTexture(int width, int height, int depth_bits = 0) : RenderTexture(TextureSpec{width, height}, depth_bits) {}

    static std::shared_ptr<RenderTexture> from_data(const Value& data);

    int depth_bits() const { return depth_bits_; }

    /// Allocates it now instead of at its first use. False when the device cannot draw into such a texture.
    bool create() const;
    bool is_created() const { return framebuffer_ != 0; }
    /// Frees the device's memory; the next use starts from transparent black.
    void release();

    Image to_image() const override;
    /// As `to_image`, in the memory of `image` when that has the right size already.
    void read_into(Image& image) const;
    /// Unlike `to_image`, it keeps the range and precision of a float format.
    std::vector<Color> read_pixels() const;

    /// Puts off a drawing until somebody looks at this texture. It replaces one that is still waiting.
    void draw_when_needed(std::function<void()> drawing) { waiting_ = std::move(drawing); }
    void require_depth();
    unsigned prepare() const override;
    /// The OpenGL framebuffer to draw into; 0 when there can be none.
    unsigned framebuffer() const;

private:
    void catch_up() const;

    int depth_bits_;
    mutable gpu::Handle framebuffer_, depth_;
    mutable std::function<void()> waiting_;
};

}  // namespace engine
