#pragma once

// Holds ObjectDragRotate and ARShipRotationUISetup.

#include <string>

#include "engine/render/camera.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"

namespace ar {

/// Turns its object like a trackball, about a camera's axes, while the pointer is dragged anywhere on the screen.
class ObjectDragRotate : public engine::Component {
public:
    float angle_deg_per_screen_size = 360;  ///< For a drag along the screen's longer side.
    float angular_drag_factor = 0.9f;       ///< The share of its speed that it keeps in each frame after the drag.
    bool has_inertia = false;
    bool freeze_y_axis = false;  ///< Vertical drags do nothing.
    std::string cameraTag;       ///< Without one, or when nothing has it, the main camera counts.
    engine::Ref<engine::Camera> objCamera;

    static void describe(engine::Describe<ObjectDragRotate>& type);

    /// x about the camera's up axis, and y about its right one.
    void rotate_trackball(engine::Vec2 rot_deg);
    void enable_inertia(bool value) { has_inertia = value; }
    void set_drag_percentage(float value) { angular_drag_factor = 1 - engine::clamp01(value); }

private:
    void on_start() override;
    void update() override;

    engine::Vec2 old_mouse_pos;
    bool was_pressed = false;
    engine::Vec2 angular_velocities;  ///< Degrees a second.
};

/// Starts a settings panel off with the state of the `AutoRotate` and the `ObjectDragRotate` on its own object.
class ARShipRotationUISetup : public engine::Component {
public:
    engine::Ref<engine::ui::Toggle> auto_rotate_toggle, drag_rotate_inertia_toggle;
    engine::Ref<engine::ui::Slider> drag_rotate_drag_slider;

    static void describe(engine::Describe<ARShipRotationUISetup>& type);

private:
    void on_start() override;
};

}  // namespace ar
