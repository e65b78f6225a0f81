/*
 * Keeps the texturing, the preview and the saved files in step with the chosen object.
 * `set_ar_object` has to run first, because the marker check and `save_ar_texture_as_current` read
 * what it puts in `ar_object`. From then on `update` grabs the sheet when it has changed, unless a
 * popup or a still holds the view. The save methods call one another down to `save_texture`, which
 * does the writing.
 */
#include "vexo/shell/colouring/ar_capturing.h"

#include "engine/base/files.h"
#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "vexo/hub/front_end.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/shell/colouring/ar_customized_in_game_object.h"

namespace vexo {

void AR_Capturing::describe(engine::Describe<AR_Capturing>& type) {
    type.field("main_camera", &AR_Capturing::main_camera);
    type.field("ar_texturing", &AR_Capturing::ar_texturing);
    type.property("is_camera_freezed", &AR_Capturing::is_camera_freezed);
    type.property("can_grab", &AR_Capturing::can_grab);
    type.property("markers_quadruple_is_correct", &AR_Capturing::markers_quadruple_is_correct);
}
ENGINE_TYPE(AR_Capturing);

void AR_Capturing::set_ar_object(const std::string& object_identifier) {
    ar_object.object_identifier = object_identifier;
    Gallery::instance().get_ar_object(ar_object);
    // The preview of the object chosen before goes first, so that the camera carries one at a
    // time.
    engine::destroy_now(capturing_preview_go);

    // An object without the sprite gives null, which replaces the texture left by the previous
    // object.
    const auto drawn = [](const auto& sprite) { return sprite ? sprite->texture() : nullptr; };
    ar_texturing->default_texture = drawn(ar_object.default_texture);
    ar_texturing->set_printed_overlay(drawn(ar_object.overlay_mask));
    capturing_preview_go = instantiate(ar_object.ar_capturing_preview_prefab, {.parent = main_camera->object()});
}

bool AR_Capturing::markers_quadruple_is_correct() const {
    return ar_texturing->get_detected_markers_quadruple() == ar_object.markers_quadruple;
}

void AR_Capturing::update() {
    const bool covered = FrontEnd::instance()->isOpen();
    // The exchange stores the new state and yields the old one, so the camera is switched only in
    // the frame where a popup opens or closes.
    if (std::exchange(nubo_is_opened, covered) != covered) {
        // A popup that closes over a still must not restart the camera: with
        // `is_ar_capturing_freezed` set, opening pauses it and closing leaves it paused.
        if (covered || !is_ar_capturing_freezed) freeze_camera(covered);
    } else if (!covered && !is_ar_capturing_freezed && ar_texturing->has_changed_since_last_grab()) {
        ar_texturing->do_grab();
    }
}

engine::Routine AR_Capturing::freeze(bool freezed) {
    co_await engine::end_of_frame();
    ar_texturing->webcam_paused(freezed);
    // Set only after the wait, so `is_camera_freezed` keeps its old value for the rest of the
    // frame that asked for the change.
    camera_freezed_ = freezed;
}

void AR_Capturing::enable_webcam_view(bool enabled) {
    ar_texturing->arUcoWebCamARTexture->object().get<engine::Renderer>()->set_enabled(enabled);
}

bool AR_Capturing::save_ar_texture_as_current() {
    return save_current_ar_texture(Paths::instance().get_ar_customized_texture_path(ar_object.object_identifier));
}

bool AR_Capturing::save_current_ar_texture(const std::string& texture_path) {
    return save_ar_texture(ar_texturing->get_grabbed_texture(), texture_path);
}

bool AR_Capturing::save_ar_texture(const TexturePtr& texture, const std::string& full_path) {
    if (!save_texture(texture, full_path)) return false;
    // The order matters: the file is written, then the gallery's loaded textures are dropped, and
    // only then do the objects load again. Reloading earlier could bring back the old colouring.
    Gallery::instance().unload_all_in_game_ar_textures();
    AR_Customized_InGame_Object::relaod_all_textures();
    return true;
}

bool AR_Capturing::save_texture(const TexturePtr& texture, const std::string& full_path) {
    if (texture) return engine::write_file(full_path, build_texture2D(texture)->to_image().to_png());
    engine::log_warning("Nothing is written to {}: there is no texture", full_path);
    return false;
}

AR_Capturing::TexturePtr AR_Capturing::build_texture2D(const TexturePtr& texture) {
    // The rgb8 format has no alpha channel, which makes the copy opaque.
    auto copy =
        std::make_shared<engine::Texture>(engine::TextureSpec{.format = engine::PixelFormat::rgb8, .srgb = true});
    copy->set_image(texture->to_image());
    return copy;
}

}  // namespace vexo
