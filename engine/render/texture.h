#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/gpu/handle.h"
#include "engine/render/image.h"

namespace engine {

class Value;

enum class TextureKind { flat, cube, volume, array };

/// `alpha8` is white with one byte of alpha, which suits glyphs.
enum class PixelFormat { rgba8, rgb8, r8, alpha8, rgb565, rgba4, r16f, rg16f, r32f, rg32f, rgba32f };

enum class TextureFilter { nearest, linear };
enum class TextureWrap { clamp, repeat, mirror };

struct TextureSpec {
    int width = 1, height = 1;
    PixelFormat format = PixelFormat::rgba8;
    TextureKind kind = TextureKind::flat;
    int layers = 1;  ///< Slices of a volume or array. A cube has 6: +x, -x, +y, -y, +z, -z.
    bool mipmaps = false;
    bool srgb = false;  ///< Says what the numbers mean. Drawing never converts them.
};

/// Pixels for shaders to read, bottom row first. They are kept in memory and reach the graphics device when next drawn.
///
/// In data it is a picture's path under content/, such as `art/kit/cracks.svg`, or a `RenderTexture`'s.
class Texture {
public:
    std::string name;
    TextureFilter filter = TextureFilter::linear;
    TextureWrap wrap = TextureWrap::clamp;

    /// All zero. Throws for a size below 1.
    explicit Texture(TextureSpec spec);
    explicit Texture(const Image& image, bool mipmaps = false);
    Texture(const Texture&) = delete;
    virtual ~Texture() = default;

    /// Shared with all who ask for the same path. It repeats, and has mipmaps. A corrupt picture is logged and white.
    static std::shared_ptr<Texture> from_data(const Value& data);

    const TextureSpec& spec() const { return spec_; }
    int width() const { return spec_.width; }
    int height() const { return spec_.height; }
    Vec2 size() const { return {float(width()), float(height())}; }
    /// Whether this is a `RenderTexture`, whose pixels can be read only by `to_image`.
    bool is_target() const { return data_.empty(); }

    /// Coordinates are clamped.
    Color pixel(int x, int y, int layer = 0) const;
    /// Ignored outside the texture.
    void set_pixel(int x, int y, Color color, int layer = 0);
    std::vector<Color> pixels(int layer = 0) const;
    /// Throws unless there is one colour for each pixel.
    void set_pixels(std::span<const Color> colors, int layer = 0);

    /// Rows without padding, layer after layer: a byte a channel, or a float a channel for the `f` formats.
    ByteView bytes() const { return data_; }
    /// The same, to be written to now. Ask again for each change.
    std::span<std::uint8_t> edit_bytes();

    /// Leaves every pixel zero.
    void resize(int width, int height);
    /// Takes the picture's size and keeps the format.
    void set_image(const Image& image);
    virtual Image to_image() const;

    /// The OpenGL texture, up to date.
    virtual unsigned prepare() const;
    /// Changes with every change to the pixels, and for a `RenderTexture` with every use as a target; no two textures
    /// share one, so that a texture made where another was is told apart from it.
    std::uint64_t revision() const { return revision_; }

protected:
    struct NoPixels {};
    Texture(TextureSpec spec, NoPixels);
    /// Gives the device's texture its size and `pixels`, which may be null.
    void upload(const void* pixels) const;

    TextureSpec spec_;
    mutable gpu::Handle handle_;
    mutable bool changed_ = true;  ///< Since the device's copy and its mipmaps were made.
    mutable std::uint64_t revision_ = next_revision();

    /// Unlike any revision given before, of this texture or another.
    static std::uint64_t next_revision();

private:
    std::size_t offset_of(int x, int y, int layer) const;

    Bytes data_;
};

}  // namespace engine
