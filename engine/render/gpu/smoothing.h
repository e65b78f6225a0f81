#pragma once

#include <span>
#include <vector>

#include "engine/render/gpu/device.h"
#include "engine/render/texture.h"

namespace engine {
class RenderTexture;
}

namespace engine::gpu {

class KeptPicture;

/// Like a `TargetScope`, but when `wanted` the drawing goes to a buffer of its own, the framebuffer's size times the
/// scale, and reaches the framebuffer at the end, at the framebuffer's size, with its edges smoothed: by multisampling
/// on a graphics card, and by a filter on the software rasteriser, where multisampling nearly triples the work. The
/// filter reads the smaller picture and writes the whole framebuffer itself. What the framebuffer held is then not
/// seen.
class SmoothingScope {
public:
    SmoothingScope(unsigned framebuffer, const TextureSpec& spec, bool wanted, float scale = 1);
    ~SmoothingScope();

    /// The framebuffer that is drawn into, and its size.
    unsigned drawn_into() const;
    int drawn_width() const;
    int drawn_height() const;

    /// Says that what is drawn is the picture copied in, but within the rectangles: there alone are the edges then
    /// smoothed, and elsewhere the picture's own smoothed colours are taken.
    void changed_only_within(KeptPicture& picture, std::vector<PixelRect> rects);
    /// Lays a flat colour over the whole picture as it reaches the framebuffer, in the same pass, where that pass
    /// writes all of it: true when it will.
    bool veil(Color color);

    class Buffer;

private:
    unsigned framebuffer_;
    int target_width_ = 0, target_height_ = 0;
    std::shared_ptr<Buffer> buffer_;
    TargetScope target_;
    KeptPicture* copied_ = nullptr;
    std::vector<PixelRect> changed_;
    Color veil_ = Color::clear;
};

/// A picture kept between frames, of the same kind as a `SmoothingScope` draws into, colour and depth. Only the
/// software rasteriser's kind can be copied into: OpenGL ES copies into no multisampled buffer.
class KeptPicture {
public:
    /// Its own size, and that of the smoothed picture that frames are shown at.
    const int width, height, out_width, out_height;

    KeptPicture(int width, int height, int out_width, int out_height);
    ~KeptPicture();

    unsigned framebuffer() const;
    /// Into a framebuffer of the same kind and size.
    void copy_into(unsigned framebuffer) const;

    /// Says where the picture has changed. Its smoothed colours there are brought up to date when a frame that is
    /// copied from it is shown: where that frame is drawn over and smoothed anyway, not until a later one.
    void changed_within(std::span<const PixelRect> changed);

private:
    friend SmoothingScope;

    /// Smooths again where it has changed, but in the tiles that the frame smooths for itself.
    void smooth_again_but(const std::vector<bool>& taken_from_the_frame);
    /// Its smoothed colours, into a framebuffer of the same size.
    void copy_smoothed_into(unsigned framebuffer) const;

    std::unique_ptr<SmoothingScope::Buffer> buffer_;
    std::shared_ptr<RenderTexture> smoothed_;
    std::vector<bool> unsmoothed_;  ///< Its tiles whose smoothed colours are out of date.
};

}  // namespace engine::gpu
