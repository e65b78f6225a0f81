/*
 * Joins the marker tracking, the camera and the printed outline into one component. `on_start`
 * shows the outline and looks up the camera source beside the tracker, and the calls after it pass
 * through to these. A grab records its frame, which later tells whether the view has changed
 * since.
 */
#include "ar_texturing/ar_texturing.h"

#include "engine/scene/describe.h"

namespace ar {

void ARTexturing::describe(engine::Describe<ARTexturing>& type) {
    type.field("default_texture", &ARTexturing::default_texture);
    type.field("overlay_printed_texture", &ARTexturing::overlay_printed_texture);
    type.field("printed_overlay", &ARTexturing::printed_overlay);
    type.field("arUcoWebCamARTexture", &ARTexturing::arUcoWebCamARTexture);
    type.property("has_grabbed_texture", &ARTexturing::has_grabbed_texture);
    type.method("debug_print_quadruples", &ARTexturing::debug_print_quadruples);
}
ENGINE_TYPE(ARTexturing);

void ARTexturing::on_start() {
    apply_overlay_printed_texture();
    source_ = arUcoWebCamARTexture->object().get<engine::CameraSource>();
}

void ARTexturing::set_printed_overlay(TexturePtr texture) {
    overlay_printed_texture = std::move(texture);
    apply_overlay_printed_texture();
}

void ARTexturing::apply_overlay_printed_texture() {
    printed_overlay->set_enabled(overlay_printed_texture != nullptr);
    // Without a texture the overlay is switched off and its material keeps the last one.
    if (overlay_printed_texture) printed_overlay->material()->set_main_texture(overlay_printed_texture);
}

void ARTexturing::webcam_paused(bool paused) {
    // Does nothing until `on_start` has found a source.
    if (!source_) return;
    if (paused) {
        source_->pause();
    } else {
        source_->play();
    }
}

Markers_Quadruple ARTexturing::get_detected_markers_quadruple() const {
    const auto ids = arUcoWebCamARTexture->get_detected_markers_quadruple();
    return ids ? Markers_Quadruple{(*ids)[0], (*ids)[1], (*ids)[2], (*ids)[3]} : Markers_Quadruple::invalid;
}

bool ARTexturing::has_changed_since_last_grab() const {
    // After a grab in frame 120, a change in frame 120 does not count, but one in 121 does.
    return _last_grab_frame_id < arUcoWebCamARTexture->last_changed_frame_id();
}

bool ARTexturing::do_grab() {
    if (!arUcoWebCamARTexture->grab()) return false;
    // This shares the tracker's texture and copies no pixels.
    grabbed_texture = arUcoWebCamARTexture->unproject->crt_plane;
    _last_grab_frame_id = static_cast<int>(engine::Clock::frame());
    _has_grabbed_texture = true;
    return true;
}

}  // namespace ar
