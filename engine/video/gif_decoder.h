#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/image.h"

struct GifFileType;

namespace engine {

/// One frame as its file keeps it: a patch of palette indices, to be laid over the frames before.
struct GifFrame {
    /// What becomes of the patch when the next one is due.
    enum class Disposal { keep, clear, restore };

    int left = 0, top = 0, width = 0, height = 0;
    Bytes indices;               ///< Top row first.
    std::vector<Rgba8> palette;  ///< 256 colours; one of no alpha lets through what is below.
    Disposal disposal = Disposal::keep;
    float seconds = 0;
};

/// Reads a GIF frame by frame. The bytes may come from anywhere: nothing in them makes it fail other than by ending.
class GifDecoder {
public:
    /// Larger pictures count as damaged.
    static constexpr int largest_side = 4096;

    /// `file` must outlive it.
    explicit GifDecoder(ByteView file);
    GifDecoder(const GifDecoder&) = delete;
    ~GifDecoder();

    /// 0 when it is no GIF.
    int width() const;
    int height() const;

    /// None after the last frame, and at the first damaged one.
    std::optional<GifFrame> next();
    /// It has ended at damage, not at the file's end.
    bool damaged() const { return damaged_; }

private:
    bool read_extension(GifFrame& frame, int& transparent);
    bool read_patch(GifFrame& frame, int transparent);
    void close();

    ByteView unread_;
    GifFileType* gif_ = nullptr;
    bool ended_ = false, damaged_ = false;
};

/// The picture that a GIF's frames build up.
class GifCanvas {
public:
    GifCanvas(int width, int height);

    /// What lies outside the picture is cut off.
    void show(const GifFrame& frame);
    const Image& image() const { return image_; }

private:
    Image image_;
    std::optional<Image> next_base_;  ///< What the next frame is laid over, where that is not `image_`.
};

}  // namespace engine
