#include "engine/device/camera/webcam.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr unsigned buffer_count = 3;
/// A camera that sends nothing for this long has gone, whatever its driver says.
constexpr double patience_seconds = 5;

class Webcam final : public CameraFeed {
public:
    explicit Webcam(const std::string& device) : file_(::open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}

    ~Webcam() override {
        for (const std::span<std::uint8_t> buffer : buffers_) munmap(buffer.data(), buffer.size());
        if (file_ >= 0) close(file_);
    }

    bool is_open() const { return file_ >= 0; }

    bool offers_yuyv() {
        for (v4l2_fmtdesc offer{.type = V4L2_BUF_TYPE_VIDEO_CAPTURE}; control(VIDIOC_ENUM_FMT, offer); ++offer.index) {
            if (offer.pixelformat == V4L2_PIX_FMT_YUYV) return true;
        }
        return false;
    }

    bool start(const CameraRequest& request) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        return set_format(request) && map_buffers() && control(VIDIOC_STREAMON, type);
    }

    Result read(CameraFrame& frame) override {
        // Frames that waited through a pause or a slow update are given back unseen.
        std::optional<v4l2_buffer> newest;
        for (v4l2_buffer next = buffer_at(0); control(VIDIOC_DQBUF, next); next = buffer_at(0)) {
            if (newest) control(VIDIOC_QBUF, *newest);
            newest = next;
        }
        if (errno != EAGAIN) return Result::lost;
        if (!newest) return Clock::real_now() - heard_at_ > patience_seconds ? Result::lost : Result::nothing_new;

        heard_at_ = Clock::real_now();
        frame.resize(static_cast<int>(format_.width), static_cast<int>(format_.height));
        const ByteView bytes = buffers_.at(newest->index);
        const bool sound = !(newest->flags & V4L2_BUF_FLAG_ERROR) &&
                           convert_yuyv(bytes.first(std::min<std::size_t>(newest->bytesused, bytes.size())),
                                        format_.bytesperline, frame);
        control(VIDIOC_QBUF, *newest);
        return sound ? Result::new_frame : Result::nothing_new;
    }

private:
    static v4l2_buffer buffer_at(unsigned index) {
        return {.index = index, .type = V4L2_BUF_TYPE_VIDEO_CAPTURE, .memory = V4L2_MEMORY_MMAP};
    }

    template <class Argument>
    bool control(unsigned long request, Argument& argument) {
        while (ioctl(file_, request, &argument) < 0) {
            if (errno != EINTR) return false;
        }
        return true;
    }

    bool set_format(const CameraRequest& request) {
        v4l2_format format{.type = V4L2_BUF_TYPE_VIDEO_CAPTURE};
        format.fmt.pix = {.width = static_cast<unsigned>(request.width),
                          .height = static_cast<unsigned>(request.height),
                          .pixelformat = V4L2_PIX_FMT_YUYV,
                          .field = V4L2_FIELD_NONE};
        if (!control(VIDIOC_S_FMT, format)) return false;
        format_ = format.fmt.pix;

        // Not every camera lets its rate be chosen.
        v4l2_streamparm rate{.type = V4L2_BUF_TYPE_VIDEO_CAPTURE};
        rate.parm.capture.timeperframe = {1, static_cast<unsigned>(std::max(request.fps, 1.0f))};
        control(VIDIOC_S_PARM, rate);
        return true;
    }

    bool map_buffers() {
        v4l2_requestbuffers wish{
            .count = buffer_count, .type = V4L2_BUF_TYPE_VIDEO_CAPTURE, .memory = V4L2_MEMORY_MMAP};
        if (!control(VIDIOC_REQBUFS, wish)) return false;
        for (unsigned index = 0; index < wish.count; ++index) {
            v4l2_buffer buffer = buffer_at(index);
            if (!control(VIDIOC_QUERYBUF, buffer)) return false;
            void* memory = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, file_, buffer.m.offset);
            if (memory == MAP_FAILED) return false;
            buffers_.emplace_back(static_cast<std::uint8_t*>(memory), buffer.length);
            if (!control(VIDIOC_QBUF, buffer)) return false;
        }
        return true;
    }

    const int file_;
    v4l2_pix_format format_{};
    std::vector<std::span<std::uint8_t>> buffers_;
    double heard_at_ = Clock::real_now();
};

/// BT.601, limited range.
Rgba8 from_yuv(int y, int u, int v) {
    const int luma = 298 * (y - 16) + 128;
    const auto channel = [&](int blue_weight, int red_weight) {
        return static_cast<std::uint8_t>(
            std::clamp((luma + blue_weight * (u - 128) + red_weight * (v - 128)) >> 8, 0, 255));
    };
    return {channel(0, 409), channel(-100, -208), channel(516, 0), 255};
}

}  // namespace

std::unique_ptr<CameraFeed> open_webcam(const std::string& device, const CameraRequest& request) {
    auto webcam = std::make_unique<Webcam>(device);
    if (webcam->is_open() && !webcam->offers_yuyv()) {
        log_warning("{} is no camera that streams YUYV", device);
        return nullptr;
    }
    if (!webcam->is_open() || !webcam->start(request)) {
        log_warning("Cannot open the camera {}: {}", device, std::strerror(errno));
        return nullptr;
    }
    return webcam;
}

std::optional<std::string> first_webcam() {
    for (const std::string& name : list_folders("/sys/class/video4linux")) {
        if (Webcam("/dev/" + name).offers_yuyv()) return "/dev/" + name;
    }
    return std::nullopt;
}

bool convert_yuyv(ByteView yuyv, std::size_t stride, CameraFrame& frame) {
    const std::size_t width = frame.width, height = frame.height;
    if (width % 2 != 0 || stride < width * 2 || yuyv.size() < stride * height) return false;
    auto out = frame.pixels.begin();
    for (std::size_t row = 0; row < height; ++row) {
        const ByteView line = yuyv.subspan(row * stride, width * 2);
        for (auto pair = line.begin(); pair != line.end(); pair += 4) {
            *out++ = from_yuv(pair[0], pair[1], pair[3]);
            *out++ = from_yuv(pair[2], pair[1], pair[3]);
        }
    }
    return true;
}

}  // namespace engine
