/*
 * Stands a file in for a camera, choosing by the file's ending whether to treat it as a still
 * picture or a video. A picture is reduced once and then offered again at the requested pace; a
 * video follows the real clock, and each new frame is decoded into one reused image and reduced
 * from there. Both go through the same averaging step, which also reverses the order of the rows.
 */
#include "engine/video/file_feed.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/video/video_decoder.h"

namespace engine {
namespace {

/// Each pixel of the frame is the mean of a square of the picture's, as large as leaves it the requested size.
void reduce(const Image& picture, const CameraRequest& request, CameraFrame& frame) {
    // The longer sides are compared, so orientation does not matter. For 4000 x 3000 and a request
    // of 640 x 480, 4000 / 640 gives squares of 6 and a frame of 666 x 500; the leftover columns
    // are dropped.
    const int fitting = std::max(picture.width, picture.height) / std::max({request.width, request.height, 1});
    // The picture must not be empty, or the upper bound would be below the lower one.
    const int side = std::clamp(fitting, 1, std::min(picture.width, picture.height));
    frame.resize(picture.width / side, picture.height / side);

    auto out = frame.pixels.begin();
    for (int y = frame.height - 1; y >= 0; --y) {
        for (int x = 0; x < frame.width; ++x) {
            int red = 0, green = 0, blue = 0;
            for (int row = y * side; row < (y + 1) * side; ++row) {
                const std::size_t first = static_cast<std::size_t>(row) * picture.width + x * side;
                for (const Rgba8 pixel : std::span(picture.pixels).subspan(first, side)) {
                    red += pixel.r;
                    green += pixel.g;
                    blue += pixel.b;
                }
            }
            const auto mean = [&](int sum) { return static_cast<std::uint8_t>(sum / (side * side)); };
            *out++ = {mean(red), mean(green), mean(blue), 255};
        }
    }
}

class PictureFeed final : public CameraFeed {
public:
    PictureFeed(const Image& picture, const CameraRequest& request) : pacer_(request.fps) {
        reduce(picture, request, waiting_.emplace());
    }

    Result read(CameraFrame& frame) override {
        if (!pacer_.due()) return Result::nothing_new;
        // The pixels are handed over at the first due read. Later ones report a new frame but
        // leave `frame` as the caller passed it.
        if (waiting_) frame = *std::exchange(waiting_, std::nullopt);
        return Result::new_frame;
    }

private:
    FramePacer pacer_;
    std::optional<CameraFrame> waiting_;
};

class VideoFeed final : public CameraFeed {
public:
    VideoFeed(std::unique_ptr<VideoDecoder> video, const CameraRequest& request)
        : video_(std::move(video)), request_(request), picture_(video_->width(), video_->height()) {}

    Result read(CameraFrame& frame) override {
        // Position comes from elapsed time, not from counting reads, so a slow reader skips ahead
        // instead of lagging. In a video of 10 seconds, 25 seconds after the start is second 5.
        const bool moved = video_->move_to(std::fmod(Clock::real_now() - started_at_, video_->duration()));
        // Not moving is normal once a frame has been shown; before that it means that the video
        // yields nothing.
        if (!moved) return has_shown_ ? Result::nothing_new : Result::lost;
        has_shown_ = true;
        video_->copy_frame({&picture_.pixels.front().r, picture_.pixels.size() * sizeof(Rgba8)});
        reduce(picture_, request_, frame);
        return Result::new_frame;
    }

private:
    // It must stay declared before `picture_`, whose size is asked of it during construction.
    std::unique_ptr<VideoDecoder> video_;
    CameraRequest request_;
    Image picture_;
    double started_at_ = Clock::real_now();
    bool has_shown_ = false;
};

bool is_named_as_a_picture(std::string path) {
    // tolower() is undefined for negative values, hence the unsigned parameter.
    std::ranges::transform(path, path.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return std::ranges::any_of(std::array{".png", ".jpg", ".jpeg", ".svg"},
                               [&](const char* ending) { return path.ends_with(ending); });
}

}  // namespace

std::unique_ptr<CameraFeed> open_file_feed(const std::string& path, const CameraRequest& request) {
    if (is_named_as_a_picture(path)) {
        const std::optional<Image> picture = Image::decode(read_bytes(path).value_or(Bytes()));
        // An empty picture is refused here because reduce() cannot take one. A file with a
        // picture's ending is not tried as a video.
        if (picture && !picture->pixels.empty()) return std::make_unique<PictureFeed>(*picture, request);
    } else if (auto video = VideoDecoder::open(path)) {
        return std::make_unique<VideoFeed>(std::move(video), request);
    }
    log_warning("Cannot read {} as a picture or a video", path);
    return nullptr;
}

}  // namespace engine
