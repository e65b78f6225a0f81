#pragma once

#include <memory>

#include "engine/base/geometry.h"
#include "engine/render/render_texture.h"
#include "engine/render/shared_layers.h"
#include "engine/scene/component.h"

namespace engine {

class StillLayer;

/// Looks along its object's +z, and draws what it sees on to the screen or into a texture.
///
///     Camera: {field_of_view: 42, fit_aspect: 1.78, far: 400, layers: [Default, UI]}
class Camera : public Component {
public:
    enum class Clear {
        sky,    ///< The `Atmosphere`'s, or `background` where there is none.
        color,  ///< `background`, alpha included.
        depth,  ///< Draws over what earlier cameras drew.
    };

    bool orthographic = false;
    float field_of_view = 60;     ///< Vertical, in degrees.
    float orthographic_size = 5;  ///< Half the height seen.
    float fit_aspect = 0;         ///< On a narrower picture, the view grows so that the same width still shows.
    float near = 0.3f, far = 1000;
    float depth = 0;  ///< Lower draws earlier. Cameras with a target draw before all others.
    LayerMask layers = shared_layers;
    Clear clear = Clear::sky;
    Color background{0.19f, 0.3f, 0.47f};
    std::shared_ptr<RenderTexture> target;  ///< Null is the screen.

    /// After it has drawn the scene: the moment for immediate drawing. Raised in every frame, even unseen ones.
    Event<> on_rendered;
    /// Then this, with its finished picture. While anybody subscribes, every frame is really drawn.
    Event<const std::shared_ptr<RenderTexture>&> on_image;
    /// After each camera's `on_rendered`.
    static Event<Camera&>& on_any_rendered();

    static void describe(Describe<Camera>& type);

    /// The enabled camera tagged "main camera", or else the first that draws on the screen; empty when there is none.
    static Ref<Camera> main();

    int pixel_width() const;
    int pixel_height() const;
    float aspect() const { return static_cast<float>(pixel_width()) / static_cast<float>(pixel_height()); }

    /// From the world to a space in which the camera looks along +z. Its object's scale plays no part.
    Mat4 view() const;
    /// From there to OpenGL's clip space; the same for the screen and for a texture.
    Mat4 projection() const;

    // Screen points are pixels from the bottom left and viewport points 0..1; z is the distance in front of the camera.
    Vec3 world_to_viewport(Vec3 point) const;
    Vec3 viewport_to_world(Vec3 point) const;
    Vec3 screen_to_viewport(Vec3 point) const;
    Vec3 viewport_to_screen(Vec3 point) const;
    Vec3 world_to_screen(Vec3 point) const { return viewport_to_screen(world_to_viewport(point)); }
    Vec3 screen_to_world(Vec3 point) const { return viewport_to_world(screen_to_viewport(point)); }
    /// It starts on the near plane.
    Ray ray_through(Vec2 screen_point) const;

    /// What the renderer keeps of its picture between frames.
    std::shared_ptr<StillLayer>& still_layer() { return still_layer_; }

private:
    void on_enable() override;
    void on_disable() override;

    /// Half the width and height seen at a distance.
    Vec2 half_extent(float distance) const;

    std::shared_ptr<StillLayer> still_layer_;
};

}  // namespace engine
