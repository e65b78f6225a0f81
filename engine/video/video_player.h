#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace engine {

class Texture;

namespace detail {
class VideoTexture;
}

/// Plays the pictures of a video file into a texture, in real time. A frame is decoded only when the texture is drawn
/// or read.
///
///     VideoPlayer:
///       file: video/intro.mp4
///       on_texture: {object: Video, call: RawImage.texture}
class VideoPlayer : public Component {
public:
    enum class State { empty, loading, ready, playing, paused, stopped, ended, failed };

    std::string file;  ///< Under content/, or an absolute path. It is loaded when the player is created.
    bool loop = false;
    bool play_when_ready = false;
    Ref<AudioSource> soundtrack;  ///< Optional: it starts, pauses and stops with the pictures.

    Event<std::shared_ptr<Texture>> on_texture;  ///< At each load, with `texture()`, for whatever shows it.
    Event<> on_ready;                            ///< In the update after a load.
    /// Not when it loops. A file that failed ends as soon as it is played, so that nothing waits for ever.
    Event<> on_end;

    VideoPlayer();
    static void describe(Describe<VideoPlayer>& type);

    /// Opens `file`. A missing or corrupt one is logged by name, and the state becomes `failed`.
    void load();
    void load(std::string_view path);
    /// Goes on after a pause, and otherwise starts from the beginning. While loading, it starts once ready.
    void play();
    void pause();
    /// Rewinds.
    void stop();
    /// Closes the file.
    void release();

    State state() const { return state_; }
    bool playing() const { return state_ == State::playing; }
    /// A file is open and ready.
    bool loaded() const { return state_ != State::empty && state_ != State::loading && state_ != State::failed; }
    /// Seconds.
    float time() const;
    float duration() const;
    /// The same one for the player's whole life; black until a file is loaded.
    std::shared_ptr<Texture> texture() const;

private:
    void on_create() override;
    void on_enable() override;
    void update() override;
    void advance();

    std::shared_ptr<detail::VideoTexture> texture_;
    State state_ = State::empty;
    double last_tick_ = 0;      ///< Real time.
    bool play_wanted_ = false;  ///< `play` was called before there was anything to play.
};

}  // namespace engine
