/*
 * Encodes equally sized frames as an animated GIF in memory, with one palette shared by all of
 * them. The colours are chosen first, from a sample of the whole run; then each frame is dithered
 * to them and added in order, and closing the encoder completes the bytes. Failures of the
 * libraries are thrown as exceptions, and owning pointers release what was open.
 */
#include "engine/video/gif_encoder.h"

#include <cgif.h>
#include <dlfcn.h>
#include <libimagequant.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/base/random.h"

namespace engine {
namespace {

constexpr int largest_number = 0xFFFF;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void require(bool condition, const char* complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

/// Where libimagequant is built with OpenMP it would take every processor from the game, and be no quicker for it.
void keep_to_this_thread() {
    // The function is looked up at run time, so nothing here needs linking to OpenMP; where it is
    // absent the lookup gives null and nothing is done.
    if (void* limit = dlsym(RTLD_DEFAULT, "omp_set_num_threads")) reinterpret_cast<void (*)(int)>(limit)(1);
}

/// Chooses a palette for a run of frames, and dithers them to it.
class Quantiser {
public:
    Quantiser(std::span<const Image> frames, int quality) {
        require(attributes_ != nullptr, "cannot start the quantiser");
        keep_to_this_thread();
        liq_set_speed(attributes_.get(), 8);
        const Image sample = sample_of(frames, quality);
        liq_result* result = nullptr;
        // The view reads `sample` through a callback when asked, so the sample has to live until
        // this call returns.
        require(liq_image_quantize(view(sample).get(), attributes_.get(), &result) == LIQ_OK,
                "cannot choose a palette");
        result_.reset(result);
        liq_set_dithering_level(result, 1);
    }

    /// Palette indices, top row first.
    Bytes remap(const Image& frame) {
        Bytes indices(frame.pixels.size());
        require(liq_write_remapped_image(result_.get(), view(frame).get(), indices.data(), indices.size()) == LIQ_OK,
                "cannot dither a frame");
        return indices;
    }

    /// Red, green and blue of each colour.
    Bytes palette() const {
        const liq_palette& colors = *liq_get_palette(result_.get());
        Bytes table;
        for (const liq_color& c : std::span(colors.entries, colors.count)) table.insert(table.end(), {c.r, c.g, c.b});
        return table;
    }

private:
    /// Pixels from all over every frame. Each is taken from a different place in its stride, so that no stride can fall
    /// in step with the rows and miss a colour.
    static Image sample_of(std::span<const Image> frames, int quality) {
        constexpr std::size_t fewest = 4096;
        const std::size_t area = frames.front().pixels.size();
        // A higher `quality` allows longer strides, and so a coarser sample. At 640 x 480, 307200
        // / 4096 is 75, which a quality of 10 limits to 10: 30720 pixels per frame. Frames of
        // fewer than 8192 pixels are taken whole.
        const std::size_t stride = std::clamp<std::size_t>(area / fewest, 1, std::max(quality, 1));
        // One row for each frame. The area is the first frame's, so all must share its size.
        Image sample(static_cast<int>(area / stride), static_cast<int>(frames.size()));
        Random random;
        auto out = sample.pixels.begin();
        for (const Image& frame : frames) {
            // The condition stops before an incomplete stride, which gives exactly area / stride
            // picks and fills the row.
            for (std::size_t at = 0; at + stride <= area; at += stride)
                *out++ = frame.pixels[at + random.bits() % stride];
        }
        return sample;
    }

    /// The picture as the library wants it: opaque, and top row first.
    Owned<liq_image> view(const Image& image) const {
        const auto read_row = [](liq_color* out, int row, int width, void* context) {
            const Image& source = *static_cast<const Image*>(context);
            // Images keep their bottom row first, so the library's row 0 is read from the last
            // one.
            const auto pixels = std::span(source.pixels).subspan(std::size_t(source.height - 1 - row) * width, width);
            for (const Rgba8 pixel : pixels) *out++ = {pixel.r, pixel.g, pixel.b, 255};
        };
        // The cast is for the untyped context pointer; the callback turns it back to const and
        // does not write.
        Owned<liq_image> view(liq_image_create_custom(attributes_.get(), read_row, const_cast<Image*>(&image),
                                                      image.width, image.height, 0),
                              liq_image_destroy);
        require(view != nullptr, "cannot read a frame");
        return view;
    }

    // Declared before `result_`, so that the result is destroyed first.
    Owned<liq_attr> attributes_{liq_attr_create(), liq_attr_destroy};
    Owned<liq_result> result_{nullptr, liq_result_destroy};
};

// Numbers out of range are pinned, not wrapped: -1 becomes 0 and 70000 becomes 65535.
std::uint16_t to_field(long number) { return static_cast<std::uint16_t>(std::clamp<long>(number, 0, largest_number)); }

// Returning 0 tells cgif that the write succeeded.
int append_to_file(void* file, const std::uint8_t* bytes, std::size_t count) {
    static_cast<Bytes*>(file)->insert(static_cast<Bytes*>(file)->end(), bytes, bytes + count);
    return 0;
}

}  // namespace

Bytes encode_gif(std::span<const Image> frames, const GifSettings& settings,
                 const std::function<void(float)>& on_progress) {
    // The code below takes the size and the sampling area from the first frame, so this check has
    // to come first.
    require(!frames.empty() && !frames.front().pixels.empty(), "there is no picture");
    const int width = frames.front().width, height = frames.front().height;
    require(std::max(width, height) <= largest_number, "the frames are too large");
    require(
        std::ranges::all_of(frames, [&](const Image& frame) { return frame.width == width && frame.height == height; }),
        "the frames differ in size");

    Quantiser quantiser(frames, settings.quality);
    Bytes palette = quantiser.palette();
    // Declared before `gif`, so that it outlives it: if something throws, closing the encoder may
    // still write here.
    Bytes file;
    CGIF_Config config{
        .pGlobalPalette = palette.data(),
        .attrFlags = std::uint32_t(CGIF_ATTR_IS_ANIMATED | (settings.repeat < 0 ? CGIF_ATTR_NO_LOOP : 0)),
        .width = to_field(width),
        .height = to_field(height),
        .numGlobalPaletteEntries = to_field(std::ssize(palette) / 3),
        .numLoops = to_field(settings.repeat),
        .pWriteFn = append_to_file,
        .pContext = &file};
    std::unique_ptr<CGIF, int (*)(CGIF*)> gif(cgif_newgif(&config), cgif_close);
    require(gif != nullptr, "cannot begin the file");

    for (std::size_t i = 0; i < frames.size(); ++i) {
        Bytes indices = quantiser.remap(frames[i]);
        // The field counts hundredths of a second, so 40 ms becomes 4.
        CGIF_FrameConfig frame{.pImageData = indices.data(),
                               .genFlags = CGIF_FRAME_GEN_USE_DIFF_WINDOW,
                               .delay = to_field(std::lrint(settings.delay_ms / 10.0))};
        require(cgif_addframe(gif.get(), &frame) == CGIF_OK, "cannot add a frame");
        // The share is that of the frames before this one: four frames report 0, 0.25, 0.5 and
        // 0.75, and not 1.
        if (on_progress) on_progress(static_cast<float>(i) / static_cast<float>(frames.size()));
    }
    // Closing writes the end of the file and can fail, so it is done by hand and checked;
    // release() keeps the pointer from closing it a second time.
    require(cgif_close(gif.release()) == CGIF_OK, "cannot finish the file");
    return file;
}

}  // namespace engine
