#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/render_texture.h"

namespace engine {
class AudioClip;
}

/// Making, filling, storing and rescaling textures. Main thread.
namespace zun::Textures {

/// Flags in the high bits, and an index into the tables of pixel formats in the low 16: `TARGET | RFloat`.
///
/// The tables have ten entries and fall out of step with these names: ARGB1555 gives one half-float channel, RHalf
/// two, and the four names after it nothing.
enum class Format : std::int32_t {
    ARGB = 1,
    RFloat,
    RGFloat,
    ARGBFloat,
    R8,
    RGB565,
    ARGB4444,
    ARGB1555,
    RHalf,
    RGHalf,
    ARGBInt,
    RGInt,
    RInt,
    ARGB32 = ARGB,
    Float = RFloat,
    Float2 = RGFloat,
    Float4 = ARGBFloat,

    TARGET = 1 << 31,  ///< A render texture.
    MIPMAPS = 1 << 30,
    UNLINEAR = 1 << 29,  ///< sRGB.
    CUBEMAP = 1 << 28,
    ARRAY = 1 << 27,
    VOLUME = 1 << 26,
    RANDWRITE = 1 << 25,  ///< Random-access writes, which OpenGL ES 3.0 does not have.
};

constexpr Format operator|(Format a, Format b) {
    return static_cast<Format>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool isTARGET(Format t) { return (t | Format::TARGET) == t; }
constexpr bool isMIPMAPS(Format t) { return (t | Format::MIPMAPS) == t; }
constexpr bool isLINEAR(Format t) { return (t | Format::UNLINEAR) != t; }
constexpr bool isCUBEMAP(Format t) { return (t | Format::CUBEMAP) == t; }
constexpr bool isARRAY(Format t) { return (t | Format::ARRAY) == t; }
constexpr bool isVOLUME(Format t) { return (t | Format::VOLUME) == t; }
constexpr bool isRANDWRITE(Format t) { return (t | Format::RANDWRITE) == t; }

/// The kind that the flags ask for; none stands for any.
std::optional<engine::TextureKind> Dimension(Format f);
/// None for an index that the tables do not hold.
std::optional<engine::PixelFormat> NativeFormat(Format t);

inline int default_width = 256, default_height = 256, default_depth = 256;
inline engine::PixelFormat default_format = engine::PixelFormat::rgba8;
/// Sets the default format, and each default size that is given as more than 0.
void Formats(engine::PixelFormat d, int dw = -1, int dh = -1, int dz = -1);

/// A negative `h` makes a cube of side `w`, a positive `d` a volume, and a negative `d` an array of `-d` slices. For a
/// TARGET the flags can ask for those too. Null, with a log line, for a format that cannot be had.
std::shared_ptr<engine::Texture> AutoType(int w, int h, int d = 0, Format fmt = Format::ARGB);
/// AutoType, filled with one colour.
std::shared_ptr<engine::Texture> Constant(engine::Color c, int w = 4, int h = 4, int d = 0, Format fmt = Format::ARGB);

/// A negative size is the default; sizes are rounded up to powers of two. It is allocated at once, without depth.
std::shared_ptr<engine::RenderTexture> Target(int w, int h, engine::PixelFormat fmt = engine::PixelFormat::rgba8,
                                              bool mipmaps = false);
/// Makes `tg` if it is null, sized as Target would be; either way `w` and `h` become its size.
void fxp(int& w, int& h, std::shared_ptr<engine::Texture>& tg, bool mipmaps = false, bool linear = true);

inline void Swap(std::shared_ptr<engine::RenderTexture>& a, std::shared_ptr<engine::RenderTexture>& b) { a.swap(b); }

/// Fills every layer. A `depth` of 0 or more also clears a render texture's depth buffer.
void Clear(engine::Texture& t, engine::Color col, float depth = -1);

/// Whether it is a plain 2D texture, the only kind that can be saved, rescaled or drawn on below.
bool is_2d(const engine::Texture& texture);

/// A PNG or JPEG file. Null when it is missing or cannot be decoded.
std::shared_ptr<engine::Texture> Load2D(const std::string& fname, bool mipmaps = false, bool linear = true);

/// PNG for a negative `quality` or a name ending in ".png" or ".PNG", else JPEG; the extension is made to match.
/// The folder is created. A failure to write throws a FileError, as in SaveJPG.
bool Save(const std::string& filename, const engine::Texture& tex, int quality = -1);
bool SaveJPG(const std::string& filename, const engine::Texture& tex, int quality = 100);
/// A failure is logged and gives false.
bool SavePNG(const std::string& filename, const engine::Texture& tex);

/// Resizes in place. `multithreaded` shares the rows among the processors, and waits for them.
void Rescale(engine::Texture& tex, int newWidth, int newHeight, bool useBilinear, bool multithreaded = false);
inline void Point(engine::Texture& tex, int newWidth, int newHeight) { Rescale(tex, newWidth, newHeight, false); }
inline void Bilinear(engine::Texture& tex, int newWidth, int newHeight) { Rescale(tex, newWidth, newHeight, true); }

constexpr engine::Color ColorLerpUnclamped(engine::Color c1, engine::Color c2, float value) {
    return c1 + (c2 - c1) * value;
}

/// Plots every sample on black. False without a clip.
bool AudioWave(engine::Texture& t, const engine::AudioClip* clip, engine::Color col);

/// Time runs to the right and frequency upwards, to a quarter of the sample rate; the height should be a power of two.
/// `col` gives the colour of a strength from 0 (-120 dB) to 1 (0 dB), which `level` then multiplies. False without a
/// clip, and for one of fewer samples than the texture is wide.
bool AudioSpectrogram(engine::Texture& t, const engine::AudioClip* clip, const std::function<engine::Color(float)>& col,
                      float level);

}  // namespace zun::Textures
