/*
 * Fills the gallery's folders with tiny GIFs and plain textures, opens the gallery and checks
 * which items are drawn, released, shared and deleted. Each item has a colour of its own, so the
 * colour drawn on a tile tells which item it shows. Files have to be stored before the gallery or
 * list is opened. The tests then scroll and read the tiles' state through alive, released and
 * hue_shown.
 */
#include <set>

#include "engine/device/sharing.h"
#include "engine/input/input.h"
#include "tests/game/colouring/colouring_test.h"
#include "vexo/hub/store/paths.h"
#include "vexo/shell/gallery/gallery_gif_list.h"
#include "vexo/shell/gallery/gallery_turntable.h"

namespace vexo {
namespace {

using engine::Rgba8;
using support::logged;
using Indices = std::vector<int>;

constexpr Rgba8 colours[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},    {255, 255, 0, 255},
                             {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255}};

// The seven colours repeat: item 9 takes 9 % 7 = 2, blue. Neighbours differ, so a mix-up between
// them shows.
Rgba8 colour_of(int item) { return colours[item % std::size(colours)]; }

/// One pixel, for one frame.
const engine::Bytes tiny_gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255,  0, 0, 0,  0,
                             0,   ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, ';'};

class GalleryTest : public support::ColouringTest {
protected:
    static std::string date_of(int item) { return fmt::format("2026-01-01_10-00-{:02}-00", item); }

    static void store(int item, const std::string& element = "fruit") {
        ASSERT_TRUE(engine::write_file(hub().paths().get_gif_path(date_of(item), element), tiny_gif));
        const engine::Image texture(4, 4, colour_of(item));
        ASSERT_TRUE(engine::write_file(hub().paths().get_ar_texture_path(date_of(item), element), texture.to_png()));
    }

    // Items go to disk before the tab opens. A test that has stored its own passes 0.
    void open(int items) {
        for (int i = 0; i < items; ++i) store(i);
        popups().OpenGalleryTab();
        gallery = engine::find_component<Gallery_Turntable>();
    }

    void answer(const char* button) {
        click(popups().confirmPopup->find_descendant(button)->get<engine::ui::Button>());
        run_for(0.5);
    }

    Indices items_where(const std::function<bool(int)>& holds) const {
        Indices found;
        for (int i = 0; i < std::ssize(gallery->gallery_turntables); ++i) {
            if (holds(i)) found.push_back(i);
        }
        return found;
    }
    Indices alive() const {
        return items_where([&](int i) { return tile(i).turntable_go->active(); });
    }
    // A released tile has given up its own texture for the shared placeholder, while one that is
    // not alive may still keep its texture.
    Indices released() const {
        return items_where([&](int i) { return tile(i).ar_texture == Gallery_Turntable::placeholder(); });
    }

    Gallery_Turntable_Element& tile(int index) const { return *gallery->gallery_turntables.at(index); }
    std::string hue_shown(int index) const { return hue(tile(index).ui_render->texture->to_image().at(320, 200)); }

    engine::Ref<Gallery_Turntable> gallery;
};

TEST_F(GalleryTest, TwentyItemsShowTheirOwnColoursAndOnlyTheOldestAreReleased) {
    open(20);
    EXPECT_FALSE(gallery->scroll_rect->enabled());
    step(2);
    // Not all twenty tiles are there after two steps; the rest follow during the next second.
    EXPECT_EQ(gallery->gallery_turntables.size(), 8u);
    run_for(1);

    std::set<int> seen;
    for (int stop = 0; stop <= 20; ++stop) {
        gallery->scroll_rect->set_position(0, stop / 20.0f);
        step(2);
        for (const int item : alive()) {
            // Only the first sight of an item is compared, so its colour is read once however many
            // stops show it.
            if (seen.insert(item).second) EXPECT_EQ(hue_shown(item), hue(colour_of(item))) << item;
        }
    }
    EXPECT_EQ(seen.size(), 20u);
    // At the far end the four items seen longest ago have lost their textures, and sixteen keep
    // theirs.
    EXPECT_EQ(released(), (Indices{0, 1, 2, 3}));

    gallery->scroll_rect->set_position(0, 0);
    step(2);
    EXPECT_EQ(alive(), (Indices{0, 1, 2}));
    // Back at the start, items 0 to 2 have their textures again. The four released are now 3 to 6,
    // the longest out of view.
    EXPECT_EQ(released(), (Indices{3, 4, 5, 6}));
    EXPECT_EQ(hue_shown(0), "r");

    popups().DeactivatePopup();
    step();
    EXPECT_EQ(gallery->gallery_elements_container->child_count(), 0);
}

TEST_F(GalleryTest, AMissingTextureIsWhiteAndAnUnknownObjectIsLeftOut) {
    store(0, "unicorn");
    store(1);
    engine::remove_path(hub().paths().get_ar_texture_path(date_of(1), "fruit"));
    open(0);
    step(3);
    // The unknown object gets no tile, so tile 0 is item 1. It would be green, but without its
    // file it shows white.
    EXPECT_EQ(alive(), Indices{0});
    EXPECT_EQ(hue_shown(0), "rgb");
}

TEST_F(GalleryTest, ATileWithoutALayerIsBlankUntilOneIsFree) {
    open(10);
    // The wider window has room for more tiles than there are layers, so the seventh stays blank.
    gallery->scroll_rect->object().get<engine::ui::Box>()->set_length(0, 3400);
    run_for(1);
    EXPECT_EQ(alive(), (Indices{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(tile(6).ui_render->texture);

    // Scrolling takes tile 0 out of view, and the layer it frees goes to tile 6.
    gallery->scroll_rect->set_position(0, 0.5f);
    step(2);
    EXPECT_EQ(alive(), (Indices{1, 2, 3, 4, 5, 6}));
}

TEST_F(GalleryTest, ATileCountsWhileAnyOfItIsInTheWindow) {
    open(6);
    run_for(1);
    engine::Object& content = gallery->object();
    const engine::ui::Box& first = tile(0).rectTransform();
    // The first tile's right edge, measured from the content's origin. Moving the content to 1
    // minus this leaves 1 unit of the tile in the window, and moving it to exactly minus this
    // leaves none.
    const float right_of_first = first.object().local_position().x + first.rect().x + first.width();
    const auto scroll_to = [&](float x) {
        content.set_local_position({x, content.local_position().y, 0});
        gallery->check_elements_in_scrollview_horizontal(*gallery->scroll_rect, *gallery->scroll_mask);
    };

    scroll_to(1 - right_of_first);
    const Indices in_view = alive();
    ASSERT_EQ(in_view.front(), 0);
    const auto target_of_first = tile(0).camera_rt;
    scroll_to(0.5f - right_of_first);
    EXPECT_EQ(alive(), in_view);
    // A tile that stays in view must keep its render target and not get a new one at each scroll.
    EXPECT_EQ(tile(0).camera_rt, target_of_first);

    scroll_to(-right_of_first);
    EXPECT_EQ(alive().front(), 1);
}

TEST_F(GalleryTest, SharesAndDeletesTheTappedItem) {
    open(3);
    run_for(1);
    std::string shared;
    const auto watching = engine::on_share_file().subscribe([&](const std::string& path, auto) { shared = path; });
    gallery->OpenElementPopup(tile(1));
    EXPECT_FALSE(gallery->scroll_rect->enabled());
    gallery->ShareElement();
    EXPECT_EQ(shared, hub().paths().get_gif_path(date_of(1), "fruit"));

    // The file is checked at the start of each round, so the second round proves that answering no
    // deleted nothing.
    for (const char* choice : {"NoButton", "YesButton"}) {
        EXPECT_TRUE(engine::file_exists(shared));
        gallery->OpenElementPopup(tile(1));
        gallery->DeleteElement();
        answer(choice);
    }
    EXPECT_FALSE(engine::file_exists(shared));
    // Inactive lights count too, so the deleted tile must have taken its light with it: three
    // items less one leaves two.
    EXPECT_EQ(gallery->gallery_elements_container->get_all_in_children<engine::Light>(engine::Inactive::include).size(),
              2u);
    EXPECT_EQ(gallery->index_of_layer(tile(1).turntable.layer), 1);
    // Tile 1 is now the former item 2, so it shows blue where green was.
    EXPECT_EQ(hue_shown(0) + ' ' + hue_shown(1), "r b");
}

TEST_F(GalleryTest, TheGifListPlaysWhatIsInView) {
    for (int i = 0; i < 6; ++i) store(i);
    // The broken GIF keeps its place in the list but never plays, and is logged once.
    ASSERT_TRUE(engine::write_file(hub().paths().get_gif_path(date_of(1), "fruit"), "broken"));
    const auto list =
        spawn("{use: ui/canvas, children: {List: {use: shell/gallery/gif_list}}}")->get_in_children<GalleryGifList>();
    const auto playing = [&] {
        step(3);
        std::string text;
        for (const auto& gif : list->galleryGifs) {
            text += gif->gifPlayer->state() == engine::GifPlayer::State::playing ? '>' : '.';
        }
        return text;
    };
    EXPECT_EQ(playing(), ">.>...");
    EXPECT_EQ(logged("Error Loading GIF"), 1);
    list->scrollRect->set_position(0, 1);
    EXPECT_EQ(playing(), "...>>>");

    list->OpenElementPopup(*list->galleryGifs[4]);
    list->DeleteElement();
    answer("YesButton");
    run_for(1);
    // Five items are left, so the end of the list now also shows the third.
    EXPECT_EQ(playing(), "..>>>");
    EXPECT_FALSE(engine::file_exists(hub().paths().get_gif_path(date_of(4), "fruit")));
}

}  // namespace
}  // namespace vexo
