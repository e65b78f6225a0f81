/*
 * Finds the turntable gallery on `galleryContent` at the first enabling and keeps it. Disabling
 * closes the gallery's element popup too, so that it does not stay open without its gallery.
 */
#include "vexo/shell/gallery/gallery_popup.h"

#include "engine/scene/describe.h"

namespace vexo {

void GalleryPopup::describe(engine::Describe<GalleryPopup>& type) {
    type.extends<BasePopup>();
    type.field("galleryContent", &GalleryPopup::galleryContent);
}
ENGINE_TYPE(GalleryPopup);

void GalleryPopup::on_enable() {
    BasePopup::on_enable();
    if (!galleryTurntable) galleryTurntable = galleryContent->get<Gallery_Turntable>();
}

void GalleryPopup::on_disable() {
    BasePopup::on_disable();
    galleryTurntable->CloseElementPopup();
}

}  // namespace vexo
