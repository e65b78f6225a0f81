#pragma once

#include <functional>

#include "engine/render/pipeline/gui_frame.h"
#include "engine/render/pipeline/stage.h"
#include "engine/render/window.h"
#include "engine/scene/world.h"

namespace engine {

/// Draws each frame as far as anybody will see it.
class RenderSystem : public System {
public:
    Stage stage;
    /// Set by the window. While there is one, every frame is drawn in full.
    std::function<void(const RenderTexture& screen)> present;

    /// By depth, those with a target first.
    std::vector<Ref<Camera>> cameras_in_order() const;
    /// Null without a graphics device.
    const RenderTexture* draw_screen_now();
    RenderStats stats() const { return stats_; }

private:
    void poll() override;
    void render() override;

    void serve_target(Camera& camera);
    /// Gives the screen's texture, or null without a graphics device.
    const RenderTexture* draw_screen(bool with_image_hooks);

    std::shared_ptr<RenderTexture> screen_;
    GuiFrame gui_;
    RenderStats stats_;
};

inline RenderSystem& render_system() { return world().system<RenderSystem>(); }

}  // namespace engine
