#include "engine/base/files.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/sync/challenges.h"

namespace vexo {

// A registration is noted in the family's folder before it is sent, and again with the backend's id as soon as the
// reply comes. Whenever the app is killed, the next run knows whether the backend may have the child already, and what
// is left of the renaming.

std::string Profiles::registration_path(const std::string& local_guid) const {
    return paths_.family_folder() + "/registrations/" + local_guid + ".json";
}

engine::Routine Profiles::send_registration(std::string local_guid, engine::Slot<REST_User_Data> user) {
    const std::string journal = registration_path(local_guid);
    if (!engine::write_file(journal, to_json(*user))) {
        *user = {};
        co_return;
    }
    co_await rest_calls_.rest_register_user(user);
    if (user->playertoken.empty()) co_return;
    // Should this fail, the next run still finds the child by its name.
    if (!engine::write_file(journal, to_json(*user))) engine::log_error("cannot note the id of user {}", local_guid);
}

bool Profiles::rename_registered_user(const Local_User_Data& local, const REST_User_Data& user) {
    // The folder is what makes a profile count, so whenever this is cut short, one of the two is whole.
    const Local_User_Data renamed{user.playertoken, user.nickname.empty() ? local.name : user.nickname, user.password,
                                  local.avatar_guid, local.left_handed};
    if (!store_local_user_data(renamed) ||
        !engine::move_path(paths_.user_folder(local.guid), paths_.user_folder(renamed.guid)))
        return false;
    engine::remove_path(paths_.user_data_file_path(local.guid));
    engine::remove_path(registration_path(local.guid));
    if (const int index = local_users_data_index_of(fields_._users, local.guid); index >= 0)
        fields_._users[index] = renamed;
    const bool logged_in = user_.logged_user_guid() == local.guid;
    user_.rename(local.guid, renamed);
    if (logged_in) {
        challenges_.start_periodic_sync();
    }
    return true;
}

}  // namespace vexo
