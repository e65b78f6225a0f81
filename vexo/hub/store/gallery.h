#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vexo/hub/store/ar_object.h"
#include "vexo/hub/store/local_records.h"

namespace engine {
class Texture;
}

namespace vexo {

class LoggedUser;
class Paths;
class Queues;
struct HubFields;

/// The children's gallery: an element is a GIF and a texture of one base name, the date and the object's identifier,
/// and until it is uploaded, a marker. Beside it, the table of the objects that a child can colour, and the textures
/// that the game has loaded from it. A `user` left out is the logged-in one.
class Gallery {
public:
    /// Joins the date and the object's identifier in an element's name.
    static constexpr char name_sep = '_';

    using Texts = std::vector<std::string>;
    using TexturePtr = std::shared_ptr<engine::Texture>;

    Gallery(const HubFields& fields, const LoggedUser& user, const Paths& paths, Queues& queues)
        : fields_(fields), user_(user), paths_(paths), queues_(queues) {}
    /// The newest hub's. Throws when there is none.
    static Gallery& instance();

    static std::string get_file_base_name(const std::string& date, const std::string& object_identifier);
    static int utc_date_length();
    /// The identifier is empty when the name has none.
    static void extract_date_and_identifier_from_gallery_element_name(const std::string& base_name, std::string& date,
                                                                      std::string& object_identifier);
    static std::string extract_date_from_gallery_element_name(const std::string& name);
    void compute_and_grab_new_ar_customized_gif_and_texture_paths(const std::string& object_identifier,
                                                                  std::string& gif_path,
                                                                  std::string& texture_path) const;
    std::string get_ar_texture_path_associated_to_gif(const std::string& gif_path, std::string& date,
                                                      std::string& object_identifier) const;

    Texts get_all_gifs_file_paths(const std::string& user = {}) const;
    Texts get_all_ar_textures_file_paths(const std::string& user = {}) const;
    Texts get_all_gallery_unsynced_markers_file_paths(const std::string& user = {}) const;
    bool GalleryIsEmpty(const std::string& user_guid) const;
    void get_local_gallery_elements(const std::string& user_guid, std::vector<Local_Gallery_Element>& synced,
                                    std::vector<Local_Gallery_Element>& unsynced) const;
    void get_unsynced_gallery_elements(const std::string& user_guid,
                                       std::vector<Local_Gallery_Element>& unsynced) const;
    /// Appends one item for each GIF of a known object.
    void get_ar_customized_gallery_items_data(std::vector<Gallery_Item>& items) const;

    bool create_unsynced_marker_for_gallery_element(const std::string& user_guid, const std::string& base_name) const;
    bool create_unsynced_marker_for_gallery_element(const std::string& base_name) const;
    bool delete_unsynced_gallery_marker(const std::string& user_guid, const std::string& base_name) const;
    void on_ugc_saved(int worker_id, const std::string& abs_path);
    /// Moves it to the next free hundredth of its second. Gives the same name when it cannot.
    std::string rename_gallery_element(const std::string& user_guid, const std::string& base_name) const;
    /// The player's deletion, which the backend hears of too.
    bool delete_element_from_gallery(const std::string& date, const std::string& object_identifier);
    void silently_delete_element_from_gallery(const std::string& user_id, const std::string& base_name) const;

    /// Fills in the record by its `object_identifier`.
    bool get_ar_object(AR_Object& ar_object) const;
    bool get_ar_object_prefabs(const std::string& object_identifier, engine::Template& turntable_prefab,
                               engine::Template& ar_capturing_preview_prefab) const;
    /// Loaded once and kept. Null when it cannot be read.
    TexturePtr get_texture(const std::string& texture_path);
    void unload_texture(const std::string& texture_path) { textures_dict.erase(texture_path); }
    void unload_all_in_game_ar_textures() { textures_dict.clear(); }

    /// Keys the hub's `ar_objects` by their identifiers.
    void build_ar_objects_data();

private:
    const HubFields& fields_;
    const LoggedUser& user_;
    const Paths& paths_;
    Queues& queues_;
    std::map<std::string, AR_Object_Data> ar_objects_data;
    std::map<std::string, TexturePtr> textures_dict;
};

}  // namespace vexo
