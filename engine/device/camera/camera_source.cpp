#include "engine/device/camera/camera_source.h"

#include "engine/device/permissions.h"
#include "engine/scene/describe.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct ConnectedCamera final : System {
    std::string name;
    CameraOpener open;
    int serial = 0;
};

ConnectedCamera& connected() { return world().system<ConnectedCamera>(); }

void turn_clockwise(const CameraFrame& from, CameraFrame& to) {
    to.resize(from.height, from.width);
    auto out = to.pixels.begin();
    for (int x = 0; x < from.width; ++x) {
        for (int y = from.height - 1; y >= 0; --y) *out++ = from.pixels[static_cast<std::size_t>(y) * from.width + x];
    }
}

}  // namespace

void connect_camera(std::string name, CameraOpener open) {
    ConnectedCamera& camera = connected();
    camera.name = std::move(name);
    camera.open = std::move(open);
    ++camera.serial;
}

void CameraSource::describe(Describe<CameraSource>& type) {
    using Self = CameraSource;
    type.property(
        "size", [](const Self& self) { return Vec2{float(self.request.width), float(self.request.height)}; },
        [](Self& self, Vec2 size) {
            self.request.width = static_cast<int>(size.x);
            self.request.height = static_cast<int>(size.y);
        });
    type.property(
        "fps", [](const Self& self) { return self.request.fps; },
        [](Self& self, float fps) { self.request.fps = fps; });
    type.property(
        "front_facing", [](const Self& self) { return self.request.front_facing; },
        [](Self& self, bool front) { self.request.front_facing = front; });
    type.field("rotate_90", &Self::rotate_90);
    type.property("playing", &Self::playing);
    type.property("failed", &Self::failed);
}
ENGINE_TYPE(CameraSource);

void CameraSource::initialise() {
    dispose();
    open();
}

void CameraSource::initialise(bool front_facing, float fps, bool rotate) {
    request.front_facing = front_facing;
    request.fps = fps;
    rotate_90 = rotate;
    initialise();
}

void CameraSource::dispose() {
    stop();
    if (std::exchange(initialised_, false)) on_disposed();
}

void CameraSource::play() {
    playing_ = true;
    if (!feed_) open();
}

void CameraSource::stop() {
    playing_ = false;
    feed_.reset();
}

const CameraFrame* CameraSource::frame() const { return !initialised_ ? nullptr : rotate_90 ? &turned_ : &raw_; }

const std::string& CameraSource::device_name() const { return connected().name; }

void CameraSource::open() {
    const ConnectedCamera& camera = connected();
    connection_ = camera.serial;
    playing_ = true;
    failed_ = false;
    feed_.reset();
    if (!has_permission(camera_permission)) return fail(CameraError::permission_denied);
    if (camera.open) feed_ = camera.open(request);
    if (!feed_) fail(CameraError::unavailable);
}

void CameraSource::update() {
    if (playing_ && connection_ != connected().serial) open();
    if (!playing_ || !feed_) return;
    switch (feed_->read(raw_)) {
    case CameraFeed::Result::nothing_new: return;
    case CameraFeed::Result::new_frame: return deliver();
    case CameraFeed::Result::lost: return fail(CameraError::lost);
    }
}

void CameraSource::deliver() {
    if (rotate_90) turn_clockwise(raw_, turned_);
    delivered_in_ = Clock::frame();

    const Vec2 size{static_cast<float>(raw_.width), static_cast<float>(raw_.height)};
    const bool resized = std::exchange(announced_size_, size) != size;
    if (resized && std::exchange(initialised_, false)) on_disposed();
    if (!std::exchange(initialised_, true)) on_initialised();
}

void CameraSource::fail(CameraError error) {
    feed_.reset();
    failed_ = true;
    on_error(error);
}

}  // namespace engine
