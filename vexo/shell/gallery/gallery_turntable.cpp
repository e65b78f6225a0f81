/*
 * Shows the gallery's customised items as a strip of tiles with live rigs, while sharing a fixed
 * set of layers and a limited number of textures. `list_items` fills `ar_customized`, and
 * `add_tiles` makes a tile and a rig for each item, all at once or a few a frame. The visibility
 * check then calls the methods for tiles entering or leaving view, which load textures through
 * `textures_lru` and lend or take back layers. A tile, its item and its entry in
 * `dict_index_from_id` must share one index, so a deletion renumbers those behind it.
 */
#include "vexo/shell/gallery/gallery_turntable.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/layout.h"
#include "morlinx/core/scene/transform_extensions.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"

namespace vexo {
namespace {

// Spreads the creation over several frames: 10 items arrive as 4, 4 and 2.
constexpr int tiles_per_frame = 4;

// Gives -1 when the value is not in the range.
template <class Range, class Wanted>
int index_in(const Range& range, const Wanted& wanted) {
    const auto found = std::find(range.begin(), range.end(), wanted);
    return found == range.end() ? -1 : static_cast<int>(found - range.begin());
}

}  // namespace

std::size_t Gallery_Turntable::Hash::operator()(const Identifier& identifier) const {
    const std::hash<std::string> hash;
    // The factor makes the order count, so that swapping the two strings normally gives another
    // hash.
    return hash(identifier.date) * 31 + hash(identifier.object_identifier);
}

void Gallery_Turntable::describe(engine::Describe<Gallery_Turntable>& type) {
    using Self = Gallery_Turntable;
    using LayerNames = std::array<engine::Value, layer_count>;
    type.extends<TileStrip>();
    type.field("setup_auto_horizontal_scroll_update", &Self::setup_auto_horizontal_scroll_update);
    type.field("scroll_rect", &Self::scroll_rect);
    type.field("scroll_mask", &Self::scroll_mask);
    type.field("gallery_turntable_element_prefab", &Self::gallery_turntable_element_prefab);
    type.field("gallery_elements_container", &Self::gallery_elements_container);
    type.property(
        "layers",
        [](const Self& self) {
            LayerNames numbers;
            std::ranges::copy(self.layers, numbers.begin());
            return numbers;
        },
        [](Self& self, LayerNames names) {
            // Layers come in as data values and are turned into layer numbers here; the getter
            // above hands out those numbers.
            std::ranges::transform(names, self.layers.begin(), engine::layer_from_data);
        });
    type.field("gif_width", &Self::gif_width);
    type.field("gif_height", &Self::gif_height);
    type.field("initial_active_elements_count", &Self::initial_active_elements_count);
    type.field("simultaneously_loaded_textures_max_count", &Self::simultaneously_loaded_textures_max_count);
}
ENGINE_TYPE(Gallery_Turntable);

const std::shared_ptr<engine::Texture>& Gallery_Turntable::placeholder() {
    // One white pixel, made at first use and shared by the tiles that have no texture to show.
    static const auto white = std::make_shared<engine::Texture>(engine::Image(1, 1, {255, 255, 255, 255}));
    return white;
}

void Gallery_Turntable::on_loaded() {
    // Brings configured values into range: an active count of -5 becomes -1, and a texture limit
    // of 1 becomes 3.
    initial_active_elements_count = std::clamp(initial_active_elements_count, -1, layer_count);
    simultaneously_loaded_textures_max_count = std::max(simultaneously_loaded_textures_max_count, 3);
}

void Gallery_Turntable::on_start() {
    if (setup_auto_horizontal_scroll_update) scroll_rect->on_changed.add(*this, [this](engine::Vec2) { check_view(); });
}

void Gallery_Turntable::destroy_and_recreate_everything() {
    destroy_gallery_immediate();
    const int id = coroutines_started_count++;
    // The routine waits a frame before it can finish, so its handle is in the map before it erases
    // that entry by its id.
    dict_coroutine_from_id[id] = start_routine(create_gallery_in_coroutine(id));
}

void Gallery_Turntable::stop_all_create_gallery_coroutines() {
    // The map is emptied before the first stop, so the loop walks a list that nothing else
    // changes.
    for (const auto& [id, routine] : std::exchange(dict_coroutine_from_id, {})) routine.stop();
}

engine::Routine Gallery_Turntable::create_gallery_in_coroutine(int coroutine_id) {
    forget_items();
    // Scrolling stays off until the items are listed, because the visibility record does not fit
    // them before that.
    scroll_rect->set_enabled(false);
    co_await engine::next_frame();

    list_items();
    scroll_rect->set_enabled(true);
    while (tile_count() < item_count()) {
        add_tiles(std::min(tiles_per_frame, item_count() - tile_count()));
        co_await engine::next_frame();
    }
    dict_coroutine_from_id.erase(coroutine_id);
}

void Gallery_Turntable::create_gallery() {
    destroy_gallery_immediate();
    list_items();
    // A creation routine stopped during its first frame leaves the view disabled, so it is enabled
    // here as well.
    scroll_rect->set_enabled(true);
    add_tiles(item_count());
}

void Gallery_Turntable::forget_items() {
    ar_customized.clear();
    textures_lru->clear();
    dict_index_from_id.clear();
}

void Gallery_Turntable::list_items() {
    std::vector<Gallery_Item> items;
    Gallery::instance().get_ar_customized_gallery_items_data(items);
    for (Gallery_Item& item : items) ar_customized.push_back({std::move(item)});

    for (auto& target : cameras_rts) target = std::make_shared<engine::RenderTexture>(gif_width, gif_height, 16);
    // Counts all items and not just the tiles made so far, so that later batches need no reset
    // that would forget what is in view.
    forget_visibility(item_count());
    layers_in_use.clear();
}

void Gallery_Turntable::add_tiles(int count) {
    // Tiles from earlier batches are left alone: with 4 present and 4 added, the loop covers 4 to
    // 7.
    const int first = tile_count();
    instantiate_gallery_elements(count);
    for (int i = first; i < tile_count(); ++i) {
        AR_Customized& item = ar_customized.at(i);
        engine::Object& rig = *instantiate(item.prefab);
        item.turntable.retrieve(rig);
        dict_index_from_id[item.identifier] = i;
        gallery_turntables[i]->change_turntable(item.turntable);
        zun::TransformExtensions::SetActive(rig, false);
    }
    // New tiles need their places before the check can tell which of them are in view.
    engine::ui::lay_out_now();
    check_view();
}

void Gallery_Turntable::instantiate_gallery_elements(int count) {
    if (!gallery_elements_container) gallery_elements_container = engine::create_object("gallery_elements_container");
    for (int i = 0; i < count; ++i) {
        const auto object_of_tile = instantiate(gallery_turntable_element_prefab, {.parent = object()});
        const auto tile = gallery_turntables.emplace_back(object_of_tile->get<Gallery_Turntable_Element>());
        tile->gallery_elements_container = gallery_elements_container;
        tile->init();
        if (const auto button = object_of_tile->get<engine::ui::Button>()) {
            button->on_click.add(*tile, [this, tile] { OpenElementPopup(*tile); });
        }
    }
}

void Gallery_Turntable::check_elements_in_scrollview_horizontal(engine::ui::ScrollView& scroll,
                                                                engine::ui::Mask& mask) {
    TileStrip::check_elements_in_scrollview_horizontal(scroll, mask);
    // A tile may have come into view while all layers were taken. This second pass serves it once
    // tiles that left have given theirs back.
    serve_waiting_tiles(tile_count());
}

// Goes through the tiles in front of `before`, lowest index first; `lend_layer` passes over those
// that have a layer already.
void Gallery_Turntable::serve_waiting_tiles(int before) {
    for (int i = 0; i < before; ++i) {
        if (in_view(i)) lend_layer(*gallery_turntables[i]);
    }
}

void Gallery_Turntable::on_gallery_element_into_view(int index) {
    AR_Customized& item = ar_customized.at(index);
    Identifier evicted;
    bool did_evict = false, is_new = false;
    textures_lru->touch(item.identifier, evicted, did_evict, is_new);
    // The evicted item also loses its own reference to the texture, so that the memory can be
    // freed. The lookup needs an index for every cached identifier, which is why `delete_tile`
    // removes the identifier from both containers.
    if (did_evict) show_texture(dict_index_from_id.at(evicted), placeholder());
    if (is_new) {
        item.texture =
            Avatars::load_texture(item.texture_path, engine::TextureFilter::linear, engine::TextureWrap::repeat);
    }
    // A load that yields nothing shows the white pixel, which is then kept as the item's texture.
    show_texture(index, item.texture ? item.texture : placeholder());
    // Tiles further to the front choose first: with one layer free and tile 2 waiting, tile 5 goes
    // without for now.
    serve_waiting_tiles(index);
    lend_layer(*gallery_turntables.at(index));
}

void Gallery_Turntable::show_texture(int index, std::shared_ptr<engine::Texture> texture) {
    ar_customized.at(index).texture = texture;
    gallery_turntables.at(index)->change_ar_texture(std::move(texture));
}

void Gallery_Turntable::lend_layer(Gallery_Turntable_Element& tile) {
    const int unused = index_of_an_unused_layer();
    // An active rig marks a tile that holds a layer, so a second call must not lend it another.
    if (unused < 0 || tile.turntable_go->active()) return;
    tile.set_camera_rt(cameras_rts[unused]);
    tile.turntable.layer = layers[unused];
    tile.turntable.setup();
    layers_in_use.set_Item(unused, 1);
    // Switched on last, when the render target and the layer are in place.
    zun::TransformExtensions::SetActive(*tile.turntable_go, true);
}

void Gallery_Turntable::on_gallery_element_out_of_view(int index) {
    Gallery_Turntable_Element& tile = *gallery_turntables.at(index);
    // An inactive rig holds no layer, so there is nothing to give back.
    if (!tile.turntable_go->active()) return;
    // Turns the layer number back into its slot: with layers 8, 9 and 10, layer 9 frees slot 1.
    // The entries of `layers` must differ, since the search stops at the first match.
    layers_in_use.set_Item(index_of_layer(tile.turntable.layer), 0);
    zun::TransformExtensions::SetActive(*tile.turntable_go, false);
    tile.set_camera_rt(nullptr);
}

int Gallery_Turntable::index_of_layer(int layer) const { return index_in(layers, layer); }

// The result is a slot, not a layer number, and picks from `layers`, `cameras_rts` and
// `layers_in_use` alike. It is -1 when all are lent.
int Gallery_Turntable::index_of_an_unused_layer() const {
    for (int i = 0; i < layer_count; ++i) {
        if (!layers_in_use.Item(i)) return i;
    }
    return -1;
}

void Gallery_Turntable::OpenElementPopup(Gallery_Turntable_Element& tile) {
    // Searched for at each click, as deletions move the tiles.
    toggle_popup_over(index_in(gallery_turntables, engine::Ref(tile)));
}

std::string Gallery_Turntable::gif_path_of(int index) const {
    const Identifier& identifier = ar_customized.at(index).identifier;
    return Paths::instance().get_gif_path(identifier.date, identifier.object_identifier);
}

void Gallery_Turntable::delete_tile(int index) {
    const Identifier identifier = ar_customized.at(index).identifier;
    // The gallery decides first; if it does not delete the element, the strip stays as it is.
    if (!Gallery::instance().delete_element_from_gallery(identifier.date, identifier.object_identifier)) return;

    Gallery_Turntable_Element& tile = *gallery_turntables.at(index);
    tile.destroy_ar_texture();
    tile.destroy_rt();
    tile.destroy_turntable_go();
    // The tiles that remain give up their layers here, because the visibility record is reset
    // below and `check_view` then lends them anew.
    for (int i = 0; i < tile_count(); ++i) on_gallery_element_out_of_view(i);
    engine::destroy_now(tile.object());
    gallery_turntables.erase(gallery_turntables.begin() + index);

    dict_index_from_id.erase(identifier);
    textures_lru->remove(identifier);
    ar_customized.erase(ar_customized.begin() + index);
    // Items behind the gap have moved up by one: after deleting index 2 of 5, the former 3 and 4
    // become 2 and 3.
    for (int i = index; i < item_count(); ++i) dict_index_from_id[ar_customized[i].identifier] = i;

    forget_visibility(item_count());
    engine::ui::lay_out_now();
    check_view();
}

// The caller chooses how objects are destroyed. Creation routines stop first, since a running one
// would go on adding tiles to the emptied gallery.
void Gallery_Turntable::tear_down(void (*destroy)(engine::Ref<engine::Object>)) {
    stop_all_create_gallery_coroutines();
    for (const auto& tile : std::exchange(gallery_turntables, {})) {
        if (tile) destroy(tile->object());
    }
    // Must come before `forget_items`, because the rigs are reached through the items it clears.
    for (const AR_Customized& item : ar_customized) destroy(item.turntable.root);
    forget_items();
    // Lets go of the render targets; `list_items` makes new ones.
    cameras_rts = {};
}

}  // namespace vexo
