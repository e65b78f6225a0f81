/*
 * Creates, clears, loads and saves textures. A Format packs a format number together with flags;
 * AutoType turns it, along with the signs of the sizes, into an engine texture, and Constant
 * builds on that. Target, fxp and Load2D instead draw on the defaults that Formats sets, which are
 * shared state, so a change affects only textures made afterwards. Failures are reported in
 * different ways: making or loading gives null, saving gives false for anything but a flat,
 * ordinary texture, and a picture that cannot be encoded raises a FileError, which SavePNG alone
 * handles itself.
 */
#include "morlinx/media/textures/textures.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/drawing.h"
#include "morlinx/core/bytes/bytes.h"
#include "morlinx/core/files/files.h"
#include "morlinx/core/log.h"

namespace zun::Textures {

using engine::PixelFormat;
using engine::RenderTexture;
using engine::Texture;
using engine::TextureKind;
using engine::TextureSpec;

namespace {

// What one format number means for a render target and for an ordinary texture; an empty side
// means that it has no such form.
struct FormatEntry {
    std::optional<PixelFormat> target, texture;
};

// The position in the table is the format number, so entries cannot be reordered or removed
// without changing what existing numbers mean.
constexpr FormatEntry format_table[] = {
    {PixelFormat::rgba8, std::nullopt},           {PixelFormat::rgba8, PixelFormat::rgba8},
    {PixelFormat::r32f, PixelFormat::r32f},       {PixelFormat::rg32f, PixelFormat::rg32f},
    {PixelFormat::rgba32f, PixelFormat::rgba32f}, {PixelFormat::r8, PixelFormat::alpha8},
    {PixelFormat::rgb565, PixelFormat::rgb565},   {PixelFormat::rgba4, PixelFormat::rgba4},
    {PixelFormat::r16f, PixelFormat::r16f},       {PixelFormat::rg16f, PixelFormat::rg16f},
};

// The signs of the sizes choose the kind: a negative height means a cube, a positive depth a
// volume and a negative depth an array. Flags count only for render targets. The first match wins,
// so a target with a depth of 4 and the array flag is still a volume.
TextureKind kind_for(int h, int d, Format fmt) {
    const bool flags_count = isTARGET(fmt);
    if (h < 0 || (flags_count && isCUBEMAP(fmt))) return TextureKind::cube;
    if (d > 0 || (flags_count && isVOLUME(fmt))) return TextureKind::volume;
    if (d < 0 || (flags_count && isARRAY(fmt))) return TextureKind::array;
    return TextureKind::flat;
}

// Only a negative size takes the fallback; 0 is passed on as it is. The fallback is rounded too.
int power_of_two_size(int size, int fallback) { return Bytes::NextPow2(size < 0 ? fallback : size); }

void save_encoded(const std::string& filename, const engine::Bytes& encoded) {
    // An empty result is how a failed encoding shows. Throwing here comes before the file is
    // touched.
    if (encoded.empty()) throw FileError(fmt::format("cannot encode {}", filename));
    save_bytes(filename, encoded, true);
}

}  // namespace

// Goes by the flags alone, and without any of the three the answer is empty rather than flat.
std::optional<TextureKind> Dimension(Format f) {
    if (isCUBEMAP(f)) return TextureKind::cube;
    if (isARRAY(f)) return TextureKind::array;
    if (isVOLUME(f)) return TextureKind::volume;
    return std::nullopt;
}

std::optional<PixelFormat> NativeFormat(Format t) {
    // The low 16 bits are the format number. Number 5 gives r8 for a target and alpha8 for a
    // texture; number 0 gives rgba8 for a target and nothing for a texture.
    const std::size_t index = static_cast<int>(t) & 0xFFFF;
    if (index >= std::size(format_table)) return std::nullopt;
    return isTARGET(t) ? format_table[index].target : format_table[index].texture;
}

// The format is always replaced, while a size of 0 or less keeps the earlier default.
void Formats(PixelFormat d, int dw, int dh, int dz) {
    default_format = d;
    if (dw > 0) default_width = dw;
    if (dh > 0) default_height = dh;
    if (dz > 0) default_depth = dz;
}

std::shared_ptr<Texture> AutoType(int w, int h, int d, Format fmt) {
    const auto format = NativeFormat(fmt);
    if (!format) {
        Log::Err(fmt::format("There is no texture format {}", static_cast<int>(fmt) & 0xFFFF));
        return nullptr;
    }
    if (isTARGET(fmt) && isRANDWRITE(fmt)) {
        Log::Err("OpenGL ES 3.0 has no render textures with random-access writes");
        return nullptr;
    }

    const TextureKind kind = kind_for(h, d, fmt);
    const bool is_cube = kind == TextureKind::cube;
    // A cube takes its height from the width, so the negative height that asked for it goes no
    // further: 64 by -1 makes six faces of 64 by 64. Elsewhere a depth of -4 gives 4 layers, and 0
    // gives one.
    const TextureSpec spec{.width = w,
                           .height = is_cube ? w : h,
                           .format = *format,
                           .kind = kind,
                           .layers = is_cube ? 6 : std::max(std::abs(d), 1),
                           .mipmaps = isMIPMAPS(fmt),
                           .srgb = !isLINEAR(fmt)};
    if (!isTARGET(fmt)) return std::make_shared<Texture>(spec);
    return std::make_shared<RenderTexture>(spec, is_cube ? 0 : std::abs(d));
}

std::shared_ptr<Texture> Constant(engine::Color c, int w, int h, int d, Format fmt) {
    auto texture = AutoType(w, h, d, fmt);
    if (texture) Clear(*texture, c);
    return texture;
}

std::shared_ptr<RenderTexture> Target(int w, int h, PixelFormat fmt, bool mipmaps) {
    // The size may differ from the one asked for, since it is rounded; -1 asks for the default.
    auto target = std::make_shared<RenderTexture>(TextureSpec{.width = power_of_two_size(w, default_width),
                                                              .height = power_of_two_size(h, default_height),
                                                              .format = fmt,
                                                              .mipmaps = mipmaps});
    target->create();
    return target;
}

void fxp(int& w, int& h, std::shared_ptr<Texture>& tg, bool mipmaps, bool linear) {
    // A texture that is passed in is kept whatever its size, and the other arguments then have no
    // effect. Either way `w` and `h` come back as the real size, which rounding may have changed
    // even for a new texture.
    if (!tg) {
        tg = std::make_shared<Texture>(TextureSpec{.width = power_of_two_size(w, default_width),
                                                   .height = power_of_two_size(h, default_height),
                                                   .format = default_format,
                                                   .mipmaps = mipmaps,
                                                   .srgb = !linear});
    }
    w = tg->width();
    h = tg->height();
}

void Clear(Texture& t, engine::Color col, float depth) {
    // A render target is cleared by the engine, and a negative depth means that no depth value is
    // given. Any other texture gets the same filled picture in each layer, six times for a cube.
    if (auto* target = dynamic_cast<RenderTexture*>(&t)) {
        return engine::clear(*target, col, depth >= 0 ? std::optional(depth) : std::nullopt);
    }
    const std::vector<engine::Color> filled(static_cast<std::size_t>(t.width()) * t.height(), col);
    for (int layer = 0; layer < t.spec().layers; ++layer) t.set_pixels(filled, layer);
}

// Render targets are refused even when flat, which also keeps them out of Rescale, the audio
// pictures and the save functions.
bool is_2d(const Texture& texture) { return !texture.is_target() && texture.spec().kind == TextureKind::flat; }

std::shared_ptr<Texture> Load2D(const std::string& fname, bool mipmaps, bool linear) {
    const auto bytes = LoadBinary(fname);
    const auto image = bytes ? engine::Image::decode(*bytes) : std::nullopt;
    // A file that cannot be read and one that cannot be decoded look the same to the caller.
    if (!image) return nullptr;
    auto texture =
        std::make_shared<Texture>(TextureSpec{.format = default_format, .mipmaps = mipmaps, .srgb = !linear});
    texture->set_image(*image);
    return texture;
}

bool Save(const std::string& filename, const Texture& tex, int quality) {
    if (!is_2d(tex)) return false;
    std::filesystem::path path(filename);
    // A negative quality forces PNG, and so does a PNG extension in all lower or all upper case.
    // The extension is then replaced to match: "a.bmp" at quality 90 is written as "a.jpg", and
    // "a.jpg" at -1 as "a.png".
    const bool as_png = quality < 0 || path.extension() == ".png" || path.extension() == ".PNG";
    const engine::Image image = tex.to_image();
    save_encoded(path.replace_extension(as_png ? "png" : "jpg"), as_png ? image.to_png() : image.to_jpeg(quality));
    return true;
}

bool SaveJPG(const std::string& filename, const Texture& tex, int quality) {
    if (!is_2d(tex)) return false;
    // The name is used as given, whatever its extension, and errors from encoding or writing pass
    // to the caller.
    save_encoded(filename, tex.to_image().to_jpeg(quality));
    return true;
}

bool SavePNG(const std::string& filename, const Texture& tex) {
    if (!is_2d(tex)) return false;
    // Unlike in Save and SaveJPG, a standard exception is logged here and becomes false, so the
    // caller has only the result to check.
    try {
        save_encoded(filename, tex.to_image().to_png());
        return true;
    } catch (const std::exception& error) {
        Log::Err(fmt::format("Error in SavePNG({}, < {} , {},{}) {}", filename, tex.name, tex.width(), tex.height(),
                             error.what()));
        return false;
    }
}

}  // namespace zun::Textures
