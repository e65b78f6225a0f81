#include "engine/video/gif_player.h"

#include <algorithm>

#include "engine/base/files.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/video/gif_decoder.h"

namespace engine {

/// A file's frames as an endless loop.
class GifPlayer::Reel {
public:
    Reel(std::string path, Bytes file, bool cache) : path_(std::move(path)), file_(std::move(file)), caching_(cache) {
        rewind();
    }

    /// Shows the next frame and gives its time in seconds; none when the file has no sound frame.
    std::optional<float> advance() {
        if (const auto seconds = show_next()) return seconds;
        rewind();
        return show_next();
    }

    const Image& image() const { return canvas_->image(); }
    std::size_t frames_seen() const { return frames_seen_; }

private:
    /// A file that needs more is decoded again in every pass.
    static constexpr std::size_t cache_budget = 64 << 20;

    void rewind() {
        if (cache_.empty()) decoder_.emplace(file_);
        canvas_.emplace(decoder_->width(), decoder_->height());
        position_ = 0;
    }

    std::optional<float> show_next() {
        if (position_ < cache_.size()) return show(cache_[position_]);
        std::optional<GifFrame> frame = decoder_->next();
        // A file without one sound frame is no GIF, which the player reports itself.
        if (!frame && decoder_->damaged() && frames_seen_ > 0 && !reported_) {
            log_warning("{} is damaged after {} frames: playing those", path_, frames_seen_);
            reported_ = true;
        }
        if (!frame) return std::nullopt;
        const float seconds = show(*frame);
        if (caching_) keep(std::move(*frame));
        return seconds;
    }

    float show(const GifFrame& frame) {
        canvas_->show(frame);
        frames_seen_ = std::max(frames_seen_, ++position_);
        // By custom, a delay too short to be meant is a tenth of a second.
        return frame.seconds < 0.015f ? 0.1f : frame.seconds;
    }

    void keep(GifFrame frame) {
        cached_bytes_ += frame.indices.size() + frame.palette.size() * sizeof(Rgba8);
        cache_.push_back(std::move(frame));
        caching_ = cached_bytes_ <= cache_budget;
        if (!caching_) cache_.clear();
    }

    const std::string path_;
    const Bytes file_;
    bool caching_, reported_ = false;
    std::optional<GifDecoder> decoder_;
    std::optional<GifCanvas> canvas_;
    std::vector<GifFrame> cache_;
    std::size_t position_ = 0, frames_seen_ = 0, cached_bytes_ = 0;
};

GifPlayer::GifPlayer() = default;
GifPlayer::~GifPlayer() = default;

void GifPlayer::describe(Describe<GifPlayer>& type) {
    type.field("file", &GifPlayer::file);
    type.field("play_when_ready", &GifPlayer::play_when_ready);
    type.field("cache_frames", &GifPlayer::cache_frames);
    type.field("on_texture", &GifPlayer::on_texture);
    type.property("state", &GifPlayer::state);
}
ENGINE_TYPE(GifPlayer);

void GifPlayer::load() {
    stop();
    state_ = State::loading;
}

void GifPlayer::play() {
    if (state_ == State::ready || state_ == State::paused) state_ = State::playing;
}

void GifPlayer::pause() {
    if (state_ == State::playing) state_ = State::paused;
}

void GifPlayer::stop() {
    state_ = State::stopped;
    reel_.reset();
}

int GifPlayer::decoded_frame_count() const { return reel_ ? static_cast<int>(reel_->frames_seen()) : 0; }

void GifPlayer::update() {
    if (state_ == State::playing) advance();
    if (state_ == State::loading) open();
}

void GifPlayer::open() {
    const std::string path = file.starts_with('/') ? file : data_folder() + '/' + file;
    auto reel = std::make_unique<Reel>(path, read_bytes(path).value_or(Bytes()), cache_frames);
    const std::optional<float> seconds = reel->advance();
    if (!seconds) {
        log_warning("Cannot read {} as a GIF", path);
        state_ = State::failed;
        return on_load_error();
    }

    reel_ = std::move(reel);
    time_left_ = *seconds;
    texture_ = std::make_shared<Texture>(reel_->image());
    state_ = play_when_ready ? State::playing : State::ready;
    on_texture(texture_);
    on_ready();
    on_frames_ready();
}

void GifPlayer::advance() {
    time_left_ -= Clock::real_delta();
    if (time_left_ > 0) return;
    // One frame at most: a slow machine plays it slower, and is not slowed further by catching up.
    time_left_ = std::max(time_left_ + reel_->advance().value_or(0), 0.0f);
    texture_->set_image(reel_->image());
}

}  // namespace engine
