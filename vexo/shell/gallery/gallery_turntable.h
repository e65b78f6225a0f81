#pragma once

#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "morlinx/core/containers/lru_fixed_queue.h"
#include "vexo/hub/store/ar_object.h"
#include "vexo/shell/gallery/gallery_turntable_element.h"
#include "vexo/shell/gallery/tile_strip.h"

namespace vexo {

/// The logged user's gallery, in which each coloured object turns live. It is rebuilt whenever it is enabled.
///
/// All the rigs stand in one place, and are kept apart by layers. A tile in view borrows one of those with its render
/// texture, and stays blank while none is free. Only the textures that were shown last are kept in memory.
class Gallery_Turntable : public TileStrip {
public:
    static constexpr int layer_count = 6;

    struct AR_Customized : Gallery_Item {
        /// Null before it is first shown, and the white placeholder once it has been released.
        std::shared_ptr<engine::Texture> texture;
        zun::Turntable turntable;
    };

    bool setup_auto_horizontal_scroll_update = false;  ///< Checks what is in view whenever the scroll view moves.
    engine::Ref<engine::ui::ScrollView> scroll_rect;
    engine::Ref<engine::ui::Mask> scroll_mask;
    engine::Template gallery_turntable_element_prefab;
    std::vector<engine::Ref<Gallery_Turntable_Element>> gallery_turntables;  ///< One for each item.
    engine::Ref<engine::Object> gallery_elements_container;                  ///< Of the rigs; made when there is none.
    std::vector<AR_Customized> ar_customized;
    std::array<int, layer_count> layers{};
    int gif_width = 640, gif_height = 480;  ///< Of the render textures.
    int initial_active_elements_count = 4;
    int simultaneously_loaded_textures_max_count = 16;  ///< 3 or more.

    static void describe(engine::Describe<Gallery_Turntable>& type);
    /// Shown in place of a texture that is not loaded.
    static const std::shared_ptr<engine::Texture>& placeholder();

    void destroy_and_recreate_everything();
    void destroy_gallery() { tear_down(engine::destroy); }
    void destroy_gallery_immediate() { tear_down(engine::destroy_now); }
    void stop_all_create_gallery_coroutines();
    /// Four tiles in each frame.
    engine::Routine create_gallery_in_coroutine(int coroutine_id);
    /// All at once.
    void create_gallery();
    void instantiate_gallery_elements(int count);

    void check_elements_in_scrollview_horizontal(engine::ui::ScrollView& scroll, engine::ui::Mask& mask) override;
    void on_gallery_element_into_view(int index) override;
    void on_gallery_element_out_of_view(int index) override;
    /// Each is -1 when there is none.
    int index_of_layer(int layer) const;
    int index_of_an_unused_layer() const;

    void OpenElementPopup(Gallery_Turntable_Element& tile);

private:
    using Identifier = AR_Customized::Identifier;
    struct Hash {
        std::size_t operator()(const Identifier& identifier) const;
    };

    void on_loaded() override;
    void on_create() override { textures_lru.emplace(simultaneously_loaded_textures_max_count); }
    void on_enable() override { destroy_and_recreate_everything(); }
    void on_start() override;
    void on_disable() override { destroy_gallery(); }

    engine::ui::ScrollView& scroll_view() const override { return *scroll_rect; }
    int tile_count() const override { return static_cast<int>(gallery_turntables.size()); }
    engine::ui::Box& tile_box(int index) const override { return gallery_turntables.at(index)->rectTransform(); }
    std::string gif_path_of(int index) const override;
    void delete_tile(int index) override;

    int item_count() const { return static_cast<int>(ar_customized.size()); }
    void check_view() { check_elements_in_scrollview_horizontal(*scroll_rect, *scroll_mask); }
    void forget_items();
    void list_items();
    void add_tiles(int count);
    void show_texture(int index, std::shared_ptr<engine::Texture> texture);
    void lend_layer(Gallery_Turntable_Element& tile);
    void serve_waiting_tiles(int before);
    void tear_down(void (*destroy)(engine::Ref<engine::Object>));

    std::array<std::shared_ptr<engine::RenderTexture>, layer_count> cameras_rts;
    zun::Bit_Vector layers_in_use{layer_count};
    std::unordered_map<Identifier, int, Hash> dict_index_from_id;
    std::optional<zun::LRU_Fixed_Queue<Identifier, Hash>> textures_lru;
    std::map<int, engine::RoutineHandle> dict_coroutine_from_id;
    int coroutines_started_count = 0;
};

}  // namespace vexo
