/*
 * Damages the app's data folder between runs and checks that the next start finds the family, its
 * saves and its queued requests again without mixing two families. `put` replaces one stored file
 * by something else, and `start_and_sync` then begins a new run over what is left. The larger
 * fixture also varies what the backend knows, and keeps copies of both the tablet's and the
 * server's folders so that each case begins from the same state. Many checks count log lines,
 * which add up over a whole test, so loops compare against a count taken beforehand.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/vexo/hub/hub_test.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/challenges.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const std::string morning = "2024-01-02_08-00-00-00", evening = "2024-01-02_20-00-00-00";

/// A tablet whose family was made offline, with one child who has a save.
class DataFolder : public HubTest {
protected:
    // The start is offline, so the family gets a local id that the backend does not know. Tests
    // that go online later also exercise its move to the backend.
    DataFolder() {
        start_and_sync(offline);
        register_child("Mia");
        hub().saves().store_save_game("Mia's", 0, false);
    }

    std::string index_path() const { return Paths::boards_families_index_file_path(); }
};

/// What can stand in a stored file's place, made the way that a damaged folder has it.
enum class Intruder { missing, empty, not_json, folder, fifo, zeros, huge };

void put(const std::string& path, Intruder intruder) {
    // Whatever stood here goes first: `mkfifo`, `symlink` and the making of a folder need a free
    // path, and writing through an earlier link or fifo would miss the file.
    engine::remove_path(path);
    switch (intruder) {
    case Intruder::missing: break;
    case Intruder::empty: put_file(path, ""); break;
    case Intruder::not_json: put_file(path, "{\"boards_families\": [{\"board_id\": \"cut"); break;
    case Intruder::folder: ASSERT_TRUE(engine::make_folder(path)); break;
    // Opening a fifo for reading blocks until somebody opens it for writing, which nobody does
    // here. A plain read would hang the start.
    case Intruder::fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    // A read to the end would never finish, as this device has no end.
    case Intruder::zeros: ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); break;
    case Intruder::huge:
        put_file(path, "");
        // The empty file is stretched to 4 GiB, usually without taking that space on the disk. The
        // shift is done in `off_t`, since a 32-bit integer could not hold the result.
        ASSERT_EQ(truncate(path.c_str(), off_t{1} << 32), 0);
        break;
    }
}

TEST_F(DataFolder, AFamilyWhoseIndexIsLostIsFoundInItsFolder) {
    const std::string family = hub().fields().family_id;
    using enum Intruder;
    // Each start has to repair the index well enough for the next turn to begin from a sound
    // folder, so the cases build on one another.
    for (const Intruder intruder : {missing, empty, not_json, folder, fifo, zeros, huge}) {
        SCOPED_TRACE(static_cast<int>(intruder));
        put(index_path(), intruder);
        start_and_sync(offline);
        EXPECT_EQ(hub().fields().family_id, family);
        EXPECT_EQ(save_of("Mia"), "Mia's");
    }
    // One recovery for each of the seven intruders.
    EXPECT_EQ(support::logged("recovering family " + family), 7);

    // Online too, where the family made offline then moves into the backend's.
    put(index_path(), missing);
    server->command("consent grant");
    EXPECT_TRUE(start_and_sync(online));
    EXPECT_FALSE(Profiles::family_id_is_local(hub().fields().family_id));
    // The child is looked up again rather than by an id kept from before, since the move to the
    // backend's family can change it.
    EXPECT_EQ(on_server("Mia").save.savetime, hub().saves().get_current_save_date(child("Mia").guid));
    EXPECT_FALSE(engine::folder_exists(Paths::family_folder(family)));
}

TEST_F(DataFolder, OneOfSeveralFamiliesIsNotGuessed) {
    // A second family with a user of its own. Without the index nothing tells which of the two
    // belongs to the board, so neither may be opened.
    engine::make_folder(Paths::family_users_folder("LOCAL_FAMILY_other") + "/LOCAL_USER_leo");
    put(index_path(), Intruder::missing);
    start_and_sync(offline);
    EXPECT_THAT(hub().fields()._users, IsEmpty());
}

/// A tablet whose board the backend may have given to another family, and whose index may be lost on top of it.
class LostIndexAndAnotherLogin : public HubTest {
protected:
    enum class Folders { backend, made_offline, none, backend_and_stray };
    enum class Login { same, other, fresh };
    enum class Index { present, missing, damaged, folder };

    std::string live() const { return server_folder.path() + "/live"; }
    std::string kept() const { return server_folder.path() + "/kept"; }
    void serve() {
        // The old server is gone before the new one opens the same folder, so the two never work
        // on it at once. Failures and commands given to the old one do not carry over, hence the
        // new consent.
        server.reset();
        server.emplace(live());
        server->command("consent grant");
    }
    void serve_afresh() {
        server.reset();
        // Without its folder the server starts with no families, boards or players.
        engine::remove_path(live());
        serve();
    }

    /// Mia registered and Leo not yet, in a family that the backend knows; or Leo alone in one made offline.
    void make(Folders folders) {
        start_and_sync(folders == Folders::backend || folders == Folders::backend_and_stray ? online : offline);
        // The start alone has been made, with no child registered. `family` stays empty here and
        // for `made_offline`, and the test reads that as "the backend has no family of this
        // tablet".
        if (folders == Folders::none) return;
        if (folders != Folders::made_offline) {
            register_child("Mia");
            hub().saves().store_save_game(save_document("Mia's"), 0, false);
            family = hub().fields().family_id;
            // Offline from here on, so that Leo is still waiting to be sent when the tablet next
            // goes online.
            start_and_sync(offline);
        }
        register_child("Leo");
        if (folders == Folders::backend_and_stray) {
            // A family folder that neither the index nor the backend knows, which leaves two
            // candidates once the index is lost.
            ASSERT_TRUE(engine::make_folder(Paths::family_users_folder("LOCAL_FAMILY_stray") + "/LOCAL_USER_ada"));
        }
    }

    void make(Login login) {
        if (login == Login::other) {
            // The neighbour's run has its own data folder and board but talks to the same server,
            // so Zed's family is one that the backend knows and this tablet does not.
            start_and_sync(online, "neighbour's tablet", "Neighbour's board");
            register_child("Zed");
            server->command("move-boards Zed");
        } else if (login == Login::fresh) {
            // The backend has forgotten the board, and makes it a family of its own at the next login.
            serve_afresh();
        }
        // Ends the run before `keep` copies the folders, so that nothing is still being written to
        // them.
        world.reset();
    }

    void damage(Index index) {
        const std::string path = folder_of("tablet") + "/boards_families_index.json";
        // For `missing` this is all that happens; the other two put something in the empty place.
        if (index != Index::present) engine::remove_path(path);
        if (index == Index::damaged) put_file(path, R"({"boards_families": [{"board_id": "cu)");
        if (index == Index::folder) ASSERT_TRUE(engine::make_folder(path));
    }

    void keep() {
        // Stopped first, so that the copy is of a database at rest.
        server.reset();
        Paths::DirectoryCopy(folder_of("tablet"), kept() + "/tablet", true);
        Paths::DirectoryCopy(live(), kept() + "/server", true);
    }
    void restore() {
        world.reset();
        server.reset();
        // Copying alone would leave behind files that the previous case added, so both folders are
        // emptied before the kept state returns.
        engine::remove_path(folder_of("tablet"));
        engine::remove_path(live());
        Paths::DirectoryCopy(kept() + "/tablet", folder_of("tablet"), true);
        Paths::DirectoryCopy(kept() + "/server", live(), true);
        serve();
    }

    /// All that the run changed on the server is about a child whom this tablet keeps in the folder of the child's own
    /// family, and every child in a family's folder here is one of that family's.
    void expect_nothing_crossed(const sim::Database& before) const {
        const sim::Database after = server->database();
        for (const sim::Database::Player& player : after.players) {
            // Players are matched by token. One without a match in `before` is new and counts as
            // changed, which covers a child registered during the run.
            const auto was = std::ranges::find(before.players, player.playertoken, &sim::Database::Player::playertoken);
            const bool changed = was == before.players.end() || was->save.savetime != player.save.savetime ||
                                 was->play_sessions != player.play_sessions || was->avatartoken != player.avatartoken;
            if (!changed) continue;
            // The folder is sought under the player's family as the server now has it. A save of
            // Mia's sent into Zed's family, say, would fail, because this tablet has no such
            // folder.
            EXPECT_TRUE(
                engine::folder_exists(Paths::family_users_folder(player.familytoken) + "/" + player.playertoken))
                << player.nickname << " of family " << player.familytoken << " changed for a tablet without her";
        }
        for (const std::string& folder : engine::list_folders(engine::data_folder())) {
            for (const std::string& guid : engine::list_folders(Paths::family_users_folder(folder))) {
                const auto player = std::ranges::find(after.players, guid, &sim::Database::Player::playertoken);
                // Users that the backend does not know, such as `LOCAL_USER_ada`, belong to none
                // of its families and have nothing to be compared with.
                if (player == after.players.end()) continue;
                EXPECT_EQ(player->familytoken, folder) << player->nickname << " is in another family's folder";
            }
        }
    }

    std::string family;  ///< The backend's family of the tablet, when it has one.
};

TEST_F(LostIndexAndAnotherLogin, NothingOfOneFamilyGoesToAnothersSessionOrFolder) {
    using enum Folders;
    using enum Login;
    using enum Index;
    for (const Folders folders : {backend, made_offline, none, backend_and_stray}) {
        for (const Login login : {same, other, fresh}) {
            engine::remove_path(folder_of("tablet"));
            engine::remove_path(folder_of("neighbour's tablet"));
            engine::remove_path(kept());
            // The costly setup is made once for each of the 12 pairs of folders and login. `keep`
            // then stores it, and the four states of the index are tried on copies, 48 cases in
            // all.
            serve_afresh();
            family.clear();
            make(folders);
            make(login);
            keep();
            for (const Index index : {present, missing, damaged, folder}) {
                SCOPED_TRACE(fmt::format("folders {}, login {}, index {}", static_cast<int>(folders),
                                         static_cast<int>(login), static_cast<int>(index)));
                restore();
                damage(index);
                const sim::Database before = server->database();
                // Taken before the start, because warnings from earlier cases are still in the
                // log.
                const int warned = support::logged("and its login names another");
                const bool synced = start_and_sync(online);

                expect_nothing_crossed(before);
                // With two families here and no index, neither is taken for the board's.
                const bool other_family = !family.empty() && login != same && (folders == backend || index == present);
                // With `backend`, `fresh` and `missing`, the single family folder is recovered,
                // the login names another family, and the synchronisation is refused. With
                // `backend_and_stray` in its place no family is chosen, so there is nothing to
                // contradict the login and the synchronisation succeeds.
                EXPECT_EQ(synced, !other_family);
                EXPECT_EQ(support::logged("and its login names another") - warned, other_family ? 1 : 0);
                if (!family.empty() && (login == same || other_family)) {
                    // Even when the synchronisation is refused, the tablet stays with its own
                    // family and Mia's save can still be read.
                    EXPECT_EQ(hub().fields().family_id, family);
                    EXPECT_EQ(save_of("Mia"), "Mia's");
                }
                // Nothing of the other family's login may stay in the session, the parent's
                // address included.
                if (other_family) EXPECT_EQ(hub().rest_calls().get_parent_email(), "");
                if (folders == made_offline || hub().fields().family_id == family) {
                    // Exactly one: none would mean that Leo was lost, two that he was both kept
                    // and registered again.
                    EXPECT_EQ(std::ranges::count(hub().fields()._users, "Leo", &Local_User_Data::name), 1);
                }
            }
        }
    }
}

TEST_F(DataFolder, AStartIsNeitherHeldUpNorFloodedByWhatIsNoRegularFile) {
    using enum Intruder;
    // The paths are worked out once as plain strings, since the starts in the loop replace the hub
    // they come from.
    const std::string profile = hub().paths().user_data_file_path(child("Mia").guid);
    const std::string save = hub().saves().save_game_path(child("Mia").guid);
    const std::string stored[] = {profile,
                                  hub().paths().family_folder() + "/kws.json",
                                  Paths::get_avatars_list_path(),
                                  engine::data_folder() + "/family_move.json",
                                  engine::data_folder() + "/LastKeyboardConnect.txt",
                                  save};
    for (const std::string& path : stored) {
        // Empty when the file does not exist, in which case nothing is put back after the loop and
        // the next file is tried on an unchanged folder.
        const auto kept = engine::read_text(path);
        for (const Intruder intruder : {fifo, zeros, huge}) {
            SCOPED_TRACE(path + " " + std::to_string(static_cast<int>(intruder)));
            // Counted before the file is replaced, so that only refusals from this turn can raise
            // it.
            const int refused = support::logged("Not reading " + path);
            put(path, intruder);
            start_and_sync(offline);
            ConnectedBoard::OpenBoardId_Beta();
            if (path != profile) hub().saves().get_current_save_date(child("Mia").guid);
            // The consent service's id is read only online.
            if (!path.ends_with("kws.json")) EXPECT_GT(support::logged("Not reading " + path), refused);
        }
        engine::remove_path(path);
        if (kept) put_file(path, *kept);
    }
    // What stood in the save's place was set aside, out of the way of the saves to come.
    const auto entries = [](const std::string& folder) {
        // Counts entries of every kind. Fifos and links matter here, and a listing of regular
        // files could pass over them.
        return std::distance(std::filesystem::directory_iterator(folder), {});
    };
    EXPECT_EQ(entries(hub().paths().save_game_folder(child("Mia").guid)), 1);
    // One each for the fifo, the endless link and the huge file.
    EXPECT_EQ(entries(hub().paths().user_folder(child("Mia").guid) + "/savegame_unreadable"), 3);
    start_and_sync(offline);
    EXPECT_EQ(save_of("Mia"), "Mia's");
}

TEST_F(DataFolder, ADamagedQueueFileIsSetAsideAndTheRestAreSent) {
    server->command("consent grant");
    EXPECT_TRUE(start_and_sync(online));
    log_in("Mia");
    draw("unwanted", morning + "_fish");
    sync();
    // The picture must have reached the server first, or its deletion below would have nothing to
    // prove.
    ASSERT_THAT(on_server("Mia").pictures, SizeIs(1));

    start_and_sync(offline);
    log_in("Mia");
    hub().gallery().delete_element_from_gallery(morning, "fish");
    hub().queues().register_play_session(morning, evening, 0, 0, 0);
    // Named to be sent first.
    for (const std::string& folder : {hub().paths().play_sessions_folder(), hub().paths().gallery_deletion_folder()}) {
        // Four kinds of damage: no text, JSON cut short, no JSON at all, and sound JSON that is a
        // list where an object is expected. The names sort before those that begin with a date, so
        // a queue that stopped at the first bad file would never get to the real request.
        put_file(folder + "/0a-empty.json", "");
        put_file(folder + "/0b-cut.json", R"({"startTime": "2024-01-0)");
        put_file(folder + "/0c-text.json", "not JSON");
        put_file(folder + "/0d-list.json", "[1, 2]");
    }

    EXPECT_TRUE(start_and_sync(online));
    EXPECT_THAT(on_server("Mia").play_sessions, SizeIs(1));
    EXPECT_THAT(on_server("Mia").pictures, IsEmpty());
    // The child is named here because nobody has logged in since the last start.
    for (const std::string& folder : {hub().paths().play_sessions_folder(child("Mia").guid),
                                      hub().paths().gallery_deletion_folder(child("Mia").guid)}) {
        EXPECT_THAT(engine::list_files(folder), IsEmpty());
        EXPECT_THAT(engine::list_files(folder + "_unreadable"), SizeIs(4));
    }
    // Four files in each of two folders, each reported once.
    EXPECT_EQ(support::logged("cannot read the queued request"), 8);
}

TEST_F(DataFolder, ADamagedReactionIsSetAsideOnceAndTheOthersAreShown) {
    put_file(hub().paths().get_challenge_reaction_path({}, "a"), R"({"challengetoken": "a", "emojiReaction": 2})");
    // 1e300 is a well-formed JSON number but far beyond any integer type, so parsing succeeds and
    // the conversion has to be refused.
    put_file(hub().paths().get_challenge_reaction_path({}, "b"), R"({"challengetoken": "b", "emojiReaction": 1e300})");
    put_file(hub().paths().get_challenge_reaction_path({}, "c"), "");
    for (int look = 0; look < 2; ++look)
        EXPECT_THAT(hub().challenges().get_all_challenges_reactions().tokens, ElementsAre("a"));
    // The second look finds "b" and "c" already moved away, so there are still two files aside and
    // two reports.
    EXPECT_THAT(engine::list_files(hub().paths().challenges_reaction_folder() + "_unreadable"), SizeIs(2));
    EXPECT_EQ(support::logged("cannot read the parent's reaction"), 2);
}

}  // namespace
}  // namespace vexo
