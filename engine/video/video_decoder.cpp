/*
 * Decodes the pictures of a video file with FFmpeg and hands out the one that shows at a given
 * time. `open` settles the track and its decoder before a `VideoDecoder` exists, so the other
 * methods rely on both. `move_to` pulls frames through `Stream::decode` and looks one frame ahead:
 * `shown` is the picture for the time last asked for, `coming` the one after it. `copy_frame`
 * converts `shown`, so it belongs after a `move_to` that returned true.
 */
#include "engine/video/video_decoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

/// Further ahead than this, seeking is quicker than decoding all the way.
constexpr double seek_seconds = 2;
// A picture at this limit takes 8192 * 8192 * 4 = 268,435,456 bytes as RGBA, which still fits an
// int.
constexpr int max_side = 8192;

/// For FFmpeg's functions that free through a pointer to the pointer.
template <auto release>
struct Release {
    template <class T>
    void operator()(T* object) const {
        // FFmpeg sets the pointer it is given to null; here that is only the parameter, not the
        // one inside the unique_ptr.
        release(&object);
    }
};

using Frame = std::unique_ptr<AVFrame, Release<av_frame_free>>;

// `av_frame_unref` clears the data pointers, so a null one marks a frame as empty.
bool holds_picture(const Frame& frame) { return frame->data[0] != nullptr; }

}  // namespace

struct VideoDecoder::Stream {
    std::unique_ptr<AVFormatContext, Release<avformat_close_input>> file;
    std::unique_ptr<AVCodecContext, Release<avcodec_free_context>> codec;
    std::unique_ptr<AVPacket, Release<av_packet_free>> packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, void (*)(SwsContext*)> converter{nullptr, sws_freeContext};
    Frame shown{av_frame_alloc()}, coming{av_frame_alloc()}, converted{av_frame_alloc()};
    // Points into `file`, which owns it.
    const AVStream* track = nullptr;
    double position = 0;  ///< The time last asked for.

    bool open_file(const std::string& path) {
        AVFormatContext* opened = nullptr;
        // The prefix keeps a path with a colon, such as "a:b.mp4", from being read as a protocol
        // name.
        if (avformat_open_input(&opened, ("file:" + path).c_str(), nullptr, nullptr) < 0) return false;
        file.reset(opened);
        // Probing decodes frames, so it is only for the files whose header does not say enough.
        return find_track() || (avformat_find_stream_info(opened, nullptr) >= 0 && find_track());
    }

    bool find_track() {
        const int index = av_find_best_stream(file.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index < 0) return false;
        track = file->streams[index];
        const auto fits = [](int side) { return side > 0 && side <= max_side; };
        // A file without a known duration fails here too. `VideoPlayer` takes the time modulo the
        // duration, so it must be above 0.
        return fits(track->codecpar->width) && fits(track->codecpar->height) && duration() > 0;
    }

    bool open_codec() {
        const AVCodec* decoder = avcodec_find_decoder(track->codecpar->codec_id);
        codec.reset(avcodec_alloc_context3(decoder));
        return decoder && codec && avcodec_parameters_to_context(codec.get(), track->codecpar) >= 0 &&
               avcodec_open2(codec.get(), decoder, nullptr) >= 0;
    }

    // The track counts in its own time base: 900,000 ticks of 1/90,000 s are 10 s. The file counts
    // in microseconds.
    double duration() const {
        if (track->duration > 0) return static_cast<double>(track->duration) * av_q2d(track->time_base);
        return static_cast<double>(file->duration) / AV_TIME_BASE;
    }

    std::int64_t first_stamp() const { return track->start_time == AV_NOPTS_VALUE ? 0 : track->start_time; }

    // Counted from the track's first stamp: with a start of 9000 and ticks of 1/90,000 s, stamp
    // 12,000 is 3000 / 90,000 = 0.033 s.
    double time_of(const Frame& frame) const {
        if (frame->best_effort_timestamp == AV_NOPTS_VALUE) return 0;
        return static_cast<double>(frame->best_effort_timestamp - first_stamp()) * av_q2d(track->time_base);
    }

    /// Fills `coming`; false at the end. A damaged packet is skipped.
    bool decode() {
        for (;;) {
            const int result = avcodec_receive_frame(codec.get(), coming.get());
            if (result != AVERROR(EAGAIN)) return result == 0;
            if (av_read_frame(file.get(), packet.get()) < 0) {
                // The null packet tells the decoder that the file is over, so that it gives out
                // the frames it still holds.
                if (avcodec_send_packet(codec.get(), nullptr) < 0) return false;
                continue;
            }
            if (packet->stream_index == track->index) avcodec_send_packet(codec.get(), packet.get());
            // Packets of other tracks are read as well, and each must be released before the next
            // read.
            av_packet_unref(packet.get());
        }
    }

    /// To the key frame before `time`.
    void seek(double time) {
        const auto stamp = first_stamp() + static_cast<std::int64_t>(time / av_q2d(track->time_base));
        if (av_seek_frame(file.get(), track->index, stamp, AVSEEK_FLAG_BACKWARD) < 0) return;
        // This also ends the draining that `decode` starts at the end of the file; without it
        // nothing could be decoded after a jump back.
        avcodec_flush_buffers(codec.get());
        av_frame_unref(shown.get());
        av_frame_unref(coming.get());
    }
};

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    auto stream = std::make_unique<Stream>();
    if (!stream->open_file(path) || !stream->open_codec()) return nullptr;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(stream)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<Stream> stream)
    : stream_(std::move(stream)),
      width_(stream_->track->codecpar->width),
      height_(stream_->track->codecpar->height),
      duration_(stream_->duration()) {}

// Defined here because the unique_ptr needs the whole of `Stream` to delete it.
VideoDecoder::~VideoDecoder() = default;

// With frames at 0, 0.04 and 0.08 s, `move_to(0.05)` takes 0, then 0.04, keeps 0.08 in `coming`
// and returns true. `move_to(0.06)` then finds 0.08 still too late and returns false. Past the
// last frame, `shown` stays as it is.
bool VideoDecoder::move_to(double time) {
    Stream& stream = *stream_;
    // After a request for 10 s, 11.5 s is reached by decoding on, while 9 s and 12.5 s seek.
    if (time < stream.position || time > stream.position + seek_seconds) stream.seek(time);
    stream.position = time;
    bool moved = false;
    while (holds_picture(stream.coming) || stream.decode()) {
        // While nothing is shown, the first frame is taken whatever its time, so that a track that
        // starts late still has a picture.
        if (holds_picture(stream.shown) && stream.time_of(stream.coming) > time) break;
        std::swap(stream.shown, stream.coming);
        av_frame_unref(stream.coming.get());
        moved = true;
    }
    return moved;
}

void VideoDecoder::copy_frame(std::span<std::uint8_t> pixels) {
    Stream& stream = *stream_;
    const AVFrame& frame = *stream.shown;
    // The call either returns the old converter or frees it and makes a new one, so ownership is
    // given up first and taken back after. The target size stays fixed even if the frames change
    // theirs.
    stream.converter.reset(sws_getCachedContext(stream.converter.release(), frame.width, frame.height,
                                                static_cast<AVPixelFormat>(frame.format), width_, height_,
                                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!stream.converter) return;
    const int* matrix = sws_getCoefficients(frame.colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
    constexpr int unchanged = 1 << 16;
    sws_setColorspaceDetails(stream.converter.get(), matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0,
                             unchanged, unchanged);

    // The converter writes whole vectors, beyond the end of a row, so it gets padded rows of its own.
    if (!holds_picture(stream.converted)) {
        stream.converted->format = AV_PIX_FMT_RGBA;
        stream.converted->width = width_;
        stream.converted->height = height_;
        if (av_frame_get_buffer(stream.converted.get(), 0) < 0) return;
    }
    const AVFrame& rgba = *stream.converted;
    sws_scale(stream.converter.get(), frame.data, frame.linesize, 0, frame.height, rgba.data, rgba.linesize);
    const std::ptrdiff_t row_bytes = width_ * 4;
    for (std::ptrdiff_t row = 0; row < height_; ++row) {
        // Turns the picture upside down, and drops the padding: with a height of 4, row 0 goes to
        // offset 3 * row_bytes and row 3 to 0.
        std::copy_n(rgba.data[0] + row * rgba.linesize[0], row_bytes, pixels.begin() + (height_ - 1 - row) * row_bytes);
    }
}

}  // namespace engine
