#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/color.h"

namespace engine {

/// A picture in memory, bottom row first. It needs no graphics device, and any thread may use it.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;

    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    /// PNG, JPEG or SVG; none for anything else.
    static std::optional<Image> decode(ByteView bytes);
    /// An SVG drawn at `scale` times its own size.
    static std::optional<Image> rasterize(ByteView svg, float scale);
    /// None, and a log line that names it, for a missing or corrupt file.
    static std::optional<Image> read(const std::string& path);

    /// Each is empty for an empty image.
    Bytes to_png() const;
    Bytes to_jpeg(int quality) const;

    /// (0, 0) is bottom left. Throws outside the picture.
    Rgba8& at(int x, int y);
    Rgba8 at(int x, int y) const;
    /// For what counts rows from the top.
    void flip_rows();
};

/// How far two pictures of one size differ in each pixel's red, green and blue, out of 255.
struct ImageDifference {
    double mean = 0;
    int largest = 0;
    Image picture;  ///< Each channel's difference, scaled up so that the smallest shows; empty where none differ.
};
/// Throws when their sizes differ.
ImageDifference difference(const Image& a, const Image& b);

}  // namespace engine
