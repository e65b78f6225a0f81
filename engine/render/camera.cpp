/*
 * Turns a camera's settings and its object's pose into matrices, and converts points between
 * world, viewport and screen. The projection and both viewport conversions take their extents from
 * `half_extent`, so a converted point lands where it is drawn. While enabled, the camera is listed
 * in the render stage.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/input/screen.h"
#include "engine/render/pipeline/render_system.h"
#include "engine/scene/describe.h"

namespace engine {

void Camera::describe(Describe<Camera>& type) {
    type.field("orthographic", &Camera::orthographic);
    type.field("field_of_view", &Camera::field_of_view);
    type.field("orthographic_size", &Camera::orthographic_size);
    type.field("fit_aspect", &Camera::fit_aspect);
    type.field("near", &Camera::near);
    type.field("far", &Camera::far);
    type.field("depth", &Camera::depth);
    type.field("layers", &Camera::layers);
    type.field("clear", &Camera::clear);
    type.field("background", &Camera::background);
    type.field("target", &Camera::target);
}
ENGINE_TYPE(Camera);

Event<Camera&>& Camera::on_any_rendered() {
    static Event<Camera&> event;
    return event;
}

Ref<Camera> Camera::main() {
    Ref<Camera> first;
    for (const Ref<Camera>& camera : render_system().cameras_in_order()) {
        // The tag wins at once, even for a camera with a target; the fallback must draw on the
        // screen.
        if (camera->object().tag() == "main camera") return camera;
        if (!first && !camera->target) first = camera;
    }
    return first;
}

void Camera::on_enable() { render_system().stage.cameras.push_back(this); }
void Camera::on_disable() {
    std::erase(render_system().stage.cameras, this);
    still_layer_.reset();
}

int Camera::pixel_width() const { return target ? target->width() : Screen::width(); }
int Camera::pixel_height() const { return target ? target->height() : Screen::height(); }

Vec2 Camera::half_extent(float distance) const {
    const float height = orthographic ? orthographic_size : std::tan(radians(field_of_view / 2)) * distance;
    // The width comes to `height * fit_aspect` once the picture is narrower than that. With 60
    // degrees at distance 10, half the height is 5.77; a square picture with `fit_aspect` 1.78
    // grows both halves to 10.3.
    return Vec2{aspect(), 1} * height * std::max(fit_aspect / aspect(), 1.f);
}

Mat4 Camera::view() const { return inverse(Mat4::from_pose(object().position(), object().rotation())); }

Mat4 Camera::projection() const {
    const Vec2 half = half_extent(1);
    if (orthographic) return Mat4::orthographic(-half.x, half.x, -half.y, half.y, near, far);
    // At distance 1 the half height is the tangent of half the angle, so the arc tangent gives the
    // angle after widening: 60 degrees widened by 1.78 become about 92, not 107.
    return Mat4::perspective(2 * degrees(std::atan(half.y)), aspect(), near, far);
}

Vec3 Camera::world_to_viewport(Vec3 point) const {
    const Vec3 seen = view().transform_point(point);
    const Vec2 half = half_extent(seen.z);
    // In perspective nothing has extent at distance 0, and the division below would fail. Behind
    // the camera the extents turn negative and mirror the point, so callers need to look at z.
    if (half.y == 0) return {0.5f, 0.5f, seen.z};
    return {0.5f + seen.x / half.x / 2, 0.5f + seen.y / half.y / 2, seen.z};
}

Vec3 Camera::viewport_to_world(Vec3 point) const {
    const Vec2 offset = (point.xy() * 2 - Vec2::one) * half_extent(point.z);
    return object().position() + object().rotation() * Vec3{offset.x, offset.y, point.z};
}

Vec3 Camera::screen_to_viewport(Vec3 point) const {
    return {point.x / static_cast<float>(pixel_width()), point.y / static_cast<float>(pixel_height()), point.z};
}

Vec3 Camera::viewport_to_screen(Vec3 point) const {
    return {point.x * static_cast<float>(pixel_width()), point.y * static_cast<float>(pixel_height()), point.z};
}

Ray Camera::ray_through(Vec2 screen_point) const {
    // Taking one point on each plane serves both projections: orthographic rays come out parallel,
    // perspective ones spread.
    const Vec3 origin = screen_to_world({screen_point.x, screen_point.y, near});
    return {origin, normalized(screen_to_world({screen_point.x, screen_point.y, far}) - origin)};
}

}  // namespace engine
