#include "engine/base/files.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/backend/replies.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"

namespace vexo {

using engine::WebResponse;

engine::Routine RestCalls::rest_retrieve_users_list_coroutine(engine::Slot<Listing> listing) {
    *listing = Listing::failed;
    if (!kws_.may_send_data()) co_return;
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_retrieve_users_list_coroutine", setup_www_rest_query("/players/board", "GET"),
                               reply);
    *listing = list_in(*reply, "users", fields_.synced_users);
    for (const REST_User_Data& user : fields_.synced_users) engine::mask_in_log(user.password);
    if (*listing == Listing::failed) co_return;
    engine::log_info("found {} users", fields_.synced_users.size());
    for (const REST_User_Data& user : fields_.synced_users) engine::log_info("{}", user.ToString());
}

engine::Routine RestCalls::rest_register_user(engine::Slot<REST_User_Data> user_data) {
    const REST_User_Registration request{std::exchange(*user_data, {}).nickname};
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_register_user", setup_www_rest_query("/players", "POST", to_json(request)), reply);
    const auto user = record_in<REST_User_Data>(*reply);
    if (!user) co_return;
    engine::mask_in_log(user->password);
    // An id that is taken would put this child's files over another's.
    if (!is_backend_user_id(user->playertoken) || engine::folder_exists(paths_.user_folder(user->playertoken))) {
        engine::log_error("the registration failed: its reply holds no id that can be used");
        co_return;
    }
    *user_data = *user;
    if (user_data->nickname.empty()) user_data->nickname = request.nickname;
}

engine::Routine RestCalls::rest_retrieve_avatars_list(engine::Slot<REST_Avatars_List> avatars_list,
                                                      engine::Slot<Listing> listing, bool save_json) {
    if (!kws_.may_send_data()) co_return;
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_retrieve_avatars_list", setup_www_rest_query("/players/avatars/list", "GET"),
                               reply);
    std::vector<REST_Avatar> avatars;
    *listing = list_in(*reply, "avatars", avatars);
    if (*listing == Listing::failed) co_return;

    avatars_list->avatars = std::move(avatars);
    if (save_json && !engine::write_file(Paths::get_avatars_list_path(), reply->body)) *listing = Listing::failed;
    engine::log_info("found {} avatars", avatars_list->avatars.size());
    for (const REST_Avatar& avatar : avatars_list->avatars) engine::log_info("{}", avatar.ToString());
}

engine::Routine RestCalls::rest_user_change_avatar(std::string user_guid, std::string avatar_guid) {
    const std::string body = to_json(REST_User_Avatar{user_guid, avatar_guid});
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_user_change_avatar", setup_www_rest_query("/players/avatar", "PUT", body), reply);
}

engine::Routine RestCalls::rest_user_handedness(std::string user_guid, bool left_handed) {
    const std::string body = to_json(REST_User_Handedness{user_guid, left_handed});
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_user_handedness", setup_www_rest_query("/players/handedness", "PUT", body), reply);
}

}  // namespace vexo
