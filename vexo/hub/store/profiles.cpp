#include <algorithm>

#include "engine/base/files.h"
#include "engine/base/guid.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/connected_board.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/player_settings.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/sync/challenges.h"

namespace vexo {

bool Profiles::can_delete_user() const { return family_id_is_local(fields_.family_id); }
bool Profiles::locally_delete_user() { return locally_delete_user(user_.logged_user_guid()); }
bool Profiles::user_id_is_local(std::string_view id) { return id.starts_with(local_user_prefix); }
bool Profiles::family_id_is_local(std::string_view id) { return id.starts_with(local_family_prefix); }

void Profiles::load_user(std::string user_guid) {
    if (local_users_data_index_of(fields_._users, user_guid) < 0)
        throw std::invalid_argument("there is no user " + user_guid);
    log_out_user();
    user_.log_in(fields_._users.at(local_users_data_index_of(fields_._users, user_guid)));
    engine::make_folder(paths_.user_folder());
    challenges_.start_periodic_sync();
    user_.on_user_changed();
    AnalyticsNubo::onLogin(user_guid, board_.board_id);
}

bool Profiles::log_out_user() {
    const bool was_logged_in = LoggedUser::UserLoggedIn() && user_.record() != Local_User_Data{};
    if (was_logged_in) user_.on_user_pre_log_out();
    user_.log_out();
    AnalyticsNubo::onLogout();
    return was_logged_in;
}

/// The child is made here first, and then registered as the synchronisation registers a child made offline: were the
/// app killed or the reply lost on the way, the next start would finish the renaming, or know that the backend may
/// have the child already, and not register a second one.
engine::Routine Profiles::create_user(std::string name, std::string avatartoken,
                                      std::function<void(Local_User_Data)> on_registration_completed) {
    const Local_User_Data local{generate_new_local_user_id(), name, "", avatartoken, false};
    create_user(local.guid, local.avatar_guid, local.name, local.pin, local.left_handed);
    settings_.restore_sound(true, true);

    Local_User_Data user = local;
    const engine::Slot<REST_User_Data> slot{{.nickname = name}};
    if (kws_.may_send_data()) co_await send_registration(local.guid, slot);
    if (!slot->playertoken.empty() && rename_registered_user(local, *slot)) {
        user = load_local_user_data(slot->playertoken);
        co_await rest_calls_.rest_user_change_avatar(user.guid, avatartoken);
    }
    if (on_registration_completed) on_registration_completed({user.guid, user.name, "", avatartoken, user.left_handed});
}

void Profiles::create_user(const std::string& user_guid, const std::string& avatar_guid, const std::string& name,
                           const std::string& pin, bool left_handed) {
    if (!is_safe_id(user_guid)) throw std::invalid_argument("not a valid user id");
    // The folder last, since it is what makes the profile count.
    fields_._users.push_back(update_user(user_guid, avatar_guid, name, pin, left_handed, true));
    engine::make_folder(paths_.user_folder(user_guid));
}

Local_User_Data Profiles::update_user(const std::string& user_guid, const std::string& avatar_guid,
                                      const std::string& name, const std::string& pin, bool left_handed, bool is_new) {
    const Local_User_Data data{user_guid, name, pin, avatar_guid, left_handed};
    store_local_user_data(data);
    if (const int index = local_users_data_index_of(fields_._users, user_guid); !is_new && index >= 0)
        fields_._users[index] = data;
    return data;
}

void Profiles::store_logged_user() {
    const Local_User_Data& user = user_.record();
    update_user(user.guid, user.avatar_guid, user.name, user.pin, user.left_handed, false);
}

bool Profiles::store_local_user_data(const Local_User_Data& data) const {
    engine::mask_in_log(data.pin);
    return paths_.write_user_file(data.guid, paths_.user_data_file_path(data.guid), to_json(data));
}

Local_User_Data Profiles::load_local_user_data(const std::string& user_guid) const {
    const std::string path = paths_.user_data_file_path(user_guid);
    engine::log_info("load_local_user_data( {} ) :  file_path {}", user_guid, path);
    Local_User_Data user = from_json<Local_User_Data>(engine::read_text(path).value_or("")).value_or(Local_User_Data{});
    engine::mask_in_log(user.pin);
    return user;
}

void Profiles::mask_every_stored_pin() {
    for (const std::string& family : engine::list_folders(engine::data_folder())) {
        const std::string folder = Paths::family_folder(family);
        for (const std::string& guid : engine::list_folders(Paths::family_users_folder(family))) {
            const auto profile = from_json<Local_User_Data>(engine::read_text(folder + "/" + guid).value_or(""));
            if (profile) engine::mask_in_log(profile->pin);
        }
    }
}

std::vector<Local_User_Data> Profiles::get_all_users_in_this_device(const std::string& family) const {
    const std::string folder = paths_.family_users_folder(family);
    const Paths::Texts guids = engine::list_folders(folder);
    engine::log_info("found {} users folders in '{}' family_id = {}", guids.size(), folder, family);

    std::vector<Local_User_Data> users;
    for (const std::string& guid : guids) {
        if (Local_User_Data user = load_local_user_data(guid); user.guid == guid) {
            users.push_back(std::move(user));
        } else {
            engine::log_error("leaving the folder of user {} alone: its profile cannot be read", guid);
        }
    }
    return users;
}

void Profiles::load_users_data() { fields_._users = get_all_users_in_this_device(fields_.family_id); }

int Profiles::users_index_of(const std::vector<REST_User_Data>& users, const std::string& user_guid) {
    return index_of(users, user_guid, &REST_User_Data::playertoken);
}

int Profiles::local_users_data_index_of(const std::vector<Local_User_Data>& users, const std::string& user_guid) {
    return index_of(users, user_guid, &Local_User_Data::guid);
}

bool Profiles::locally_delete_user(std::string user_guid) {
    if (!can_delete_user()) return false;
    std::erase_if(fields_._users, [&](const Local_User_Data& user) { return user.guid == user_guid; });
    delete_user_files(user_guid);
    // Cleared first, or the game would hear of the logout and save into the deleted folder.
    user_.log_out(true);
    log_out_user();
    return true;
}

void Profiles::delete_user_files(const std::string& user_guid) const {
    if (!is_safe_id(user_guid)) return engine::log_error("not deleting user '{}': not a valid id", user_guid);
    engine::log_info("deleting user {}", user_guid);
    const std::string file = paths_.user_data_file_path(user_guid);
    if (!engine::file_exists(file) || !engine::remove_path(file)) {
        engine::log_error("user data file of user {} not found during deletion", user_guid);
    }
    const std::string folder = paths_.user_folder(user_guid);
    if (!engine::folder_exists(folder) || !engine::remove_path(folder)) {
        engine::log_error("user folder of user {} not found during deletion", user_guid);
    }
}

std::string Profiles::generate_new_local_user_id() { return std::string(local_user_prefix) + engine::new_guid(); }
std::string Profiles::generate_new_local_family_id() { return std::string(local_family_prefix) + engine::new_guid(); }

}  // namespace vexo
