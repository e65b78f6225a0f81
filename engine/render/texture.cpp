#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/base/files.h"
#include "engine/base/value.h"
#include "engine/render/asset_cache.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {

struct FormatInfo {
    GLint internal;
    GLenum layout;
    int channels;
    bool is_float;

    std::size_t pixel_bytes() const { return channels * (is_float ? sizeof(float) : 1); }
};

const FormatInfo& info_of(PixelFormat format) {
    static constexpr FormatInfo formats[] = {
        {GL_RGBA8, GL_RGBA, 4, false}, {GL_RGB8, GL_RGB, 3, false},    {GL_R8, GL_RED, 1, false},
        {GL_R8, GL_RED, 1, false},     {GL_RGB565, GL_RGB, 3, false},  {GL_RGBA4, GL_RGBA, 4, false},
        {GL_R16F, GL_RED, 1, true},    {GL_RG16F, GL_RG, 2, true},     {GL_R32F, GL_RED, 1, true},
        {GL_RG32F, GL_RG, 2, true},    {GL_RGBA32F, GL_RGBA, 4, true},
    };
    return formats[static_cast<int>(format)];
}

GLenum target_of(TextureKind kind) {
    static constexpr GLenum targets[] = {GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_3D, GL_TEXTURE_2D_ARRAY};
    return targets[static_cast<int>(kind)];
}

TextureSpec checked(TextureSpec spec) {
    if (spec.kind == TextureKind::cube) spec.height = spec.width, spec.layers = 6;
    if (spec.kind == TextureKind::flat) spec.layers = 1;
    if (spec.width < 1 || spec.height < 1 || spec.layers < 1) throw std::invalid_argument("a texture needs a size");
    return spec;
}

std::size_t layer_bytes(const TextureSpec& spec) {
    return info_of(spec.format).pixel_bytes() * spec.width * spec.height;
}

}  // namespace

Texture::Texture(TextureSpec spec) : spec_(checked(spec)), data_(layer_bytes(spec_) * spec_.layers) {}

Texture::Texture(const Image& image, bool mipmaps) : Texture(TextureSpec{.mipmaps = mipmaps}) { set_image(image); }

Texture::Texture(TextureSpec spec, NoPixels) : spec_(checked(spec)) {}

std::shared_ptr<Texture> Texture::from_data(const Value& data) {
    if (const auto target = data.unbox<RenderTexture>()) return target;
    if (data.is_map() || file_exists(content_path(data.as_text() + ".yaml"))) return RenderTexture::from_data(data);
    static AssetCache<Texture> cache;
    return cache.get(data.as_text(), [&] {
        const std::string path = content_path(data.as_text());
        if (!file_exists(path)) data.fail("there is no picture content/" + data.as_text());
        auto texture = std::make_shared<Texture>(Image::read(path).value_or(Image(1, 1, to_rgba8(Color::white))), true);
        texture->name = data.as_text();
        texture->wrap = TextureWrap::repeat;
        return texture;
    });
}

std::size_t Texture::offset_of(int x, int y, int layer) const {
    if (is_target()) throw std::logic_error("a render texture keeps no pixels in memory");
    if (layer < 0 || layer >= spec_.layers) throw std::out_of_range("the texture has no such layer");
    return layer_bytes(spec_) * layer +
           (static_cast<std::size_t>(y) * width() + x) * info_of(spec_.format).pixel_bytes();
}

Color Texture::pixel(int x, int y, int layer) const {
    const FormatInfo& format = info_of(spec_.format);
    const auto* stored = &data_[offset_of(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1), layer)];
    float channels[] = {0, 0, 0, 1};
    if (format.is_float)
        std::memcpy(channels, stored, format.pixel_bytes());
    else
        std::transform(stored, stored + format.channels, channels, [](std::uint8_t byte) { return byte / 255.f; });
    if (spec_.format == PixelFormat::alpha8) return Color::white.with_alpha(channels[0]);
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::uint64_t Texture::next_revision() {
    static std::uint64_t latest = 0;
    return ++latest;
}

void Texture::set_pixel(int x, int y, Color color, int layer) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    if (spec_.format == PixelFormat::alpha8) color.r = color.a;
    const FormatInfo& format = info_of(spec_.format);
    const Rgba8 bytes = to_rgba8(color);
    const void* channels = format.is_float ? static_cast<const void*>(&color) : &bytes;
    std::memcpy(&data_[offset_of(x, y, layer)], channels, format.pixel_bytes());
    changed_ = true;
    revision_ = next_revision();
}

std::vector<Color> Texture::pixels(int layer) const {
    std::vector<Color> colors(static_cast<std::size_t>(width()) * height());
    for (int i = 0; Color & color : colors) color = pixel(i % width(), i / width(), layer), ++i;
    return colors;
}

void Texture::set_pixels(std::span<const Color> colors, int layer) {
    if (std::ssize(colors) != std::ptrdiff_t{width()} * height())
        throw std::invalid_argument("expected a colour for each pixel");
    for (int i = 0; const Color color : colors) set_pixel(i % width(), i / width(), color, layer), ++i;
}

std::span<std::uint8_t> Texture::edit_bytes() {
    changed_ = true;
    revision_ = next_revision();
    return data_;
}

void Texture::resize(int width, int height) {
    if (is_target()) throw std::logic_error("a render texture keeps its size");
    TextureSpec resized = spec_;
    resized.width = width;
    resized.height = height;
    spec_ = checked(resized);
    data_.assign(layer_bytes(spec_) * spec_.layers, 0);
    changed_ = true;
    revision_ = next_revision();
}

void Texture::set_image(const Image& image) {
    resize(image.width, image.height);
    if (spec_.format == PixelFormat::rgba8 && spec_.kind == TextureKind::flat) {
        std::memcpy(data_.data(), image.pixels.data(), data_.size());
        return;
    }
    for (int i = 0; const Rgba8 pixel : image.pixels) set_pixel(i % image.width, i / image.width, to_color(pixel)), ++i;
}

Image Texture::to_image() const {
    Image image(width(), height());
    for (int i = 0; Rgba8 & out : image.pixels) out = to_rgba8(pixel(i % width(), i / width())), ++i;
    return image;
}

void Texture::upload(const void* pixels) const {
    const FormatInfo& format = info_of(spec_.format);
    const GLenum target = target_of(spec_.kind), type = format.is_float ? GL_FLOAT : GL_UNSIGNED_BYTE;
    if (!handle_) handle_ = gpu::Handle(gpu::Handle::Kind::texture);
    glBindTexture(target, handle_);
    if (spec_.kind == TextureKind::volume || spec_.kind == TextureKind::array) {
        glTexImage3D(target, 0, format.internal, width(), height(), spec_.layers, 0, format.layout, type, pixels);
    } else {
        const GLenum first = spec_.kind == TextureKind::cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X : target;
        for (int face = 0; face < spec_.layers; ++face) {
            const auto* start = pixels ? static_cast<const std::uint8_t*>(pixels) + layer_bytes(spec_) * face : nullptr;
            glTexImage2D(first + face, 0, format.internal, width(), height(), 0, format.layout, type, start);
        }
    }
    if (spec_.format == PixelFormat::alpha8) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
            glTexParameteri(target, channel, GL_ONE);
        }
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

unsigned Texture::prepare() const {
    const GLenum target = target_of(spec_.kind);
    if (changed_ && !is_target()) upload(data_.data());
    glBindTexture(target, handle_);
    if (std::exchange(changed_, false) && spec_.mipmaps) glGenerateMipmap(target);

    const bool smooth = filter == TextureFilter::linear;
    const GLint plain = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint mipmapped = smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, plain);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, spec_.mipmaps ? mipmapped : plain);
    static constexpr GLint wraps[] = {GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT};
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glTexParameteri(target, axis, wraps[static_cast<int>(wrap)]);
    }
    return handle_;
}

}  // namespace engine
