#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

/// The pictures of a local video file, by time.
class VideoDecoder {
public:
    /// Null for a file that is missing, corrupt or without pictures.
    static std::unique_ptr<VideoDecoder> open(const std::string& path);
    ~VideoDecoder();

    int width() const { return width_; }
    int height() const { return height_; }
    /// Seconds.
    double duration() const { return duration_; }

    /// Decodes up to the frame that shows at `time`. False when that is the one it was at, or there is none.
    bool move_to(double time);
    /// The current frame as RGBA, bottom row first. `pixels` holds `width() * height() * 4` bytes.
    void copy_frame(std::span<std::uint8_t> pixels);

private:
    struct Stream;

    explicit VideoDecoder(std::unique_ptr<Stream> stream);

    std::unique_ptr<Stream> stream_;
    int width_, height_;
    double duration_;
};

}  // namespace engine
