/*
 * Declares the popup around the turntable gallery, whose element popup closes along with it.
 */
#pragma once

#include "vexo/shell/gallery/gallery_turntable.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

class GalleryPopup : public BasePopup {
public:
    engine::Ref<engine::Object> galleryContent;  ///< Carries the `Gallery_Turntable`.

    static void describe(engine::Describe<GalleryPopup>& type);

private:
    void on_enable() override;
    void on_disable() override;

    // Empty until the first enabling; `on_disable` relies on it being set.
    engine::Ref<Gallery_Turntable> galleryTurntable;
};

}  // namespace vexo
