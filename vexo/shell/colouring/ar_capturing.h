#pragma once

#include <memory>
#include <string>

#include "ar_texturing/ar_texturing.h"
#include "vexo/hub/store/ar_object.h"

namespace vexo {

/// What lies behind the game's AR screen: it keeps grabbing the sheet while the camera runs, holds the chosen object's
/// preview, and saves the texture. The camera pauses while a popup is open.
///
/// It must come after the tracker, so that it grabs each camera frame in the frame that shows it.
class AR_Capturing : public engine::Component {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;

    AR_Object ar_object;
    engine::Ref<engine::Object> capturing_preview_go;
    engine::Ref<engine::Camera> main_camera;  ///< Carries the preview.
    engine::Ref<ar::ARTexturing> ar_texturing;
    bool is_ar_capturing_freezed = false;  ///< The screen shows a still. Set together with `freeze_camera`.

    static void describe(engine::Describe<AR_Capturing>& type);

    void set_ar_object(const std::string& object_identifier);

    bool can_grab() const { return ar_texturing->can_grab(); }
    /// The sheet in view is the chosen object's.
    bool markers_quadruple_is_correct() const;
    int detected_markers_count() const { return ar_texturing->detected_markers_count(); }
    bool no_markers() const { return ar_texturing->no_markers(); }
    bool too_few_markers() const { return ar_texturing->too_few_markers(); }
    bool too_many_markers() const { return ar_texturing->too_many_markers(); }
    bool camera_failed() const { return ar_texturing->webcam_failed(); }

    /// At the end of this frame.
    void freeze_camera(bool freezed) { start_routine(freeze(freezed)); }
    bool is_camera_freezed() const { return camera_freezed_; }
    void enable_webcam_view(bool enabled);

    // Each gives false, and logs why, when nothing was written.

    /// As the texture that the object wears in the game.
    bool save_ar_texture_as_current();
    bool save_current_ar_texture(const std::string& texture_path);
    /// Then every object in the game reads its file again.
    bool save_ar_texture(const TexturePtr& texture, const std::string& full_path);
    static bool save_texture(const TexturePtr& texture, const std::string& full_path);

    /// An opaque copy in memory.
    static TexturePtr build_texture2D(const TexturePtr& texture);

private:
    void update() override;
    engine::Routine freeze(bool freezed);

    bool camera_freezed_ = false;
    bool nubo_is_opened = false;
};

}  // namespace vexo
