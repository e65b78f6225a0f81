#include <strings.h>

#include "engine/base/files.h"
#include "engine/scene/background.h"
#include "sdk/components/nubo_info.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/replies.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/save_document.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/challenges.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

engine::Routine despite_exceptions(engine::Routine routine) {
    try {
        co_await routine;
    } catch (const std::exception& failure) {
        engine::log_line(engine::LogLevel::exception, fmt::format("in the synchronisation: {}", failure.what()));
    }
}

/// Keeps what a started routine works on for as long as the routine lasts.
template <class Owned>
engine::Routine keeping(std::shared_ptr<Owned>, engine::Routine routine) {
    co_await routine;
}

/// One run of the start-up synchronisation. A request that fails ends its own step and no more. It works with every
/// part of the hub but the front end and the settings.
class Synchronisation {
public:
    struct Parts {
        HubFields& fields;
        LoggedUser& user;
        Session& session;
        ConnectedBoard& board;
        KWS& kws;
        const Paths& paths;
        RestCalls& rest_calls;
        Profiles& profiles;
        Avatars& avatars;
        Saves& saves;
        Gallery& gallery;
        Queues& queues;
        Challenges& challenges;
    };

    explicit Synchronisation(const Parts& parts) : hub_(parts) {}

    engine::Routine run(engine::Slot<bool> success) {
        // Until this family's parent has been asked, nothing goes out on the strength of an earlier answer.
        hub_.kws.forget_permission();
        co_await identify_board();
        co_await probe();
        co_await engine::in_background(Avatars::initialize_default_avatars_list_if_needed);
        Profiles::complete_family_move();
        if (HubFields::server_reachable) co_await log_in();
        if (HubFields::server_reachable && logs_in_to_another_family()) go_offline_without_the_login();
        if (HubFields::server_reachable) {
            co_await confirm_board();
            settle_family(hub_.session.login_family_id);
            co_await ask_for_consent();
        }

        if (hub_.kws.may_send_data()) {
            co_await sync_avatars();
            co_await sync_users(success);
        } else {
            settle_family_offline();
            finish_registrations();
        }
    }

    /// After the deadline: the run goes on offline, as if the backend could not be reached. Whatever the stopped steps
    /// did is as a kill at that moment would leave it, and each step is made to survive that.
    engine::Routine give_up() {
        engine::log_warning("the synchronisation is taking too long: going on offline");
        HubFields::server_reachable = false;
        settle_family_offline();
        finish_registrations();
        co_return;
    }

    /// Decoding an avatar takes a good part of a frame, so they are loaded one by one.
    engine::Routine load_results() {
        if (AnalyticsNubo::has_permission_to_analytics()) {
            AnalyticsNubo::StartAnalytics(hub_.fields.family_id, hub_.board.board_id, hub_.fields.analytics_go);
        } else {
            AnalyticsNubo::StopAnalytics();
        }
        for (const Local_User_Data& user : hub_.profiles.get_all_users_in_this_device(hub_.fields.family_id))
            hub_.saves.remove_older_saves(user.guid);
        hub_.profiles.load_users_data();
        hub_.avatars.clear_avatars();
        for (const REST_Avatar& avatar : Avatars::load_avatars_list()) {
            co_await engine::next_frame();
            hub_.avatars.load_avatar(avatar);
        }
    }

private:
    engine::Routine identify_board() {
        co_await hub_.rest_calls.assign_board_signature_coroutine();
        hub_.board.board_id = hub_.board.dlv_info ? hub_.board.dlv_info->MAC_Address_str() : "";
        engine::log_info("board id = {}", hub_.board.board_id);
    }

    engine::Routine probe() {
        const engine::Slot<engine::WebResponse> reply;
        if (!hub_.fields.force_offline && !hub_.fields.rest_server_address.empty()) {
            co_await hub_.rest_calls.send(
                {.url = hub_.fields.httprotocol + hub_.fields.rest_server_address, .timeout_seconds = 2}, reply);
        }
        HubFields::server_reachable = !reply->failed();
    }

    engine::Routine log_in() {
        co_await hub_.rest_calls.log_in(true);
        HubFields::server_reachable = hub_.fields.connection_success;
    }

    /// The backend may have given the board to another family since. That family's session must see nothing of this
    /// one's, nor its children come into this one's folder: the two are not merged. The family kept here is the one
    /// that the folders give when the index is lost, since that is the one that the run would go on with.
    bool logs_in_to_another_family() const {
        const auto stored = hub_.profiles.stored_family();
        return stored && !Profiles::family_id_is_local(*stored) && *stored != hub_.session.login_family_id;
    }

    /// Nothing of the other family stays behind to be shown or used: not its session, nor its parent's address.
    void go_offline_without_the_login() {
        engine::log_warning("going on offline: this board belongs here to family {}, and its login names another",
                            hub_.profiles.stored_family().value_or(""));
        HubFields::server_reachable = false;
        hub_.fields.connection_success = false;
        hub_.session.session_id.clear();
        hub_.session.login_family_id.clear();
        hub_.session.parent_email.clear();
    }

    engine::Routine confirm_board() {
        const engine::Slot<bool> success{false};
        const engine::Slot<Server_Board_Status> status;
        co_await hub_.rest_calls.rest_get_board_status(hub_.session.board_signature, success, status);
        if (!*success) co_return;
        if (!status->known) {
            hub_.session.board_signature = Session::CLEAN_SIGNATURE;
        } else if (!status->confirmed) {
            co_await hub_.rest_calls.rest_confirm_board(hub_.session.board_signature, success);
        }
    }

    void settle_family(std::string family) {
        hub_.fields.family_id = std::move(family);
        hub_.profiles.check_family();
    }

    void settle_family_offline() {
        const Boards_Families_Index_List index{Profiles::load_boards_families_index_list()};
        engine::log_info("found {} families", index.boards_families.size());
        if (const int entry = Profiles::boards_families_index_list_index_of(index, hub_.board.board_id); entry >= 0) {
            hub_.fields.family_id = index.boards_families[entry].family_id;
            engine::log_info("found family {}", hub_.fields.family_id);
        } else {
            // Unless the index has lost a family that is here.
            const std::string family = Profiles::generate_new_local_family_id();
            settle_family(family);
            if (hub_.fields.family_id == family) engine::log_info("creating new family {}", family);
        }
    }

    engine::Routine ask_for_consent() {
        const engine::Slot<bool> success{false};
        const engine::Slot<bool> permission{false};
        co_await hub_.kws.init();
        co_await hub_.kws.query_permissions(success, permission);
        if (*success && *permission) {
            engine::log_info("we have KWS permission to sync");
        } else {
            HubFields::server_reachable = false;
        }
    }

    engine::Routine sync_avatars() {
        const engine::Slot<REST_Avatars_List> offered;
        const engine::Slot<Listing> slot{};
        co_await hub_.rest_calls.rest_retrieve_avatars_list(offered, slot, false);
        const Listing listing = *slot;
        if (listing == Listing::failed || listing == Listing::absent) co_return;

        std::vector<REST_Avatar> local = Avatars::load_avatars_list();
        engine::log_info("{} local avatars", local.size());
        for (const REST_Avatar& avatar : local) engine::log_info("local avatar {}", avatar.avatartoken);

        // The stored list names only images that are there, each with the digest of the one that is there.
        REST_Avatars_List kept;
        for (const REST_Avatar& avatar : offered->avatars) {
            const int index = index_of(local, avatar.avatartoken, &REST_Avatar::avatartoken);
            const auto held = index < 0 ? std::nullopt : std::optional(local[index]);
            const engine::Slot<bool> current{false};
            co_await fetch_avatar(avatar, held, current);
            if (*current || held) kept.avatars.push_back(*current ? avatar : *held);
        }
        std::erase_if(local, [&](const REST_Avatar& avatar) {
            return index_of(kept.avatars, avatar.avatartoken, &REST_Avatar::avatartoken) >= 0;
        });
        if (listing != Listing::complete) kept.avatars.insert(kept.avatars.end(), local.begin(), local.end());

        if (engine::write_file(Paths::get_avatars_list_path(), to_json(kept)) && listing == Listing::complete) {
            for (const REST_Avatar& avatar : local) delete_avatar(avatar.avatartoken);
        }
    }

    engine::Routine fetch_avatar(REST_Avatar avatar, std::optional<REST_Avatar> held, engine::Slot<bool> current) {
        const std::string path = Paths::get_avatar_path(avatar.avatartoken);
        if (held) engine::log_info("avatar {} is already updated", avatar.avatartoken);
        *current = held && strcasecmp(held->sha1.c_str(), avatar.sha1.c_str()) == 0 && engine::file_exists(path);
        if (*current) co_return;
        engine::log_info("downloading avatar {} into '{}', {} from {} it now has sha1: {}, before it was {}",
                         avatar.name, path, avatar.avatartoken, avatar.url, avatar.sha1, held ? held->sha1 : "");
        co_await hub_.rest_calls.download_file(avatar.url, path, current, is_png_or_jpeg);
        engine::log_info("{}", *current ? "success" : "failure");
    }

    static void delete_avatar(const std::string& token) {
        engine::log_info("deleting avatar {}", Paths::get_avatar_path(token));
        if (!engine::remove_path(Paths::get_avatar_path(token))) {
            engine::log_error("failed to delete olbsolete avatar: {} error: the file cannot be removed", token);
        }
    }

    engine::Routine sync_users(engine::Slot<bool> success) {
        const engine::Slot<Listing> slot{};
        hub_.fields.synced_users.clear();
        co_await hub_.rest_calls.rest_retrieve_users_list_coroutine(slot);
        const Listing listing = *slot;
        // The children of the family that this board used to belong to are in no list of its new one.
        const bool may_delete = listing == Listing::complete && hub_.fields.family_id == hub_.session.login_family_id;

        finish_registrations();
        const std::vector<Local_User_Data> locals = hub_.profiles.get_all_users_in_this_device(hub_.fields.family_id);
        const engine::Slot<std::set<std::string>> claimed;
        for (const Local_User_Data& local : locals) claimed->insert(local.guid);
        for (const Local_User_Data& local : locals) {
            if (Profiles::user_id_is_local(local.guid)) {
                co_await register_child(local, listing == Listing::complete, claimed);
            } else if (may_delete && Profiles::users_index_of(hub_.fields.synced_users, local.guid) < 0) {
                if (hub_.user.logged_user_guid() == local.guid) hub_.profiles.log_out_user();
                hub_.profiles.delete_user_files(local.guid);
            }
        }

        for (std::size_t i = 0; i < hub_.fields.synced_users.size(); ++i) {
            co_await sync_profile(i);
            co_await sync_child(hub_.fields.synced_users.at(i));
        }
        *success = listing == Listing::complete || listing == Listing::partial;
    }

    std::string registration_path(const std::string& local_guid) const {
        return hub_.profiles.registration_path(local_guid);
    }

    /// Renames every child whose backend id is known, and forgets registrations of children that are gone.
    void finish_registrations() {
        const std::string folder = hub_.paths.family_folder() + "/registrations";
        for (const std::string& path : Paths::files_of(folder)) {
            const std::string local_guid = file_stem(path);
            if (!Profiles::user_id_is_local(local_guid) || !is_safe_id(local_guid)) continue;
            const auto user = from_json<REST_User_Data>(engine::read_text(path).value_or(""));
            const bool waits = engine::folder_exists(hub_.paths.user_folder(local_guid));
            const Local_User_Data local = waits ? hub_.profiles.load_local_user_data(local_guid) : Local_User_Data{};
            if (waits && local.guid == local_guid && user && is_backend_user_id(user->playertoken)) {
                rename_child(local, *user);
            } else if (!waits) {
                if (user && engine::folder_exists(hub_.paths.user_folder(user->playertoken)))
                    engine::remove_path(hub_.paths.user_data_file_path(local_guid));
                engine::remove_path(path);
            }
        }
    }

    /// A registration that went out without an answer may have reached the backend. The child that it made has this
    /// name and no profile here, and none of what a tablet gives a child that it knows of: no avatar (sent as soon as
    /// the answer comes) and no save. Only a child who alone is all that is taken, since another tablet's child of the
    /// same name must not become this one. While the backend cannot say whether that child has a save, `decided` is
    /// false and `found` the child that it may be.
    engine::Routine find_lost_registration(std::string name, std::set<std::string> claimed,
                                           engine::Slot<std::optional<REST_User_Data>> found,
                                           engine::Slot<bool> decided) {
        *decided = true;
        std::optional<REST_User_Data> made;
        for (const REST_User_Data& user : hub_.fields.synced_users) {
            if (user.nickname != name || !user.avatartoken.empty() || claimed.contains(user.playertoken)) continue;
            if (made) co_return;
            made = user;
        }
        if (!made) co_return;
        const engine::Slot<std::optional<REST_Save_Date>> save;
        co_await hub_.rest_calls.rest_retrieve_save_game_date(made->playertoken, save);
        *decided = save->has_value();
        if (!*decided || (*save)->savetime.empty()) *found = std::move(made);
    }

    engine::Routine register_child(Local_User_Data local, bool listed_all,
                                   engine::Slot<std::set<std::string>> claimed) {
        const std::string journal = hub_.profiles.registration_path(local.guid);
        const engine::Slot<REST_User_Data> slot{{.nickname = local.name}};
        REST_User_Data& user = *slot;
        if (engine::file_exists(journal)) {
            // Without the whole list, the child may be on the backend already.
            if (!listed_all) co_return;
            const engine::Slot<std::optional<REST_User_Data>> made;
            const engine::Slot<bool> decided{false};
            co_await find_lost_registration(local.name, *claimed, made, decided);
            if (!*decided) {
                // Taken in as a child of his own, he could never be this one.
                engine::log_info("user {} waits for a run in which the backend can say whether {} is this one",
                                 local.guid, (*made)->playertoken);
                std::erase_if(hub_.fields.synced_users,
                              [&](const REST_User_Data& other) { return other.playertoken == (*made)->playertoken; });
                co_return;
            }
            if (*made) {
                engine::log_info("user {} was registered by an earlier run as {}", local.guid, (*made)->playertoken);
                user = **made;
            } else {
                engine::log_info("user {} is registered again: no child of that name on the backend is surely this one",
                                 local.guid);
            }
        }
        const bool known = !user.playertoken.empty();
        if (!known) {
            if (!engine::write_file(journal, to_json(user))) co_return;
            co_await hub_.rest_calls.rest_register_user(slot);
            if (user.playertoken.empty()) co_return;
        }
        claimed->insert(user.playertoken);
        // Should this fail, the next run still finds the child as the one who has nothing yet.
        if (!engine::write_file(journal, to_json(user))) engine::log_error("cannot note the id of user {}", local.guid);
        if (!rename_child(local, user) || known) co_return;
        const Local_User_Data renamed = hub_.profiles.load_local_user_data(user.playertoken);
        take_choices(renamed, user);
        co_await send_choices(renamed);
        hub_.fields.synced_users.push_back(user);
    }

    bool rename_child(const Local_User_Data& local, const REST_User_Data& user) {
        return hub_.profiles.rename_registered_user(local, user);
    }

    static void take_choices(const Local_User_Data& local, REST_User_Data& user) {
        user.avatartoken = local.avatar_guid;
        user.isLeftHanded = local.left_handed;
    }

    /// Tells the backend the avatar and hand that the child chose before it knew the child.
    engine::Routine send_choices(Local_User_Data local) {
        co_await hub_.rest_calls.rest_user_handedness(local.guid, local.left_handed);
        co_await hub_.rest_calls.rest_user_change_avatar(local.guid, local.avatar_guid);
    }

    engine::Routine sync_profile(std::size_t index) {
        REST_User_Data user = hub_.fields.synced_users.at(index);
        const Local_User_Data local = hub_.profiles.load_local_user_data(user.playertoken);
        // The backend has no avatar only when the calls after the registration did not get through.
        if (user.avatartoken.empty() && !local.avatar_guid.empty()) {
            take_choices(local, user);
            co_await send_choices(local);
        }
        if (user.nickname.empty()) user.nickname = local.name;
        hub_.fields.synced_users.at(index) = user;
        engine::make_folder(hub_.paths.user_folder(user.playertoken));
        hub_.profiles.update_user(user.playertoken, user.avatartoken, user.nickname, user.password, user.isLeftHanded,
                                  false);
    }

    engine::Routine sync_child(REST_User_Data user) {
        const std::string& guid = user.playertoken;
        engine::log_info("sync save-game of {} {}", user.nickname, guid);
        co_await sync_save(user);
        engine::log_info("sync gallery of {} {}", user.nickname, guid);
        if (hub_.fields.sync_gallery_elements_enabled) co_await sync_gallery(guid);
        co_await hub_.challenges.sync_challenges_coroutine(guid);
        co_await hub_.challenges.sync_challenges_reactions_coroutine(guid);
        engine::log_info("sync play sessions of {} {}", user.nickname, guid);
        co_await hub_.queues.drain(&Queues::play_sessions_sender_, guid);
        engine::log_info("sync skills of {} {}", user.nickname, guid);
        co_await hub_.queues.drain(&Queues::skills_events_sender_, guid);
    }

    engine::Routine sync_save(REST_User_Data user) {
        engine::log_info("rest_retrieve_save_game_date {}", user.playertoken);
        const engine::Slot<std::optional<REST_Save_Date>> slot;
        co_await hub_.rest_calls.rest_retrieve_save_game_date(user.playertoken, slot);
        // Not knowing is not the same as there being none: the server's save may be the newer one.
        if (!*slot) co_return;
        const REST_Save_Date& remote = **slot;

        const std::string local_date = hub_.saves.get_current_save_date(user.playertoken);
        engine::log_info("current_save_date = {}", local_date);
        engine::log_info("save_date[0].savetime = {}", remote.savetime);
        if (local_date < remote.savetime) {
            co_await download_save(user.playertoken, remote);
        } else if (!local_date.empty()) {
            co_await upload_save(user);
        }
    }

    engine::Routine download_save(std::string guid, REST_Save_Date remote) {
        const engine::Slot<std::string> date_slot, text;
        const engine::Slot<REST_Save_Game> record_slot;
        co_await hub_.rest_calls.rest_retrieve_save_game(guid, remote.savegametoken, date_slot, text, record_slot);
        const std::string& date = *date_slot;
        const REST_Save_Game& record = *record_slot;
        if (!date.empty() && !is_save_document(hub_.saves.decode_save(record).value_or(""))) {
            engine::log_error("refusing the save of user {} with date {} on the server: it is not a save game", guid,
                              date);
        } else if (hub_.saves.get_current_save_date(guid) < date &&
                   hub_.saves.store_decoded_save(guid, record, !date.empty(), false)) {
            engine::log_info("storing save game");
        } else {
            engine::log_error("failed to download save game with date {} token {}", remote.savetime,
                              remote.savegametoken);
        }
    }

    engine::Routine upload_save(REST_User_Data user) {
        REST_Save_Game record;
        if (!hub_.saves.read_save_game(user.playertoken, record)) {
            engine::log_error("failed to read save game of player {} {}", user.playertoken, user.nickname);
            co_return;
        }
        engine::log_info("rest_upload_save_game {} {}", user.playertoken, record.savetime);
        const engine::Slot<bool> success{false};
        co_await hub_.rest_calls.rest_upload_save_game(user.playertoken, record, success);
        engine::log_info("{}", *success ? "uploaded save game" : "save game upload failed");
    }

    engine::Routine sync_gallery(std::string guid) {
        co_await hub_.queues.drain(&Queues::gallery_deletion_sender_, guid);

        // Listed before the request: what is uploaded during it is not in the reply, and must not look deleted.
        std::vector<Local_Gallery_Element> synced, unsynced;
        hub_.gallery.get_local_gallery_elements(guid, synced, unsynced);
        const engine::Slot<std::vector<REST_Gallery_Element>> remote_slot;
        const engine::Slot<Listing> listing_slot{};
        co_await hub_.rest_calls.rest_get_gallery_elements(guid, remote_slot, listing_slot);
        const std::vector<REST_Gallery_Element>& remote = *remote_slot;
        const Listing listing = *listing_slot;

        for (const Local_Gallery_Element& element : synced) {
            if (listing != Listing::complete || index_of(remote, element.name, &REST_Gallery_Element::label) >= 0)
                continue;
            engine::log_info("deleting gallery element {}", element.name);
            hub_.gallery.silently_delete_element_from_gallery(guid, element.name);
        }
        const std::set<std::string> deleted = deletions_queued(guid);
        for (const REST_Gallery_Element& element : remote) {
            // A picture that is not uploaded yet has no other copy, even if the server has one of that name; and one
            // that the child deleted stays deleted while the server has not heard of it.
            if (index_of(unsynced, element.label, &Local_Gallery_Element::name) >= 0 ||
                deleted.contains(element.label) || has_both_files(guid, element.label))
                continue;
            engine::log_info("downloading gallery element '{}'", element.path01);
            co_await hub_.rest_calls.download_gallery_element(guid, element);
        }

        co_await hub_.queues.drain(&Queues::gallery_elements_sender_, guid);
    }

    std::set<std::string> deletions_queued(const std::string& guid) const {
        std::set<std::string> names;
        for (const std::string& path : Paths::files_of(hub_.paths.gallery_deletion_folder(guid))) {
            const auto deletion = from_json<REST_Gallery_Element_Deletion>(engine::read_text(path).value_or(""));
            if (deletion) names.insert(deletion->name);
        }
        return names;
    }

    bool has_both_files(const std::string& guid, const std::string& name) const {
        return engine::file_exists(hub_.paths.get_ar_texture_path_of_user(guid, name)) &&
               engine::file_exists(hub_.paths.get_gif_path_of_user(guid, name));
    }

    Parts hub_;
};

}  // namespace

/// However slowly the backend answers, the child reaches the profiles by the deadline: a reply that drips a byte at a
/// time never stalls.
engine::Routine Nubo::sync_coroutine(OnResult on_sync_complete) {
    co_await engine::next_frame();
    double left = fields_.sync_deadline_seconds, last = engine::Clock::real_now();
    const auto synchronisation = std::make_shared<Synchronisation>(
        Synchronisation::Parts{fields_, user_, session_, board_, kws_, paths_, rest_calls_, profiles_, avatars_, saves_,
                               gallery_, queues_, challenges_});
    const engine::Slot<bool> success{false};
    const engine::RoutineHandle run =
        start_routine(keeping(synchronisation, despite_exceptions(synchronisation->run(success))));
    co_await engine::until([&] {
        // The time that a parent takes to read what they agree to is theirs, not the backend's.
        const double now = engine::Clock::real_now();
        const double passed = now - std::exchange(last, now);
        if (!kws_.asks_the_parent()) left -= passed;
        return !run.running() || left <= 0;
    });
    if (run.running()) {
        run.stop();
        *success = false;
        co_await despite_exceptions(synchronisation->give_up());
    }
    co_await despite_exceptions(synchronisation->load_results());
    if (on_sync_complete) on_sync_complete(*success);
}

}  // namespace vexo
