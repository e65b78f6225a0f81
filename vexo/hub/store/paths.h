#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

class LoggedUser;
struct HubFields;
struct REST_Play_Session;

/// Where the hub's files lie under the data folder: the family index and the avatars at its top, and under each family
/// its profiles and each child's folders. A `user` left out is the logged-in one. docs/hub.md draws the tree.
class Paths {
public:
    using Texts = std::vector<std::string>;

    Paths(const HubFields& fields, const LoggedUser& user) : fields_(fields), user_(user) {}
    /// The newest hub's. Throws when there is none.
    static const Paths& instance();

    static std::string boards_families_index_file_path();
    static std::string get_avatars_list_path();
    static std::string get_avatars_path();
    static std::string get_avatar_path(const std::string& avatar_token);
    static std::string family_folder(const std::string& family);
    static std::string family_users_folder(const std::string& family) { return family_folder(family) + "/users"; }
    std::string family_folder() const;
    std::string family_users_folder() const;
    std::string user_data_file_path(const std::string& user_guid) const { return family_folder() + "/" + user_guid; }
    std::string user_folder(const std::string& user = {}) const {
        return family_users_folder() + "/" + or_logged(user);
    }

    std::string save_game_folder(const std::string& user = {}) const { return in_user(user, "savegame"); }
    std::string gifs_folder(const std::string& user = {}) const { return in_user(user, "gifs"); }
    std::string ar_textures_folder(const std::string& user = {}) const { return in_user(user, "ar_textures"); }
    std::string gallery_unsynced_folder(const std::string& user = {}) const {
        return in_user(user, "gallery_unsynced");
    }
    std::string gallery_deletion_folder(const std::string& user = {}) const {
        return in_user(user, "gallery_deletion");
    }
    std::string challenges_folder(const std::string& user = {}) const { return in_user(user, "challenges"); }
    std::string challenges_reaction_folder(const std::string& user = {}) const {
        return in_user(user, "challenges_reaction");
    }
    std::string challenges_completion_folder(const std::string& user = {}) const {
        return in_user(user, "challenges_completion");
    }
    std::string challenges_reaction_notified_folder(const std::string& user = {}) const {
        return in_user(user, "challenges_reaction_notified");
    }
    std::string play_sessions_folder(const std::string& user = {}) const { return in_user(user, "play_sessions"); }
    std::string skills_events_folder(const std::string& user = {}) const { return in_user(user, "skills_events"); }

    std::string compute_save_game_path(const std::string& user, const std::string& save_date) const;
    std::string get_gif_path_of_user(const std::string& user, const std::string& base_name) const;
    std::string get_ar_texture_path_of_user(const std::string& user, const std::string& base_name) const;
    std::string get_unsynced_gallery_marker_path(const std::string& user, const std::string& base_name) const;
    std::string get_gif_path(const std::string& date, const std::string& object_identifier) const;
    std::string get_ar_texture_path(const std::string& date, const std::string& object_identifier) const;
    /// The colouring that the object wears in the game.
    std::string get_ar_customized_texture_path(const std::string& object_identifier) const;
    std::string get_challenge_path(const std::string& user, const std::string& challenge_guid) const;
    std::string get_challenge_reaction_path(const std::string& user, const std::string& challenge_guid) const;
    std::string challenge_completion_file_path(const std::string& user, const std::string& challenge_guid) const;
    std::string challenge_reaction_notified_file_path(const std::string& user, const std::string& challengetoken) const;
    std::string play_session_file_path(const std::string& user, const REST_Play_Session& session) const;
    std::string new_gallery_deletion_file_path(const std::string& user = {}) const;
    std::string new_skills_event_file_path(const std::string& user = {}) const;

    /// Full paths, sorted. A missing folder gives nothing when `null_if_nonexistent`, and otherwise an empty list.
    static std::optional<Texts> get_just_files_list_of_folder(const std::string& folder, bool null_if_nonexistent);
    static std::optional<Texts> get_just_dirs_list_of_folder(const std::string& folder, bool null_if_nonexistent);
    static std::optional<Texts> get_files_and_dirs_list_of_folder(const std::string& folder, bool null_if_nonexistent);
    /// Throws when the source is missing or a file is in the way.
    static void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName, bool copySubDirs);

    /// The user's guid, or the logged-in one's for an empty one.
    const std::string& or_logged(const std::string& user) const;
    static Texts files_of(const std::string& folder) { return *get_just_files_list_of_folder(folder, false); }
    /// Refuses, and logs, when there is no such user to write for.
    bool write_user_file(const std::string& user_guid, const std::string& path, std::string_view content) const;

private:
    std::string in_user(const std::string& user, std::string_view folder) const;

    const HubFields& fields_;
    const LoggedUser& user_;
};

}  // namespace vexo
