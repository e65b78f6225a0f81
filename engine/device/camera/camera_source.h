#pragma once

#include <string>

#include "engine/device/camera/camera_feed.h"
#include "engine/scene/component.h"

namespace engine {

/// Makes this the world's camera, of which there is none at first. A source that is open changes over to it.
void connect_camera(std::string name, CameraOpener open);

enum class CameraError { unavailable, permission_denied, lost };

/// Delivers the camera's frames. List it before the components that read them, so that they get each one on time.
///
///     CameraSource: {size: [1280, 720], fps: 30}
class CameraSource : public Component {
public:
    CameraRequest request;
    bool rotate_90 = false;  ///< Turns each frame clockwise, for a camera that is mounted on its side.

    /// With the first frame, and again, after `on_disposed`, if the frames change their size.
    Event<> on_initialised;
    Event<> on_disposed;
    Event<CameraError> on_error;

    static void describe(Describe<CameraSource>& type);

    /// Opens the camera, after closing the one that is open, and plays.
    void initialise();
    void initialise(bool front_facing, float fps, bool rotate);
    void dispose();

    /// After `stop` or an error it opens the camera again.
    void play();
    void pause() { playing_ = false; }
    /// Also lets go of the device.
    void stop();

    bool initialised() const { return initialised_; }
    bool playing() const { return playing_; }
    /// From an error until the camera is opened again.
    bool failed() const { return failed_; }
    /// In this frame of the engine.
    bool has_new_frame() const { return delivered_in_ == Clock::frame(); }
    /// Null until it is initialised.
    const CameraFrame* frame() const;
    const std::string& device_name() const;

private:
    void update() override;
    void open();
    void deliver();
    void fail(CameraError error);

    std::unique_ptr<CameraFeed> feed_;
    CameraFrame raw_, turned_;
    Vec2 announced_size_;
    int connection_ = 0;  ///< Which of the world's cameras it last tried to open.
    std::int64_t delivered_in_ = -1;
    bool initialised_ = false, playing_ = false, failed_ = false;
};

}  // namespace engine
