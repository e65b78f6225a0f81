/*
 * Resizes a texture on the CPU, by nearest pixel or by bilinear blending. Rescale copies the
 * source pixels into a Rescaling, splits the new rows among threads, and writes the result back
 * when all of them are done. The workers need no lock: they only read the source colours, and
 * their row ranges in newColors do not overlap.
 */
#include <algorithm>
#include <stdexcept>
#include <thread>

#include "morlinx/media/textures/textures.h"

namespace zun::Textures {
namespace {

using engine::Color;

/// The rows of the new picture that one worker fills: from `start` up to `end`.
struct TextureThreadData {
    int start = 0, end = 0;
};

/// One rescale. Its workers read all of it, and each writes its own rows of `newColors`.
struct Rescaling {
    std::vector<Color> texColors, newColors;
    int w = 0, h = 0;  ///< Of the source.
    int w2 = 0;        ///< Of the result.
    float ratioX = 0, ratioY = 0;

    // Coordinates are never negative, so only the far edges are held. BilinearScale relies on this
    // when it asks for the column or row after the last, as in a source one pixel wide.
    Color source(int x, int y) const { return texColors[std::min(y, h - 1) * w + std::min(x, w - 1)]; }

    void PointScale(TextureThreadData rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            for (int x = 0; x < w2; ++x) {
                newColors[y * w2 + x] = source(static_cast<int>(ratioX * x), static_cast<int>(ratioY * y));
            }
        }
    }

    void BilinearScale(TextureThreadData rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            const int row = static_cast<int>(ratioY * y);
            for (int x = 0; x < w2; ++x) {
                // From 4 columns to 8 the ratio is 3/8, so x = 3 falls at 1.125: column 1, blended
                // by 0.125 towards column 2.
                const int column = static_cast<int>(ratioX * x);
                const auto along = [&](int in_row) {
                    return ColorLerpUnclamped(source(column, in_row), source(column + 1, in_row), ratioX * x - column);
                };
                newColors[y * w2 + x] = ColorLerpUnclamped(along(row), along(row + 1), ratioY * y - row);
            }
        }
    }
};

}  // namespace

void Rescale(engine::Texture& tex, int newWidth, int newHeight, bool useBilinear, bool multithreaded) {
    if (!is_2d(tex) || newWidth < 1 || newHeight < 1) {
        throw std::invalid_argument("only a 2D texture can be rescaled, and to no less than one pixel");
    }
    // Bilinear scaling counts the gaps between pixels, and point scaling the pixels: from 4 to 2,
    // the latter has a ratio of 2 and takes columns 0 and 2.
    const auto ratio = [useBilinear](float from, float to) { return (useBilinear ? from - 1 : from) / to; };
    Rescaling job{.texColors = tex.pixels(),
                  .newColors = std::vector<Color>(static_cast<std::size_t>(newWidth) * newHeight),
                  .w = tex.width(),
                  .h = tex.height(),
                  .w2 = newWidth,
                  .ratioX = ratio(tex.width(), newWidth),
                  .ratioY = ratio(tex.height(), newHeight)};
    const auto scale = useBilinear ? &Rescaling::BilinearScale : &Rescaling::PointScale;

    // The number of cores may be reported as 0, which becomes 1. The upper limit gives each slice
    // at least one row.
    const int slices = multithreaded ? std::clamp<int>(std::thread::hardware_concurrency(), 1, newHeight) : 1;
    // The remainder falls to the last slice, which the calling thread does itself: 10 rows in 4
    // slices give three workers 2 rows each and the caller rows 6 to 9.
    const int rows = newHeight / slices;
    // Declared after `job`, so if starting a thread throws, those already running are joined
    // before the data they use is destroyed.
    std::vector<std::jthread> workers;
    for (int i = 0; i < slices - 1; ++i) workers.emplace_back(scale, &job, TextureThreadData{i * rows, (i + 1) * rows});
    (job.*scale)({(slices - 1) * rows, newHeight});
    // newColors is complete only once every worker has ended, so this must come before set_pixels.
    for (std::jthread& worker : workers) worker.join();

    tex.resize(newWidth, newHeight);
    tex.set_pixels(job.newColors);
}

}  // namespace zun::Textures
