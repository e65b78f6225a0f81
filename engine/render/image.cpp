/*
 * Converts between encoded pictures and pixels in memory through SDL, and compares pictures. SDL
 * counts rows from the top and Image from the bottom, so rows are turned over once on the way in,
 * by image_of, and once on the way out, by encode. Bytes that are neither PNG nor JPEG are tried
 * as an SVG. Failures in decoding come back as no image and failures in encoding as no bytes,
 * while a pixel outside the image or unequal sizes in a comparison throw.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/render/svg.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

constexpr float longest_svg_side = 8192;

// Pictures may be decoded on several threads at once, so the first caller starts the codecs while
// the others wait.
void start_codecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// The stream reads the caller's bytes without copying them, so they must outlive it. SDL gives no
// stream for zero bytes.
Stream stream_of(ByteView bytes) { return Stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))); }

// Takes the result of a loader as it is: a null surface gives no image.
std::optional<Image> image_of(Surface loaded) {
    const Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba || rgba->w < 1 || rgba->h < 1) return {};
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < image.height; ++y) {
        // SDL may pad its rows, so they are found by pitch and copied one by one. Row 0, the top
        // one, lands in the image's last row.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t{y} * rgba->pitch;
        std::memcpy(&image.at(0, image.height - 1 - y), row, image.width * sizeof(Rgba8));
    }
    return image;
}

// Takes the image by value because it turns the rows over. The surface only borrows those pixels,
// so the image must live until the save is done.
template <class Save>
Bytes encode(Image image, Save save) {
    if (image.pixels.empty()) return {};
    start_codecs();
    image.flip_rows();
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                             image.width * 4, SDL_PIXELFORMAT_RGBA32));
    // Even noise at the highest quality stays well within this.
    Bytes bytes(image.pixels.size() * 8 + 4096);
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!surface || !stream || save(surface.get(), stream.get()) != 0) return {};
    // The position after saving is the length written, and the rest of the buffer is left behind.
    return {bytes.begin(), bytes.begin() + SDL_RWtell(stream.get())};
}

}  // namespace

Image::Image(int width, int height, Rgba8 fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

std::optional<Image> Image::decode(ByteView bytes) {
    start_codecs();
    const Stream stream = stream_of(bytes);
    if (!stream) return {};
    if (IMG_isPNG(stream.get())) return image_of(Surface(IMG_LoadPNG_RW(stream.get())));
    if (IMG_isJPG(stream.get())) return image_of(Surface(IMG_LoadJPG_RW(stream.get())));
    return rasterize(bytes, 1);
}

std::optional<Image> Image::rasterize(ByteView svg, float scale) {
    const std::optional<Vec2> size = svg_size(svg);
    if (!size) return {};
    // Shrinks the scale until the longer side fits, so the proportions stay: 2000 by 1000 at scale
    // 5 is held to 4.096 and gives 8192 by 4096. A side that would round to 0 becomes 1.
    scale = std::min(scale, longest_svg_side / std::max(size->x, size->y));
    const auto pixels = [scale](float side) { return std::max(static_cast<int>(std::round(side * scale)), 1); };
    return image_of(Surface(IMG_LoadSizedSVG_RW(stream_of(svg).get(), pixels(size->x), pixels(size->y))));
}

std::optional<Image> Image::read(const std::string& path) {
    const std::optional<Bytes> bytes = read_bytes(path);
    std::optional<Image> image = bytes ? decode(*bytes) : std::nullopt;
    if (!image) log_error("The picture {} is {}", path, bytes ? "corrupt" : "missing");
    return image;
}

Bytes Image::to_png() const {
    return encode(*this, [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); });
}

Bytes Image::to_jpeg(int quality) const {
    return encode(*this, [quality](SDL_Surface* surface, SDL_RWops* out) {
        return IMG_SaveJPG_RW(surface, out, 0, std::clamp(quality, 1, 100));
    });
}

Rgba8& Image::at(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the image");
    return pixels[static_cast<std::size_t>(y) * width + x];
}

// Borrows the range check of the other overload and writes nothing through the cast.
Rgba8 Image::at(int x, int y) const { return const_cast<Image&>(*this).at(x, y); }

void Image::flip_rows() {
    // In an odd height the middle row stays put. An image without width is skipped, as at() would
    // throw for its first pixel.
    for (int y = 0; y < height / 2 && width > 0; ++y)
        std::swap_ranges(&at(0, y), &at(0, y) + width, &at(0, height - 1 - y));
}

// Alpha is not compared. If one of two pixels is 3 apart in red alone, the sum is 3 over 6
// channels, so the mean is 0.5, the largest is 3 and the picture shows 48.
ImageDifference difference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) throw std::invalid_argument("the pictures' sizes differ");
    ImageDifference found;
    std::vector<Rgba8> apart(a.pixels.size());
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const auto channel = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::abs(x - y)); };
        const Rgba8 one = a.pixels[i], other = b.pixels[i];
        apart[i] = {channel(one.r, other.r), channel(one.g, other.g), channel(one.b, other.b)};
        sum += apart[i].r + apart[i].g + apart[i].b;
        found.largest = std::max({found.largest, int{apart[i].r}, int{apart[i].g}, int{apart[i].b}});
    }
    if (!apart.empty()) found.mean = static_cast<double>(sum) / (3.0 * static_cast<double>(apart.size()));
    if (found.largest == 0) return found;
    // A difference of 1 shows as 16 and anything of 16 or more at full strength.
    for (Rgba8& pixel : apart) {
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = static_cast<std::uint8_t>(std::min(255, *channel * 16));
    }
    found.picture = {a.width, a.height};
    found.picture.pixels = std::move(apart);
    return found;
}

}  // namespace engine
