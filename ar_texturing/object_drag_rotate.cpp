/*
 * Turns an object under a held pointer, about the camera's axes, and lets it coast after release.
 * on_start() settles which camera that is; update() then compares the pointer with the place it
 * had a frame ago and keeps the last speed for the coasting. The second type sets two toggles and
 * a slider from the ObjectDragRotate and the AutoRotate on its own object.
 */
#include "ar_texturing/object_drag_rotate.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "morlinx/core/scene/auto_rotate.h"

namespace ar {

using engine::Clock;
using engine::Quat;

void ObjectDragRotate::describe(engine::Describe<ObjectDragRotate>& type) {
    using Self = ObjectDragRotate;
    type.field("angle_deg_per_screen_size", &Self::angle_deg_per_screen_size);
    type.field("angular_drag_factor", &Self::angular_drag_factor);
    type.field("has_inertia", &Self::has_inertia);
    type.field("freeze_y_axis", &Self::freeze_y_axis);
    type.field("cameraTag", &Self::cameraTag);
    type.field("objCamera", &Self::objCamera);
    type.method("enable_inertia", &Self::enable_inertia);
    type.method("set_drag_percentage", &Self::set_drag_percentage);
}
ENGINE_TYPE(ObjectDragRotate);

void ObjectDragRotate::on_start() {
    engine::log_info("ObjectDragRotate starts on {}", object().name());
    engine::log_info("Camera tag --> {}", cameraTag);
    if (!cameraTag.empty()) {
        const auto tagged = engine::find_tagged(cameraTag);
        // A tag that finds nothing clears a camera set beforehand, and the main one takes over
        // below.
        objCamera = tagged.empty() ? engine::Ref<engine::Camera>() : tagged.front()->get<engine::Camera>();
    }
    if (!objCamera) objCamera = engine::Camera::main();
    engine::log_info("Camera selected --> {}", objCamera->object().name());
}

void ObjectDragRotate::update() {
    const engine::Pointer& pointer = engine::Input::pointer();
    const bool held = pointer.button().held;
    // The first held frame just records the position; turning at once would jump by the distance
    // from the last press.
    if (held && was_pressed) {
        const float screen_size = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
        // The longer side is the measure in both directions: on 1920 x 1080, a drag of 192 pixels
        // gives a tenth of the angle.
        const engine::Vec2 turn = (pointer.position - old_mouse_pos) / screen_size * angle_deg_per_screen_size;
        rotate_trackball(turn);
        if (Clock::delta() > 0) angular_velocities = turn / Clock::delta();
    } else if (!held && has_inertia) {
        rotate_trackball(angular_velocities * Clock::delta());
        angular_velocities *= angular_drag_factor;
    }
    if (held) old_mouse_pos = pointer.position;
    was_pressed = held;
}

void ObjectDragRotate::rotate_trackball(engine::Vec2 rot_deg) {
    const engine::Object& eye = objCamera->object();
    // Multiplying on the left turns about the camera's axis in world space, whichever way the
    // object already faces.
    Quat rotation = Quat::from_angle_axis(-rot_deg.x, eye.up()) * object().rotation();
    if (!freeze_y_axis) rotation = Quat::from_angle_axis(rot_deg.y, eye.right()) * rotation;
    object().set_rotation(rotation);
}

void ARShipRotationUISetup::describe(engine::Describe<ARShipRotationUISetup>& type) {
    type.field("auto_rotate_toggle", &ARShipRotationUISetup::auto_rotate_toggle);
    type.field("drag_rotate_inertia_toggle", &ARShipRotationUISetup::drag_rotate_inertia_toggle);
    type.field("drag_rotate_drag_slider", &ARShipRotationUISetup::drag_rotate_drag_slider);
}
ENGINE_TYPE(ARShipRotationUISetup);

void ARShipRotationUISetup::on_start() {
    const auto drag = object().get<ObjectDragRotate>();
    auto_rotate_toggle->set_on(object().get<zun::AutoRotate>()->rotating);
    drag_rotate_inertia_toggle->set_on(drag->has_inertia);
    // The slider shows the share of speed lost per frame: a factor of 0.95 reads 0.05.
    drag_rotate_drag_slider->set_value(1 - drag->angular_drag_factor);
}

}  // namespace ar
