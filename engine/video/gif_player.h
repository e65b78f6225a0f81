#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine {

class Texture;

/// Plays an animated GIF into a texture, over and over, in real time. Each frame is decoded on the main thread when it
/// is first due.
///
///     GifPlayer:
///       on_texture: {object: ., call: RawImage.texture}
class GifPlayer : public Component {
public:
    enum class State { stopped, loading, ready, playing, paused, failed };

    std::string file;  ///< Under the data folder, or an absolute path.
    bool play_when_ready = false;
    bool cache_frames = true;  ///< Keeps what it has decoded for the next pass, at a byte a pixel.

    // In the update after a load: either these three, in order, or the last.
    Event<std::shared_ptr<Texture>> on_texture;  ///< With `texture()`, for whatever shows it.
    Event<> on_ready;                            ///< The first frame shows.
    Event<> on_frames_ready;                     ///< It can play.
    Event<> on_load_error;

    GifPlayer();
    ~GifPlayer() override;
    static void describe(Describe<GifPlayer>& type);

    /// Opens `file` in the next update.
    void load();
    /// Only when it is ready or paused.
    void play();
    void pause();
    /// Frees all but the picture that shows; it must be loaded again. Disabling it does the same.
    void stop();

    State state() const { return state_; }
    /// How many of the file's frames have been decoded so far; 0 while none is open.
    int decoded_frame_count() const;
    /// Null until a file has been loaded.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    class Reel;

    void on_disable() override { stop(); }
    void update() override;
    void open();
    void advance();

    State state_ = State::stopped;
    std::unique_ptr<Reel> reel_;
    std::shared_ptr<Texture> texture_;
    float time_left_ = 0;  ///< Of the frame that shows.
};

}  // namespace engine
