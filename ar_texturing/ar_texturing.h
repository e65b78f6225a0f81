#pragma once

#include <memory>

#include "ar_texturing/markers_quadruple.h"
#include "ar_texturing/tracking/aruco_web_cam_ar_texture.h"
#include "engine/render/mesh_renderer.h"

namespace ar {

/// All that the app needs of the tracking: what is in view, and the coloured sheet as a texture.
class ARTexturing : public engine::Component {
public:
    using Markers_Quadruple = ar::Markers_Quadruple;
    using TexturePtr = std::shared_ptr<engine::Texture>;

    TexturePtr default_texture;          ///< Stands in until the first grab.
    TexturePtr overlay_printed_texture;  ///< The sheet's outline, shown over the camera's image.
    engine::Ref<engine::MeshRenderer> printed_overlay;
    engine::Ref<ArUcoWebCamARTexture> arUcoWebCamARTexture;

    static void describe(engine::Describe<ARTexturing>& type);

    void set_printed_overlay(TexturePtr texture);
    void apply_overlay_printed_texture();
    void webcam_paused(bool paused);
    /// There is no camera, or it has gone. Resuming tries it again.
    bool webcam_failed() const { return source_ && source_->failed(); }

    bool is_initialized() const { return arUcoWebCamARTexture->is_initialized(); }
    bool can_grab() const { return arUcoWebCamARTexture->can_grab(); }
    int detected_markers_count() const { return arUcoWebCamARTexture->detected_markers_count(); }
    bool no_markers() const { return arUcoWebCamARTexture->no_markers(); }
    bool too_few_markers() const { return arUcoWebCamARTexture->too_few_markers(); }
    bool too_many_markers() const { return arUcoWebCamARTexture->too_many_markers(); }
    /// Invalid unless `can_grab`.
    Markers_Quadruple get_detected_markers_quadruple() const;

    bool has_changed_since_last_grab() const;
    /// False, and nothing changes, unless `can_grab`.
    bool do_grab();
    bool has_grabbed_texture() const { return _has_grabbed_texture; }
    /// It is live: every later grab redraws it, so copy what is to be kept.
    const TexturePtr& get_grabbed_texture() const { return _has_grabbed_texture ? grabbed_texture : default_texture; }

    void debug_print_quadruples() { arUcoWebCamARTexture->debug_print_quadruples(true, true); }

private:
    void on_start() override;

    engine::Ref<engine::CameraSource> source_;
    bool _has_grabbed_texture = false;
    TexturePtr grabbed_texture;
    int _last_grab_frame_id = 0;
};

}  // namespace ar
