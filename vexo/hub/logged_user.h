#pragma once

#include <map>
#include <string>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "vexo/hub/store/local_records.h"

namespace vexo {

/// Who is logged in, as `Nubo` shows it; logging in and out is the work of `Profiles`.
class LoggedUser {
public:
    engine::Event<> on_user_changed;
    engine::Event<> on_user_pre_log_out;  ///< The user is still logged in.

    /// The newest hub's; empty when there is none.
    static engine::Ref<LoggedUser> instance();

    static bool UserLoggedIn() { return user_logged_in; }
    Local_User_Data LoggedUserData() const { return logged_user; }
    const std::string& logged_user_guid() const { return logged_user.guid; }
    const std::string& logged_user_name() const { return logged_user.name; }
    const std::string& logged_user_pin() const { return logged_user.pin; }
    const std::string& logged_user_avatar_guid() const { return logged_user.avatar_guid; }

    /// The id that the child has now: a sync gives a child made on this device the backend's id. The same id for any
    /// other, and for a child renamed by an earlier run.
    const std::string& current_user_guid(const std::string& user_guid) const;

protected:
    static inline bool user_logged_in = false;
    Local_User_Data logged_user;
    std::map<std::string, std::string> renamed_users_;  ///< By their local ids, the children that this run renamed.
};

}  // namespace vexo
