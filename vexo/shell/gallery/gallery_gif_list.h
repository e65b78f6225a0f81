#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "vexo/shell/gallery/gallery_gif_element.h"
#include "vexo/shell/gallery/tile_strip.h"

namespace vexo {

/// The logged user's gallery as its GIF files, of which only those in view play. It is rebuilt whenever it is enabled.
class GalleryGifList : public TileStrip {
public:
    static constexpr int GIFS_IN_VIEW = 3;  ///< Started before anything has been laid out.

    std::vector<engine::Ref<GalleryGifElement>> galleryGifs;
    engine::Template galleryGifPrefab;  ///< With a `GalleryGifElement` and a button.
    engine::Ref<engine::ui::ScrollView> scrollRect;
    engine::Ref<engine::ui::Mask> scrollViewMask;

    static void describe(engine::Describe<GalleryGifList>& type);

    void CreateList();
    void FindGifsNames();
    void InitGifs();
    void on_gallery_element_into_view(int index) override { galleryGifs.at(index)->InitPlayer(); }
    void on_gallery_element_out_of_view(int index) override { galleryGifs.at(index)->StopGIF(); }
    void OpenElementPopup(GalleryGifElement& element);

private:
    void on_enable() override;
    void on_start() override;
    void on_disable() override { clear(); }

    engine::ui::ScrollView& scroll_view() const override { return *scrollRect; }
    int tile_count() const override { return static_cast<int>(galleryGifs.size()); }
    engine::ui::Box& tile_box(int index) const override { return galleryGifs.at(index)->rectTransform(); }
    std::string gif_path_of(int index) const override { return galleryGifs.at(index)->FileName(); }
    void delete_tile(int index) override;

    void clear();
    void check_view() { check_elements_in_scrollview_horizontal(*scrollRect, *scrollViewMask); }
};

}  // namespace vexo
