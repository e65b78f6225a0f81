/*
 * Keeps a child's gallery as files that share one base name: a GIF, a texture and, while the
 * element waits for its upload, a marker. The folders are the index: listings read them anew on
 * each call and tell synced from unsynced by whether the marker exists. A save writes the marker
 * and then wakes the syncer, while the player's deletion queues its record before the files go. In
 * memory stand two maps: the AR objects, which build_ar_objects_data must fill before items or
 * prefabs can be found, and the textures loaded so far.
 */
#include "vexo/hub/store/gallery.h"

#include <filesystem>

#include "engine/base/files.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

/// Gives a file a second name, without copying it where the file system can.
bool duplicate(const std::string& from, const std::string& to) {
    std::error_code error;
    // With an error_code the call reports failure instead of throwing, so a file system without
    // hard links falls through to the copy below.
    std::filesystem::create_hard_link(from, to, error);
    if (!error) return true;
    const auto bytes = engine::read_bytes(from);
    // When the source could not be read, nothing is written and the answer is false.
    return bytes && engine::write_file(to, *bytes);
}

}  // namespace

// Measured on the format itself, so that slicing a name and is_date agree: a date like
// "2024-03-05_14-07-09-42" takes 22 characters.
int Gallery::utc_date_length() { return Dates::date_format_string.size(); }

std::string Gallery::get_file_base_name(const std::string& date, const std::string& object_identifier) {
    return date + name_sep + object_identifier;
}

void Gallery::extract_date_and_identifier_from_gallery_element_name(const std::string& base_name, std::string& date,
                                                                    std::string& object_identifier) {
    // The date holds a separator of its own.
    const std::size_t end_of_date = base_name.find(name_sep, base_name.find(name_sep) + 1);
    // In "2024-03-05_14-07-09-42_red_fox" the separators stand at 10 and 22, so the date is the
    // first 22 characters and the identifier "red_fox", with its own separator kept. With fewer
    // than two separators the whole name becomes the date; with none at all, npos + 1 wraps to 0
    // and the second search fails like the first.
    date = base_name.substr(0, end_of_date);
    object_identifier = end_of_date == std::string::npos ? "" : base_name.substr(end_of_date + 1);
}

std::string Gallery::extract_date_from_gallery_element_name(const std::string& name) {
    engine::log_info("NAME {}", name);
    // Cuts by length, not by separators; a name shorter than a date comes back whole.
    return name.substr(0, utc_date_length());
}

void Gallery::compute_and_grab_new_ar_customized_gif_and_texture_paths(const std::string& object_identifier,
                                                                       std::string& gif_path,
                                                                       std::string& texture_path) const {
    // Read once for both paths: two readings could differ by a hundredth, and the GIF and its
    // texture would no longer share a base name.
    const std::string date = Dates::get_now_date();
    gif_path = paths_.get_gif_path(date, object_identifier);
    texture_path = paths_.get_ar_texture_path(date, object_identifier);
}

std::string Gallery::get_ar_texture_path_associated_to_gif(const std::string& gif_path, std::string& date,
                                                           std::string& object_identifier) const {
    const std::string base_name = file_stem(gif_path);
    extract_date_and_identifier_from_gallery_element_name(base_name, date, object_identifier);
    // Built in the logged-in user's folder, whichever folder the GIF came from, and not checked
    // for existence.
    return paths_.get_ar_texture_path_of_user(user_.logged_user_guid(), base_name);
}

Gallery::Texts Gallery::get_all_gifs_file_paths(const std::string& user) const {
    return Paths::files_of(paths_.gifs_folder(user));
}
Gallery::Texts Gallery::get_all_ar_textures_file_paths(const std::string& user) const {
    return Paths::files_of(paths_.ar_textures_folder(user));
}
Gallery::Texts Gallery::get_all_gallery_unsynced_markers_file_paths(const std::string& user) const {
    return Paths::files_of(paths_.gallery_unsynced_folder(user));
}

// The empty guid has to be caught first, since the listing would take it for the logged-in user.
bool Gallery::GalleryIsEmpty(const std::string& user_guid) const {
    return user_guid.empty() || get_all_gifs_file_paths(user_guid).empty();
}

// Goes by the textures, so an element with only a GIF appears in neither list. Both lists are
// replaced, not extended.
void Gallery::get_local_gallery_elements(const std::string& user_guid, std::vector<Local_Gallery_Element>& synced,
                                         std::vector<Local_Gallery_Element>& unsynced) const {
    synced.clear();
    unsynced.clear();
    for (const std::string& path : get_all_ar_textures_file_paths(user_guid)) {
        const std::string name = file_stem(path);
        // Keeps stray files out, and ensures that the name holds a full date's length before it is
        // cut below.
        if (!is_gallery_name(name)) {
            engine::log_error("skipping {}: not the name of a gallery element", path);
            continue;
        }
        const bool marked = engine::file_exists(paths_.get_unsynced_gallery_marker_path(user_guid, name));
        (marked ? unsynced : synced).push_back({name, name.substr(0, utc_date_length())});
    }
}

void Gallery::get_unsynced_gallery_elements(const std::string& user_guid,
                                            std::vector<Local_Gallery_Element>& unsynced) const {
    std::vector<Local_Gallery_Element> synced;
    get_local_gallery_elements(user_guid, synced, unsynced);
}

void Gallery::get_ar_customized_gallery_items_data(std::vector<Gallery_Item>& items) const {
    for (const std::string& gif_path : get_all_gifs_file_paths()) {
        Gallery_Item item;
        item.texture_path =
            get_ar_texture_path_associated_to_gif(gif_path, item.identifier.date, item.identifier.object_identifier);
        const auto entry = ar_objects_data.find(item.identifier.object_identifier);
        // Without its table entry there is no prefab to show; until build_ar_objects_data has run,
        // this skips every GIF.
        if (entry == ar_objects_data.end()) {
            engine::log_error("skipping {}: it shows no known object", gif_path);
            continue;
        }
        item.prefab = entry->second.turntable_prefab;
        items.push_back(std::move(item));
    }
}

bool Gallery::create_unsynced_marker_for_gallery_element(const std::string& user_guid,
                                                         const std::string& base_name) const {
    return paths_.write_user_file(user_guid, paths_.get_unsynced_gallery_marker_path(user_guid, base_name), "");
}

bool Gallery::create_unsynced_marker_for_gallery_element(const std::string& base_name) const {
    return create_unsynced_marker_for_gallery_element(user_.logged_user_guid(), base_name);
}

bool Gallery::delete_unsynced_gallery_marker(const std::string& user_guid, const std::string& base_name) const {
    return engine::remove_path(paths_.get_unsynced_gallery_marker_path(user_guid, base_name));
}

// The GIF's path and the texture's give the same stem, so either will do. The marker comes before
// the wake-up, so that the syncer finds it when it looks.
void Gallery::on_ugc_saved(int, const std::string& abs_path) {
    create_unsynced_marker_for_gallery_element(file_stem(abs_path));
    queues_.awake_gallery_elements_syncer();
}

// Looks for a free name by counting up the hundredths, builds the element there under a marker,
// then removes whichever of the two names is not kept. The caller must go on with the name
// returned.
std::string Gallery::rename_gallery_element(const std::string& user_guid, const std::string& base_name) const {
    std::string date, identifier;
    extract_date_and_identifier_from_gallery_element_name(base_name, date, identifier);
    // From here on the date has its full form, so its last two characters can be cut off as the
    // hundredths.
    if (!is_date(date)) return base_name;
    const std::string second = date.substr(0, date.size() - 2);
    const int hundredth = parse_decimal(date.substr(second.size())).value_or(0);

    const auto gif = [&](const std::string& name) { return paths_.get_gif_path_of_user(user_guid, name); };
    const auto texture = [&](const std::string& name) { return paths_.get_ar_texture_path_of_user(user_guid, name); };
    // From hundredth 42 this tries 43 to 99, then 00 (step 58) and on to 41 (step 99). Step 100
    // would come back to the element's own name.
    for (int step = 1; step < 100; ++step) {
        const std::string name =
            get_file_base_name(fmt::format("{}{:02}", second, (hundredth + step) % 100), identifier);
        // One leftover of the three is enough to make a name taken, so no other element's file or
        // marker is written over.
        if (std::ranges::any_of(
                Texts{paths_.get_unsynced_gallery_marker_path(user_guid, name), texture(name), gif(name)},
                engine::file_exists))
            continue;

        // At every moment one name has both files, and each texture its marker: one without would be deleted by the
        // next synchronisation.
        const bool copied = create_unsynced_marker_for_gallery_element(user_guid, name) &&
                            duplicate(gif(base_name), gif(name)) && duplicate(texture(base_name), texture(name));
        // After a failed copy the new name is the spare one, and whatever was made of it goes
        // again while the old files stay.
        const std::string& spare = copied ? base_name : name;
        // The files go before the marker: the other way round, the texture would stand for a
        // moment without one.
        silently_delete_element_from_gallery(user_guid, spare);
        delete_unsynced_gallery_marker(user_guid, spare);
        return copied ? name : base_name;
    }
    // All the other 99 hundredths of that second are taken.
    return base_name;
}

// The deletion is recorded first. If that fails, the files stay and the player can try again,
// instead of the element vanishing here while the backend never hears of it.
bool Gallery::delete_element_from_gallery(const std::string& date, const std::string& object_identifier) {
    const std::string base_name = get_file_base_name(date, object_identifier);
    if (!queues_.create_gallery_deletion_json(base_name)) return false;
    queues_.awake_gallery_deletion_syncer();
    silently_delete_element_from_gallery(user_.logged_user_guid(), base_name);
    return true;
}

// Tells the backend nothing and leaves the marker, which rename_gallery_element removes itself
// right after.
void Gallery::silently_delete_element_from_gallery(const std::string& user_id, const std::string& base_name) const {
    engine::remove_path(paths_.get_gif_path_of_user(user_id, base_name));
    engine::remove_path(paths_.get_ar_texture_path_of_user(user_id, base_name));
}

void Gallery::build_ar_objects_data() {
    for (const AR_Object& entry : fields_.ar_objects) {
        // The map holds only the AR_Object_Data part of the entry, as its identifier is the key.
        // On a duplicate the first record stays and the filling ends there, so later entries
        // remain unknown.
        if (!ar_objects_data.emplace(entry.object_identifier, entry).second) {
            return engine::log_error("the AR object '{}' is listed twice", entry.object_identifier);
        }
    }
}

bool Gallery::get_ar_object(AR_Object& ar_object) const {
    const auto entry = ar_objects_data.find(ar_object.object_identifier);
    const bool known = entry != ar_objects_data.end();
    // Assigns only the base part, so the identifier that the caller put in survives. For an
    // unknown object the rest is reset, with the markers set to invalid, and nothing is left from
    // an earlier lookup.
    static_cast<AR_Object_Data&>(ar_object) =
        known ? entry->second : AR_Object_Data{.markers_quadruple = ar::Markers_Quadruple::invalid};
    return known;
}

bool Gallery::get_ar_object_prefabs(const std::string& object_identifier, engine::Template& turntable_prefab,
                                    engine::Template& ar_capturing_preview_prefab) const {
    // Only the identifier matters here; get_ar_object overwrites the rest. For an unknown object
    // both prefabs are therefore set to their defaults.
    AR_Object found{{}, object_identifier};
    const bool known = get_ar_object(found);
    turntable_prefab = found.turntable_prefab;
    ar_capturing_preview_prefab = found.ar_capturing_preview_prefab;
    return known;
}

Gallery::TexturePtr Gallery::get_texture(const std::string& texture_path) {
    // The lookup inserts a null entry for a new path, and the reference lets the load fill it in
    // place. A failed load leaves the null there, so the next call tries again.
    TexturePtr& cached = textures_dict[texture_path];
    if (!cached)
        cached = Avatars::load_texture(texture_path, engine::TextureFilter::linear, engine::TextureWrap::repeat);
    return cached;
}

}  // namespace vexo
