/*
 * Plays a video by moving a clock, not by pushing frames: `update` adds real time to the texture's
 * `time`, and the texture moves its decoder there when it is prepared or read. `load` opens the
 * file, and the next `update` makes the player ready and starts it if that was asked for.
 * `play_wanted_` carries a `play` that came too early over to that update.
 */
#include "engine/video/video_player.h"

#include <cmath>

#include "engine/base/files.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/video/video_decoder.h"

namespace engine {

namespace detail {

/// Catches up with its player whenever it is looked at.
class VideoTexture final : public Texture {
public:
    VideoTexture() : Texture(Image(1, 1)) {}

    // Null while no file is open; the pixels then stay as they are.
    std::unique_ptr<VideoDecoder> decoder;
    double time = 0;

    Image to_image() const override {
        catch_up();
        return Texture::to_image();
    }

    unsigned prepare() const override {
        catch_up();
        return Texture::prepare();
    }

private:
    // Pixels are converted and edited only when `move_to` reports another frame, so looking twice
    // at the same time costs little.
    void catch_up() const {
        // The pixels are only a cache of the frame that `time` names.
        if (decoder && decoder->move_to(time)) decoder->copy_frame(const_cast<VideoTexture*>(this)->edit_bytes());
    }
};

}  // namespace detail

namespace {

std::string full_path(const std::string& file) { return file.starts_with('/') ? file : content_path(file); }

}  // namespace

VideoPlayer::VideoPlayer() : texture_(std::make_shared<detail::VideoTexture>()) {}

void VideoPlayer::describe(Describe<VideoPlayer>& type) {
    type.field("file", &VideoPlayer::file);
    type.field("loop", &VideoPlayer::loop);
    type.field("play_when_ready", &VideoPlayer::play_when_ready);
    type.field("soundtrack", &VideoPlayer::soundtrack);
    type.field("on_texture", &VideoPlayer::on_texture);
    type.field("on_ready", &VideoPlayer::on_ready);
    type.field("on_end", &VideoPlayer::on_end);
    type.property("state", &VideoPlayer::state);
    type.property("time", &VideoPlayer::time);
    type.method("play", &VideoPlayer::play);
    type.method("pause", &VideoPlayer::pause);
    type.method("stop", &VideoPlayer::stop);
}
ENGINE_TYPE(VideoPlayer);

float VideoPlayer::duration() const {
    return texture_->decoder ? static_cast<float>(texture_->decoder->duration()) : 0;
}

float VideoPlayer::time() const { return static_cast<float>(texture_->time); }

std::shared_ptr<Texture> VideoPlayer::texture() const { return texture_; }

// A `load` that has already been called leaves another state than `empty`, and the file is not
// opened twice.
void VideoPlayer::on_create() {
    if (!file.empty() && state_ == State::empty) load();
}

void VideoPlayer::load(std::string_view path) {
    file = path;
    load();
}

void VideoPlayer::load() {
    release();
    // Must follow `release`, whose `stop` clears the wish to play.
    play_wanted_ = play_when_ready;
    texture_->decoder = VideoDecoder::open(full_path(file));
    if (!texture_->decoder) {
        log_error("Cannot read the video {}", file);
        state_ = State::failed;
        return;
    }
    state_ = State::loading;
    // Comes before the event, so that listeners get the final size, and `copy_frame` later finds
    // room for a whole picture.
    texture_->resize(texture_->decoder->width(), texture_->decoder->height());
    on_texture(texture_);
}

void VideoPlayer::play() {
    if (state_ == State::empty) load();
    // True while loading or failed: `update` then calls `play` again, or `on_end`.
    play_wanted_ = !loaded();
    if (!loaded() || playing()) return;
    const bool resumes = std::exchange(state_, State::playing) == State::paused;
    // Otherwise the time spent paused or stopped would count as played.
    last_tick_ = Clock::real_now();
    if (!resumes) texture_->time = 0;
    if (soundtrack) resumes ? soundtrack->resume() : soundtrack->play();
}

void VideoPlayer::pause() {
    play_wanted_ = false;
    if (!playing()) return;
    state_ = State::paused;
    if (soundtrack) soundtrack->pause();
}

// While loading, this only withdraws the wish to play; the player still becomes ready.
void VideoPlayer::stop() {
    play_wanted_ = false;
    if (!loaded()) return;
    state_ = State::stopped;
    texture_->time = 0;
    if (soundtrack) soundtrack->stop();
}

void VideoPlayer::release() {
    // Needs the old state: once it is `empty`, `stop` would leave the soundtrack running.
    stop();
    texture_->decoder.reset();
    state_ = State::empty;
}

// Time spent disabled does not count.
void VideoPlayer::on_enable() { last_tick_ = Clock::real_now(); }

void VideoPlayer::update() {
    if (playing()) {
        advance();
    } else if (state_ == State::loading) {
        // Set first, because `play` starts nothing until the player is loaded.
        state_ = State::ready;
        if (play_wanted_) play();
        on_ready();
    } else if (state_ == State::failed && std::exchange(play_wanted_, false)) {
        on_end();
    }
}

void VideoPlayer::advance() {
    const double now = Clock::real_now();
    const double length = texture_->decoder->duration();
    double& time = texture_->time;
    time += now - std::exchange(last_tick_, now);
    if (time < length) return;
    if (loop) {
        // Keeps the overshoot: with a length of 10 s, 10.03 becomes 0.03, and after a long stall
        // 25 becomes 5.
        time = std::fmod(time, length);
        if (soundtrack) soundtrack->play();
    } else {
        // Holds the last picture; a later `play` rewinds, since the state is not `paused`.
        time = length;
        state_ = State::ended;
        on_end();
    }
}

}  // namespace engine
