#pragma once

#include <map>
#include <string>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "vexo/hub/store/local_records.h"

namespace vexo {

/// Who is logged in. `Profiles` logs children in and out; the other parts read who it is, and the few that change the
/// child's profile (the hand, the avatar, the backend's id) change it here too.
class LoggedUser {
public:
    engine::Event<> on_user_changed;
    engine::Event<> on_user_pre_log_out;  ///< The user is still logged in.

    /// The newest hub's; empty when there is none.
    static engine::Ref<LoggedUser> instance();

    static bool UserLoggedIn() { return user_logged_in; }
    Local_User_Data LoggedUserData() const { return logged_user; }
    const Local_User_Data& record() const { return logged_user; }
    const std::string& logged_user_guid() const { return logged_user.guid; }
    const std::string& logged_user_name() const { return logged_user.name; }
    const std::string& logged_user_pin() const { return logged_user.pin; }
    const std::string& logged_user_avatar_guid() const { return logged_user.avatar_guid; }

    /// The id that the child has now: a sync gives a child made on this device the backend's id. The same id for any
    /// other, and for a child renamed by an earlier run.
    const std::string& current_user_guid(const std::string& user_guid) const;

    void log_in(const Local_User_Data& user) {
        logged_user = user;
        user_logged_in = true;
    }
    /// `keep_record` leaves the profile to be read, as a log-out that waits for its listeners does.
    void log_out(bool keep_record = false) {
        if (!keep_record) logged_user = {};
        user_logged_in = false;
    }
    void set_left_handed(bool left_handed) { logged_user.left_handed = left_handed; }
    void set_avatar_guid(const std::string& avatar_guid) { logged_user.avatar_guid = avatar_guid; }
    /// The child made on this device has the backend's id from now on; the logged-in one takes its new record.
    void rename(const std::string& local_guid, const Local_User_Data& renamed) {
        renamed_users_[local_guid] = renamed.guid;
        if (logged_user.guid == local_guid) logged_user = renamed;
    }
    /// Back to nobody, as a new world starts.
    static void reset() { user_logged_in = false; }

private:
    static inline bool user_logged_in = false;
    Local_User_Data logged_user;
    std::map<std::string, std::string> renamed_users_;  ///< By their local ids, the children that this run renamed.
};

}  // namespace vexo
