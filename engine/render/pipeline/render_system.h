#pragma once

#include <functional>
#include <unordered_map>

#include "engine/base/event.h"
#include "engine/render/gpu/device.h"
#include "engine/render/painter.h"
#include "engine/render/pipeline/gui_frame.h"
#include "engine/render/pipeline/motion_watch.h"
#include "engine/render/pipeline/stage.h"
#include "engine/render/window.h"
#include "engine/scene/world.h"

namespace engine {

/// Draws each frame as far as anybody will see it.
class RenderSystem : public System {
public:
    RenderSystem();
    /// Logs how often frames were drawn whole, by reason.
    ~RenderSystem() override;

    Stage stage;
    /// Set by the window. While there is one, every frame is drawn, but for what has not visibly changed.
    std::function<void(const RenderTexture& screen)> present;
    /// Has the next frame shown even if it changes nothing, as when the window's pixels were lost.
    void show_again() { shown_again_ = true; }

    /// By depth, those with a target first.
    std::vector<Ref<Camera>> cameras_in_order() const;
    /// Null without a graphics device.
    const RenderTexture* draw_screen_now();
    /// The screen as a frame drawn now would show it, but drawn whole, with nothing kept from earlier frames, into a
    /// picture of its own: what every frame must match. It leaves all that frames keep as it was, the window's picture,
    /// the cameras' pictures and what the shadow maps count. Empty without a graphics device.
    Image draw_whole_apart();
    RenderStats stats() const { return stats_; }
    /// Added up over every frame.
    RenderStats totals() const { return totals_; }

private:
    void poll() override;
    void render() override;

    void serve_target(Camera& camera);
    /// Gives the screen's texture, or null without a graphics device.
    const RenderTexture* draw_screen(bool with_image_hooks);
    /// Those of the screen's cameras whose picture shows, by depth; raises the hooks of the others.
    std::vector<Ref<Camera>> cameras_shown();
    void paint_overlay(Painter::Options options);
    /// Why the screen's cameras may not leave their picture as it was last drawn; nothing when nothing in it has moved
    /// by a visible amount since.
    std::optional<DrawnWhole> why_drawn(std::span<const Ref<Camera>> cameras) const;
    /// Keeps a copy of what the screen's cameras have drawn, when they are watched for a later frame to keep it.
    void keep_scene(bool watched);

    /// Where the overlay differs from the one painted in the frame before.
    std::vector<gpu::PixelRect> overlay_changes(std::span<const Painter::Stroke> strokes) const;

    std::shared_ptr<RenderTexture> screen_;
    /// The overlay as it was painted last.
    std::vector<Painter::Stroke> painted_;
    /// The overlay's veil in the frame before, and the one that the cameras' picture on the screen holds already.
    std::optional<Painter::Veil> last_veil_, folded_;
    /// Whether the latest frame changed anything on the screen.
    bool screen_changed_ = true;
    bool shown_again_ = false;
    /// The cameras' picture on the screen, under the overlay, as last drawn.
    std::shared_ptr<RenderTexture> scene_;
    /// By camera, what the screen's picture shows.
    std::unordered_map<std::uint64_t, MotionWatch> watches_;
    std::vector<std::uint64_t> cameras_drawn_;
    double last_input_ = -1e9;  ///< Real seconds.
    bool immediate_asked_ = false;
    Subscription immediate_drawing_;
    GuiFrame gui_;
    RenderStats stats_, totals_;
};

inline RenderSystem& render_system() { return world().system<RenderSystem>(); }

}  // namespace engine
