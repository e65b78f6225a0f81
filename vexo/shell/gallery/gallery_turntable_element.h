#pragma once

#include <memory>

#include "engine/ui/box.h"
#include "engine/ui/raw_image.h"
#include "morlinx/media/gif/turntable.h"

namespace vexo {

/// A tile of the gallery: it turns a rig, and shows what the rig's camera sees.
class Gallery_Turntable_Element : public engine::Component {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;

    zun::Turntable turntable;
    float period_seconds = 2;  ///< Of one turn, in game time.
    float angular_vel_degps = 20;
    int width = 640, height = 480;  ///< Of a target that it makes for itself.
    engine::Ref<engine::ui::RawImage> ui_render;
    bool has_to_generate_camera_rt = false;
    std::shared_ptr<engine::RenderTexture> camera_rt;
    engine::Ref<engine::Object> turntable_go;                ///< The rig's root.
    engine::Ref<engine::Object> gallery_elements_container;  ///< Where the rig goes; without one, under the tile.
    TexturePtr ar_texture;

    static void describe(engine::Describe<Gallery_Turntable_Element>& type);

    engine::ui::Box& rectTransform() const { return *object().get<engine::ui::Box>(); }

    /// False when it has run before.
    bool init();
    void set_camera_rt(std::shared_ptr<engine::RenderTexture> target);
    void setup_camera();
    void change_turntable(const zun::Turntable& value);
    void change_turntable(engine::Object& rig);
    void position_turntable_go();
    void update_turntable();
    void change_ar_texture(TexturePtr texture);

    // Each lets go of its share. What others hold too, such as a pooled target, lives on.
    void destroy_ar_texture();
    void destroy_rt();
    /// With its camera and lights.
    void destroy_turntable_go() { engine::destroy(turntable_go); }

private:
    void on_start() override { init(); }
    void update() override;

    bool initialized = false;
};

}  // namespace vexo
