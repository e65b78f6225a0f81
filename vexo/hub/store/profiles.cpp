#include <algorithm>

#include "engine/base/files.h"
#include "engine/base/guid.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/sync/challenges.h"

namespace vexo {

void Nubo::load_user(std::string user_guid) {
    if (local_users_data_index_of(_users, user_guid) < 0) throw std::invalid_argument("there is no user " + user_guid);
    log_out_user();
    logged_user = _users.at(local_users_data_index_of(_users, user_guid));
    user_logged_in = true;
    engine::make_folder(paths().user_folder());
    challenges().start_periodic_sync();
    on_user_changed();
    AnalyticsNubo::onLogin(user_guid, board_id);
}

bool Nubo::log_out_user() {
    const bool was_logged_in = user_logged_in && logged_user != Local_User_Data{};
    if (was_logged_in) on_user_pre_log_out();
    logged_user = {};
    user_logged_in = false;
    AnalyticsNubo::onLogout();
    return was_logged_in;
}

engine::Routine Nubo::create_user(std::string name, std::string avatartoken,
                                  std::function<void(Local_User_Data)> on_registration_completed) {
    const engine::Slot<REST_User_Data> slot{{.nickname = name}};
    if (may_send_data()) co_await rest_calls().rest_register_user(slot);
    REST_User_Data& user = *slot;
    if (user.playertoken.empty()) {
        user = {.playertoken = generate_new_local_user_id(), .nickname = name};
    } else {
        co_await rest_calls().rest_user_change_avatar(user.playertoken, avatartoken);
    }

    create_user(user.playertoken, avatartoken, user.nickname, user.password, user.isLeftHanded);
    sfx_on = music_on = true;
    if (on_registration_completed)
        on_registration_completed({user.playertoken, user.nickname, "", avatartoken, user.isLeftHanded});
}

void Nubo::create_user(const std::string& user_guid, const std::string& avatar_guid, const std::string& name,
                       const std::string& pin, bool left_handed) {
    if (!is_safe_id(user_guid)) throw std::invalid_argument("not a valid user id");
    engine::make_folder(paths().user_folder(user_guid));
    _users.push_back(update_user(user_guid, avatar_guid, name, pin, left_handed, true));
}

Local_User_Data Nubo::update_user(const std::string& user_guid, const std::string& avatar_guid, const std::string& name,
                                  const std::string& pin, bool left_handed, bool is_new) {
    const Local_User_Data data{user_guid, name, pin, avatar_guid, left_handed};
    store_local_user_data(data);
    if (const int index = local_users_data_index_of(_users, user_guid); !is_new && index >= 0) _users[index] = data;
    return data;
}

void Nubo::store_logged_user() {
    update_user(logged_user.guid, logged_user.avatar_guid, logged_user.name, logged_user.pin, logged_user.left_handed,
                false);
}

bool Nubo::store_local_user_data(const Local_User_Data& data) const {
    engine::mask_in_log(data.pin);
    return paths().write_user_file(data.guid, paths().user_data_file_path(data.guid), to_json(data));
}

Local_User_Data Nubo::load_local_user_data(const std::string& user_guid) const {
    const std::string path = paths().user_data_file_path(user_guid);
    engine::log_info("load_local_user_data( {} ) :  file_path {}", user_guid, path);
    Local_User_Data user = from_json<Local_User_Data>(engine::read_text(path).value_or("")).value_or(Local_User_Data{});
    engine::mask_in_log(user.pin);
    return user;
}

std::vector<Local_User_Data> Nubo::get_all_users_in_this_device(const std::string& family) const {
    const std::string folder = paths().family_users_folder(family);
    const Texts guids = engine::list_folders(folder);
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

void Nubo::load_users_data() { _users = get_all_users_in_this_device(family_id); }

int Nubo::users_index_of(const std::vector<REST_User_Data>& users, const std::string& user_guid) {
    return index_of(users, user_guid, &REST_User_Data::playertoken);
}

int Nubo::local_users_data_index_of(const std::vector<Local_User_Data>& users, const std::string& user_guid) {
    return index_of(users, user_guid, &Local_User_Data::guid);
}

bool Nubo::locally_delete_user(std::string user_guid) {
    if (!can_delete_user()) return false;
    std::erase_if(_users, [&](const Local_User_Data& user) { return user.guid == user_guid; });
    delete_user_files(user_guid);
    // Cleared first, or the game would hear of the logout and save into the deleted folder.
    user_logged_in = false;
    log_out_user();
    return true;
}

void Nubo::delete_user_files(const std::string& user_guid) const {
    if (!is_safe_id(user_guid)) return engine::log_error("not deleting user '{}': not a valid id", user_guid);
    engine::log_info("deleting user {}", user_guid);
    const std::string file = paths().user_data_file_path(user_guid);
    if (!engine::file_exists(file) || !engine::remove_path(file)) {
        engine::log_error("user data file of user {} not found during deletion", user_guid);
    }
    const std::string folder = paths().user_folder(user_guid);
    if (!engine::folder_exists(folder) || !engine::remove_path(folder)) {
        engine::log_error("user folder of user {} not found during deletion", user_guid);
    }
}

std::string Nubo::generate_new_local_user_id() { return std::string(local_user_prefix) + engine::new_guid(); }
std::string Nubo::generate_new_local_family_id() { return std::string(local_family_prefix) + engine::new_guid(); }

}  // namespace vexo
