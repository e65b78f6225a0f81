/*
 * Builds one tile for each GIF path in the gallery, and starts and stops their players as they
 * scroll through the mask. Enabling creates the tiles, then gives them their files, then starts
 * the first few; the files must be set before `InitPlayer` reads them. Visibility is recorded by
 * tile index, so building and deleting both reset that record.
 */
#include "vexo/shell/gallery/gallery_gif_list.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/layout.h"
#include "morlinx/core/scene/game_object_extensions.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"

namespace vexo {

void GalleryGifList::describe(engine::Describe<GalleryGifList>& type) {
    type.extends<TileStrip>();
    type.field("galleryGifPrefab", &GalleryGifList::galleryGifPrefab);
    type.field("scrollRect", &GalleryGifList::scrollRect);
    type.field("scrollViewMask", &GalleryGifList::scrollViewMask);
}
ENGINE_TYPE(GalleryGifList);

void GalleryGifList::on_enable() {
    CreateList();
    FindGifsNames();
    // Two tiles start two players, ten tiles start three.
    for (int i = 0; i < std::min(GIFS_IN_VIEW, tile_count()); ++i) on_gallery_element_into_view(i);
}

void GalleryGifList::on_start() {
    scrollRect->on_changed.add(*this, [this](engine::Vec2) {
        // The layout is brought up to date first, since the check goes by where the tiles lie.
        engine::ui::lay_out_now();
        check_view();
    });
}

void GalleryGifList::clear() {
    zun::GameObjectExtensions::DestroyAllChildren(object());
    galleryGifs.clear();
}

void GalleryGifList::CreateList() {
    clear();
    for (std::size_t left = Gallery::instance().get_all_gifs_file_paths().size(); left > 0; --left) {
        const auto tile = instantiate(galleryGifPrefab, {.parent = object()});
        const auto element = galleryGifs.emplace_back(tile->get<GalleryGifElement>());
        tile->get<engine::ui::Button>()->on_click.add(*element, [this, element] { OpenElementPopup(*element); });
    }
    forget_visibility(tile_count());
}

void GalleryGifList::FindGifsNames() {
    const auto paths = Gallery::instance().get_all_gifs_file_paths();
    // The paths are fetched a second time here, so the smaller count guards against lists of
    // different length.
    for (std::size_t i = 0; i < std::min(paths.size(), galleryGifs.size()); ++i) galleryGifs[i]->set_FileName(paths[i]);
}

void GalleryGifList::InitGifs() {
    for (const auto& element : galleryGifs) element->InitPlayer();
}

void GalleryGifList::OpenElementPopup(GalleryGifElement& element) {
    // The index is looked up at the click and not stored with the tile, because a deletion shifts
    // the ones behind it.
    toggle_popup_over(static_cast<int>(std::ranges::find(galleryGifs, engine::Ref(element)) - galleryGifs.begin()));
}

void GalleryGifList::delete_tile(int index) {
    std::string date, object_identifier;
    Gallery::instance().get_ar_texture_path_associated_to_gif(gif_path_of(index), date, object_identifier);
    // When the gallery keeps the element, its tile stays too, so that the strip still matches the
    // store.
    if (!Gallery::instance().delete_element_from_gallery(date, object_identifier)) return;

    // Destroyed at once, so that the layout below no longer makes room for it.
    engine::destroy_now(galleryGifs.at(index)->object());
    galleryGifs.erase(galleryGifs.begin() + index);
    forget_visibility(tile_count());
    engine::ui::lay_out_now();
    check_view();
}

}  // namespace vexo
