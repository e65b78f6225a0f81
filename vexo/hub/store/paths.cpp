/*
 * Works out where each of the hub's files lies, and lists, copies and writes files there. The path
 * getters join strings and create nothing. Those for a child's folders go through in_user, which
 * puts the logged-in user in place of an empty one, and then through the family id that fields_
 * holds at that moment. A path kept across a change of family or user therefore still points to
 * the old place. Ids are joined as given, so they must have passed the checks in ids.h.
 */
#include <algorithm>
#include <filesystem>

#include "engine/base/files.h"
#include "vexo/hub/store/paths.h"

#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/records.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/sync/challenges.h"

namespace vexo {
namespace {

// Tells a missing folder from an empty one: the first gives nullopt if the caller asked for it,
// the second an empty list.
std::optional<Paths::Texts> full_paths(const std::string& folder, Paths::Texts names, bool null_if_nonexistent) {
    if (null_if_nonexistent && !engine::folder_exists(folder)) return std::nullopt;
    // The same prefix goes before each name, so the order of the names is kept.
    for (std::string& name : names) name.insert(0, folder + "/");
    return names;
}

std::string json_in(const std::string& folder, const std::string& stem) { return folder + "/" + stem + ".json"; }

}  // namespace

std::string Paths::boards_families_index_file_path() { return json_in(engine::data_folder(), "boards_families_index"); }
std::string Paths::get_avatars_list_path() { return json_in(engine::data_folder(), "avatars_list"); }
std::string Paths::get_avatars_path() { return engine::data_folder() + "/avatars"; }
std::string Paths::get_avatar_path(const std::string& avatar_token) {
    return get_avatars_path() + "/" + avatar_token + ".png";
}
// Static and open to any family, so that is_backend_family_id can ask about an id before a hub
// uses it.
std::string Paths::family_folder(const std::string& family) { return engine::data_folder() + "/" + family; }

std::string Paths::family_folder() const { return family_folder(fields_.family_id); }
std::string Paths::family_users_folder() const { return family_users_folder(fields_.family_id); }
// Gives back a reference, to the argument itself when that is not empty, so the result must not
// outlive it.
const std::string& Paths::or_logged(const std::string& user) const {
    return user.empty() ? user_.logged_user_guid() : user;
}

// For family "f1", user "u1" and folder "gifs" this gives "f1/users/u1/gifs" under the data
// folder.
std::string Paths::in_user(const std::string& user, std::string_view folder) const {
    return user_folder(user) + "/" + std::string(folder);
}

std::string Paths::compute_save_game_path(const std::string& user, const std::string& save_date) const {
    return json_in(save_game_folder(user), save_date);
}

// The GIF, the texture and the marker of an element differ only in folder and extension. Gallery
// relies on this to get from one to the others by the base name.
std::string Paths::get_gif_path_of_user(const std::string& user, const std::string& base_name) const {
    return gifs_folder(user) + "/" + base_name + ".gif";
}

std::string Paths::get_ar_texture_path_of_user(const std::string& user, const std::string& base_name) const {
    return ar_textures_folder(user) + "/" + base_name + ".png";
}

std::string Paths::get_unsynced_gallery_marker_path(const std::string& user, const std::string& base_name) const {
    return gallery_unsynced_folder(user) + "/" + base_name + ".unsynced";
}

std::string Paths::get_gif_path(const std::string& date, const std::string& object_identifier) const {
    // Joined by Gallery, so that Gallery can also split the name into date and identifier again.
    return get_gif_path_of_user(user_.logged_user_guid(), Gallery::get_file_base_name(date, object_identifier));
}

std::string Paths::get_ar_texture_path(const std::string& date, const std::string& object_identifier) const {
    return get_ar_texture_path_of_user(user_.logged_user_guid(), Gallery::get_file_base_name(date, object_identifier));
}

// Carries no date, unlike the gallery's textures: there is one such file for each object and user.
std::string Paths::get_ar_customized_texture_path(const std::string& object_identifier) const {
    return user_folder() + "/AR/" + object_identifier + ".png";
}

std::string Paths::get_challenge_path(const std::string& user, const std::string& challenge_guid) const {
    return json_in(challenges_folder(user), challenge_guid);
}

std::string Paths::get_challenge_reaction_path(const std::string& user, const std::string& challenge_guid) const {
    return json_in(challenges_reaction_folder(user), challenge_guid);
}

std::string Paths::challenge_completion_file_path(const std::string& user, const std::string& challenge_guid) const {
    return json_in(challenges_completion_folder(user), challenge_guid);
}

std::string Paths::challenge_reaction_notified_file_path(const std::string& user,
                                                         const std::string& challengetoken) const {
    return json_in(challenges_reaction_notified_folder(user), challengetoken);
}

// Both ends of the session are in the name, so sessions that start together but end apart keep
// separate files.
std::string Paths::play_session_file_path(const std::string& user, const REST_Play_Session& session) const {
    return json_in(play_sessions_folder(user), session.startTime + "_-_" + session.endTime);
}

// Named after the present moment, so a later call gives another path. Keep the result if the file
// is needed again.
std::string Paths::new_gallery_deletion_file_path(const std::string& user) const {
    return json_in(gallery_deletion_folder(user), Dates::get_now_date());
}

std::string Paths::new_skills_event_file_path(const std::string& user) const {
    return json_in(skills_events_folder(user), Dates::get_now_date());
}

std::optional<Paths::Texts> Paths::get_just_files_list_of_folder(const std::string& folder, bool null_if_nonexistent) {
    return full_paths(folder, engine::list_files(folder), null_if_nonexistent);
}

std::optional<Paths::Texts> Paths::get_just_dirs_list_of_folder(const std::string& folder, bool null_if_nonexistent) {
    return full_paths(folder, engine::list_folders(folder), null_if_nonexistent);
}

std::optional<Paths::Texts> Paths::get_files_and_dirs_list_of_folder(const std::string& folder,
                                                                     bool null_if_nonexistent) {
    Texts names;
    // Merging needs both lists sorted and keeps the result so: files "a", "c" and folder "b" give
    // "a", "b", "c". Appending one list to the other would break that order.
    std::ranges::merge(engine::list_files(folder), engine::list_folders(folder), std::back_inserter(names));
    return full_paths(folder, std::move(names), null_if_nonexistent);
}

void Paths::DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName, bool copySubDirs) {
    if (!engine::folder_exists(sourceDirName)) {
        throw std::runtime_error("Source directory does not exist or could not be found: " + sourceDirName);
    }
    using Options = std::filesystem::copy_options;
    engine::make_folder(destDirName);
    // Without the recursive option only the files directly in the folder are copied. Neither
    // option allows overwriting, so a file already at the target makes this throw, and what was
    // copied until then stays there.
    std::filesystem::copy(sourceDirName, destDirName, copySubDirs ? Options::recursive : Options::none);
}

// The path arrives ready made, so `user_guid` must be the one it was built for: the check looks at
// the two ids and not at the path itself.
bool Paths::write_user_file(const std::string& user_guid, const std::string& path, std::string_view content) const {
    if (is_safe_id(fields_.family_id) && is_safe_id(user_guid)) return engine::write_file(path, content);
    // Logs the file's own name only, without the folders that hold the family's and the user's
    // ids.
    engine::log_error("not storing {}: it belongs to no user", file_name(path));
    return false;
}

}  // namespace vexo
