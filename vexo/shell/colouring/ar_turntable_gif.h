#pragma once

#include <string>

#include "ar_texturing/ar_texturing.h"
#include "morlinx/media/gif/turntable_gif_grabber.h"
#include "vexo/hub/store/ar_object.h"

namespace vexo {

/// Puts the coloured object on a turntable and films one turn of it into the child's gallery. It finds the grabber and
/// the texturing whenever it is enabled, so it comes after whatever creates those.
class AR_TurntableGif : public engine::Component {
public:
    static inline engine::Ref<AR_TurntableGif> instance;  ///< The first one created.

    AR_Object arObject;
    engine::Ref<engine::Camera> turntableCamera;
    /// With objects tagged "turntable", "turntable camera" and "turntable bkg".
    engine::Template baseTurntable;
    float offset = 3.5f;  ///< Between the near plane and the model, on top of the model's size.

    static void describe(engine::Describe<AR_TurntableGif>& type);

    void PrepareGIF(const std::string& objectId);
    /// Of a whole rig it takes what turns; of any other template, all.
    void PrepareGIF(const engine::Template& go);
    /// Starts the recording. Gives the path at which the gallery expects the new element's texture.
    std::string SaveGIF();
    void ShareGIF(const std::string& gifPath) { zun::TurntableGIFGrabber::share_gif(gifPath); }
    void on_ugc_saved(int worker_id, const std::string& abs_path);
    /// Moves `t` to the middle of what it shows, and leaves its children where they are.
    static void move_to_rendering_center(engine::Object& t);

    engine::Ref<zun::TurntableGIFGrabber> Grabber() const { return turntableGifGrabber; }
    /// From 0 to 1; -1 without a grabber.
    float ProgressPercentage() const { return Grabber() ? Grabber()->grabbing_percentage() : -1; }
    bool IsCapturing() const { return Grabber() && Grabber()->is_capturing(); }
    /// Both are also true when the file could not be written.
    bool HasCapturingTerminated() const { return Grabber() && Grabber()->grabbing_has_terminated(); }
    bool HasSavingTerminated() const { return Grabber() && Grabber()->saving_has_terminated(); }
    bool HasFailed() const { return Grabber() && Grabber()->has_failed(); }
    std::string SavedPath() const { return Grabber() ? Grabber()->saved_path() : ""; }

private:
    void on_create() override;
    void on_enable() override;

    engine::Ref<zun::TurntableGIFGrabber> turntableGifGrabber;
    engine::Ref<ar::ARTexturing> arTexturing;
};

}  // namespace vexo
