#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/routine.h"
#include "vexo/hub/store/local_records.h"

namespace vexo {

class Challenges;
class ConnectedBoard;
class KWS;
class LoggedUser;
class Paths;
class PlayerSettings;
class RestCalls;
struct HubFields;
struct REST_User_Data;

/// The profiles of the family's children on this device, one file each under the family's folder, with the index that
/// tells each board's family, and who is logged in. Ids made on the device stand until the backend gives its own.
class Profiles {
public:
    using Routine = engine::Routine;

    static constexpr std::string_view local_family_prefix = "LOCAL_FAMILY_";
    static constexpr std::string_view local_user_prefix = "LOCAL_USER_";

    Profiles(HubFields& fields, LoggedUser& user, PlayerSettings& settings, const ConnectedBoard& board,
             const Paths& paths, RestCalls& rest_calls, Challenges& challenges, const KWS& kws)
        : fields_(fields),
          user_(user),
          settings_(settings),
          board_(board),
          paths_(paths),
          rest_calls_(rest_calls),
          challenges_(challenges),
          kws_(kws) {}
    /// The newest hub's. Throws when there is none.
    static Profiles& instance();

    /// Logs in one of `_users`. Throws for any other guid.
    void load_user(std::string user_guid);
    /// False when nobody was logged in.
    bool log_out_user();

    /// Registers a child: with the backend if it can be reached, and otherwise under a local id until it can.
    Routine create_user(std::string name, std::string avatartoken,
                        std::function<void(Local_User_Data)> on_registration_completed);
    /// On this device only.
    void create_user(const std::string& user_guid, const std::string& avatar_guid, const std::string& name,
                     const std::string& pin, bool left_handed);
    Local_User_Data update_user(const std::string& user_guid, const std::string& avatar_guid, const std::string& name,
                                const std::string& pin, bool left_handed, bool is_new);
    bool store_local_user_data(const Local_User_Data& data) const;
    /// The logged-in child's, as it stands.
    void store_logged_user();
    /// Of every family folder, whether the index names it or not: before any reply can repeat one, a child's pin is a
    /// secret from the moment the app starts.
    static void mask_every_stored_pin();

    // A registration is noted in the family's folder before it is sent, and again with the backend's id as soon as
    // the reply comes: sync/registrations.cpp

    std::string registration_path(const std::string& local_guid) const;
    /// Notes the registration, sends it, and notes the backend's id. The slot gives the backend's profile, or none.
    Routine send_registration(std::string local_guid, engine::Slot<REST_User_Data> user);
    /// Gives the child made here the backend's id. False when it keeps its own.
    bool rename_registered_user(const Local_User_Data& local, const REST_User_Data& user);
    /// The empty record when the file cannot be read.
    Local_User_Data load_local_user_data(const std::string& user_guid) const;
    std::vector<Local_User_Data> get_all_users_in_this_device(const std::string& family) const;
    void load_users_data();
    static int users_index_of(const std::vector<REST_User_Data>& users, const std::string& user_guid);
    static int local_users_data_index_of(const std::vector<Local_User_Data>& users, const std::string& user_guid);

    /// Only in a family that the backend does not know.
    bool can_delete_user() const;
    /// The logged-in one.
    bool locally_delete_user();
    bool locally_delete_user(std::string user_guid);
    void delete_user_files(const std::string& user_guid) const;

    static std::string generate_new_local_user_id();
    static std::string generate_new_local_family_id();
    static bool user_id_is_local(std::string_view id);
    static bool family_id_is_local(std::string_view id);

    // The board's family: store/families.cpp

    static std::vector<Board_Family> load_boards_families_index_list();
    static int boards_families_index_list_index_of(const Boards_Families_Index_List& list, const std::string& board);
    void add_family_id(Boards_Families_Index_List& list, const std::string& new_family_id) const;
    /// Squares the hub's `family_id` with the index. A family made offline moves into the backend's; any other stored
    /// one wins.
    void check_family();
    /// The family that this device keeps for the board: the index's, or, with an index that names none, the one that
    /// `check_family` recovers from the folders.
    std::optional<std::string> stored_family() const;

    /// Finishes a move of the board's family that a run before this one began.
    static void complete_family_move();

private:
    HubFields& fields_;
    LoggedUser& user_;
    PlayerSettings& settings_;
    const ConnectedBoard& board_;
    const Paths& paths_;
    RestCalls& rest_calls_;
    Challenges& challenges_;
    const KWS& kws_;
};

}  // namespace vexo
