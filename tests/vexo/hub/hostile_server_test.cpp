/*
 * Drives a tablet's hub against a simulated server that lies, fails, stalls or answers for someone
 * else, and checks that no child, save, picture or queued record is lost, doubled or mixed up.
 * Each test scripts the server with text commands such as `fail <route> <how>`, `reply` or
 * `refuse`, runs one or more synchronisations, and then compares what the tablet holds with the
 * server's database, its list of calls and the log. A scripted failure stays in force until
 * `heal`, so the order of command, sync and heal is part of each scenario. Starting again under
 * another tablet name switches to that device's own data folder while the server lives on, which
 * is how several tablets of one family are played in turn.
 */
#include <chrono>
#include <thread>

#include "engine/base/clock.h"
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

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A time stamp in the form that saves and pictures are named by. Pictures append their subject, as
// in `noon + "_frog"`, and deletion takes the two parts separately.
const std::string noon = "2024-01-02_12-00-00-00";

/// Mia, who has a save from noon, on a tablet that is in step with a server that does as it is told.
class HostileServer : public HubTest {
protected:
    // Consent is granted before the first sync, so that Mia can be registered on the server. Her
    // save is stored on the tablet first, and the second sync then sends it. Every test therefore
    // begins with "noon" on both sides.
    HostileServer() {
        server->command("consent grant");
        start_and_sync(online);
        register_child("Mia");
        hub().saves().store_save_game(child("Mia").guid, noon, 0, save_document("noon"), false);
        sync();
    }

    // Counts the players on the server with this nickname. Names need not be unique, so a count of
    // 2 reveals a child registered twice, or two tablets' children who are rightly kept apart.
    int named(std::string_view name) const {
        const auto players = server->database().players;
        return std::ranges::count(players, name, &sim::Database::Player::nickname);
    }
    // The same count among the tablet's own profiles. It includes namesakes that child() would
    // pass over for want of an avatar.
    int named_here(std::string_view name) const {
        return std::ranges::count(hub().fields()._users, name, &Local_User_Data::name);
    }
};

// Puts ten malformed saves on the server in turn, each in two encodings, and expects the tablet to
// go on holding "noon" after every sync. A well-formed save at the end is taken, which shows that
// the refusals were due to the contents and not to a tablet that had stopped asking.
TEST_F(HostileServer, ANewerSaveThatIsNoSaveGameIsRefusedAndTheChildKeepsHers) {
    // Valid fragments of a save, from which the texts below are put together. Each of the last
    // seven texts is thus a complete save but for a single flaw, and no second flaw can be what
    // gets it refused.
    const std::string tables = R"("int_data":{"m_keys":[],"m_values":[]},"float_data":{"m_keys":[],"m_values":[]})";
    const std::string ids = R"("saved_session_id":1,"current_user_id":"",)";
    const char* strings = R"(,"string_data":{"m_keys":["mark"],"m_values":["x"]})";
    // After three texts without the shape of a save come, in order: a NUL character inside a
    // string, a float far outside the integers, two keys with one value, no session fields, a
    // session id of 2^64 - 1, and integers one above and one below the 32-bit range.
    const std::string not_saves[] = {
        "hello, world",
        "[1,2,3]",
        R"({"foo":1})",
        "{" + ids + tables + R"(,"string_data":{"m_keys":["mark"],"m_values":["a\u0000b"]}})",
        "{" + ids + R"("int_data":{"m_keys":["Level"],"m_values":[1e300]},"float_data":{"m_keys":[],"m_values":[]})" +
            strings + "}",
        "{" + ids +
            R"("int_data":{"m_keys":["Level","Stars"],"m_values":[3]},"float_data":{"m_keys":[],"m_values":[]})" +
            strings + "}",
        "{" + tables + strings + "}",
        R"({"saved_session_id":18446744073709551615,"current_user_id":"",)" + tables + strings + "}",
        "{" + ids +
            R"("int_data":{"m_keys":["Level"],"m_values":[2147483648]},"float_data":{"m_keys":[],"m_values":[]})" +
            strings + "}",
        "{" + ids +
            R"("int_data":{"m_keys":["Level"],"m_values":[-2147483649]},"float_data":{"m_keys":[],"m_values":[]})" +
            strings + "}",
    };
    for (const std::string& text : not_saves) {
        for (const char* how : {"deflated", "plain"}) {
            server->command(fmt::format("save Mia {} {}", how, text));
            sync();
            EXPECT_EQ(save_of("Mia"), "noon") << how << " " << text;
        }
    }
    // Ten texts in two encodings make 20 refusals, so each one was recognised as no save game and
    // none was passed over for another reason.
    EXPECT_EQ(support::logged("it is not a save game"), 20);

    // The game's whole range of numbers is a save's.
    server->command(
        "save Mia deflated {" + ids + R"("int_data":{"m_keys":["Low","High"],"m_values":[-2147483648,2147483647]},)" +
        R"("float_data":{"m_keys":[],"m_values":[]},"string_data":{"m_keys":["mark"],"m_values":["evening"]}})");
    // Both bounds are accepted here, while 2147483648 and -2147483649, one step beyond them, were
    // refused above.
    sync();
    EXPECT_EQ(save_of("Mia"), "evening");
}

// The board is moved to the neighbours' family, so this tablet's next login answers with a family
// that is not its own. The sync must stop there: nothing is fetched from that family, and Leo, who
// was made offline and waits to be registered, is not handed to it.
TEST_F(HostileServer, AnotherFamilysLoginSeesNothingOfThisOneNorGivesItAnything) {
    const std::string family = hub().fields().family_id;
    start_and_sync(online, "neighbour's tablet", "Neighbour's board");
    register_child("Zed");
    server->command("move-boards Zed");

    start_and_sync(offline);
    register_child("Leo");
    // Counted before the start, so that the slice taken further down holds every call of that
    // start and none of the earlier ones.
    const std::size_t before = server->calls().size();
    EXPECT_FALSE(start_and_sync(online));

    EXPECT_EQ(hub().fields().family_id, family);
    EXPECT_EQ(named_here("Zed"), 0);
    EXPECT_EQ(named("Leo"), 0);
    // Leo keeps his local id, which leaves him to be registered once the right family answers.
    EXPECT_TRUE(Profiles::user_id_is_local(child("Leo").guid));
    const auto calls = server->calls();
    // The list ends at the login: no request for children, saves or registrations follows once the
    // family is seen to differ.
    EXPECT_THAT(std::vector(calls.begin() + before, calls.end()), ElementsAre("probe", "login"));
    EXPECT_EQ(support::logged("and its login names another"), 1);
}

// Here the family changes between two syncs of one run, so the state of a good login is already in
// memory when the foreign one arrives. Afterwards no parent's address may be left to show, nor to
// send a consent e-mail to.
TEST_F(HostileServer, NothingOfAnotherFamilysLoginStaysBehindToBeShownOrUsed) {
    start_and_sync(online, "neighbour's tablet", "Neighbour's board");
    register_child("Zed");
    // The parent of this family has consented before, in this very run.
    EXPECT_TRUE(start_and_sync(online));
    server->command("move-boards Zed");
    EXPECT_FALSE(sync());

    EXPECT_EQ(hub().rest_calls().get_parent_email(), "");
    // Empty until the callback has run, which tells an answer of false from no answer at all.
    std::optional<bool> resent;
    hub().kws_ask_email_resend([&](bool sent) { resent = sent; });
    ASSERT_TRUE(run_until([&] { return resent.has_value(); }));
    EXPECT_FALSE(*resent);
    // A false answer alone could also come from a request that failed. The count of zero shows
    // that the hub declined before asking the server.
    EXPECT_EQ(calls_to("consent-resend"), 0);
    EXPECT_EQ(support::logged("not asking for the consent e-mail again"), 1);
}

// Gathers pins and tokens the tablet has met in different ways, has the server echo them in its
// replies, and searches the log for them. The pins also come back in escaped spellings, since
// masking the plain digits alone would let those through.
TEST_F(HostileServer, NeitherAPinNorAnEarlierTokenReachesTheLogWhenTheServerRepeatsThem) {
    server->command("pin Mia 4821");
    sync();
    ASSERT_EQ(child("Mia").pin, "4821");
    // With the session expired, the upload has to get a new one before it can succeed. That leaves
    // an older token behind, which is repeated below along with the first.
    server->command("expire");
    const engine::Slot<bool> uploaded{false};
    run(hub().rest_calls().rest_upload_save_game(child("Mia").guid, noon, 0, save_document("noon"), uploaded));
    ASSERT_TRUE(*uploaded);

    // Nor does it read the profiles of a family that the index has lost.
    const std::string lost = Paths::family_folder("LOCAL_FAMILY_lost");
    put_file(lost + "/LOCAL_USER_ada", R"({"guid":"LOCAL_USER_ada","name":"Ada","pin":"5930","avatar_guid":"fox"})");
    ASSERT_TRUE(engine::make_folder(lost + "/users/LOCAL_USER_ada"));

    // A new start knows no pin from the server yet when the consent service answers.
    const std::vector<std::string> tokens = server->session_tokens();
    // With at least three tokens, `size() - 2` is index 1 or higher. The first token and the last
    // but one are then different, and neither is the most recent.
    ASSERT_GE(tokens.size(), 3u);
    // Each secret stands in a different setting: bare, glued to a word, as JSON escapes and as
    // percent escapes. The first group of escapes spells the same digits as Mia's pin, and the
    // last item those of the lost profile's.
    const std::string repeated = fmt::format(R"(pin 4821 was {} and {}, pin5930, \u0034\u0038\u0032\u0031, 5%393%30)",
                                             tokens.at(0), tokens.at(tokens.size() - 2));
    server->command(R"(reply consent-permissions 200 {"nuboDashboard":true,"note":")" + repeated + "\"}");
    server->command(R"(reply save-date 500 {"statusCode":500,"message":")" + repeated + "\"}");
    start_and_sync(online);

    // Two replies carry the text, one with status 200 and one with 500, so both have to show up
    // masked. The surrounding words must survive, which proves that the line was logged and not
    // simply dropped.
    EXPECT_GE(support::logged("pin *** was *** and ***, pin***, ***, ***"), 2);
    for (const char* pin : {"4821", "5930", "u0034\\u0038", "u0034u0038", "%39"})
        EXPECT_EQ(support::logged(pin), 0) << pin;
    // The tokens are read again here, because the start above has opened a session of its own
    // since the first list was made.
    for (const std::string& token : server->session_tokens()) EXPECT_EQ(support::logged(token), 0) << token;
}

// With `cut` the server carries out the registration but its reply is lost, so the tablet still
// holds a local id for a child who already exists there. On later starts it has to recognise that
// player as its own and not register a second one, even when the facts it needs for this are
// unavailable for a while.
TEST_F(HostileServer, ChildrenWhoseRegistrationsWereAnsweredInVainAreRegisteredOnce) {
    // From the profile screen, online.
    server->command("fail register cut");
    register_child("Ada");
    server->command("heal");
    EXPECT_TRUE(Profiles::user_id_is_local(child("Ada").guid));

    start_and_sync(offline);
    register_child("Leo");
    register_child("Zoe");
    // register_child() loads each child it makes, so the current child is Zoe and the save becomes
    // hers.
    hub().saves().store_save_game(save_document("Zoe's"), 0, false);

    // The server takes the first of the two, whichever it is, and then the tablet hears nothing more.
    server->command("fail register cut");
    start_and_sync(online);
    // The sum is used because either of the two may go first. It also shows that the tablet sent
    // no second registration after the lost reply.
    EXPECT_EQ(named("Leo") + named("Zoe"), 1);
    // Whether that child has saved is what tells him from another tablet's: not knowing, the tablet waits.
    server->command("heal");
    // Without the save dates the tablet cannot yet claim the player whose reply was lost. The
    // other child is still registered in this start, so both names now stand at 1.
    server->command("fail save-date 500");
    start_and_sync(online);
    EXPECT_EQ(named("Leo"), 1);
    EXPECT_EQ(named("Zoe"), 1);
    server->command("heal");
    EXPECT_TRUE(start_and_sync(online));

    for (const char* name : {"Mia", "Ada", "Leo", "Zoe"}) {
        EXPECT_EQ(named(name), 1) << name;
        EXPECT_EQ(named_here(name), 1) << name;
        // Counts of 1 on both sides could still hide a child who was never matched with his
        // player. An id that is no longer local shows that the two were joined.
        EXPECT_FALSE(Profiles::user_id_is_local(child(name).guid)) << name;
    }
    EXPECT_EQ(save_of("Zoe"), "Zoe's");
    EXPECT_EQ(on_server("Zoe").avatartoken, "fox");
    EXPECT_EQ(on_server("Leo").avatartoken, "fox");
    EXPECT_EQ(on_server("Ada").avatartoken, "fox");
    // The notes of unanswered registrations are gone once all of them are settled. One left over
    // could make a later start claim a player for a child who has one.
    EXPECT_THAT(engine::list_files(hub().paths().family_folder() + "/registrations"), IsEmpty());
}

// The reply has status 200 and the right nickname, but its token is Mia's. Accepting it would put
// two children under one id, and Leo's saves would then overwrite hers. So it counts as a failed
// registration, and Leo keeps his local id until an honest answer comes.
TEST_F(HostileServer, ARegistrationAnsweredWithAnotherChildsIdLeavesBothAsTheyWere) {
    const std::string mia = child("Mia").guid;
    server->command(R"(reply register 200 {"playertoken":")" + mia + R"(","nickname":"Leo"})");
    register_child("Leo");
    EXPECT_EQ(support::logged("the registration failed: its reply holds no id that can be used"), 1);
    EXPECT_TRUE(Profiles::user_id_is_local(child("Leo").guid));
    EXPECT_EQ(child("Mia").guid, mia);
    EXPECT_EQ(save_of("Mia"), "noon");

    server->command("heal");
    EXPECT_TRUE(start_and_sync(online));
    EXPECT_FALSE(Profiles::user_id_is_local(child("Leo").guid));
    EXPECT_NE(child("Leo").guid, mia);
    EXPECT_EQ(named("Leo"), 1);
    EXPECT_EQ(save_of("Mia"), "noon");
}

// Sets up two different children with the same name: one whose registration failed with 500 on
// another tablet, and one whom this tablet registered in the meantime. When the other tablet tries
// again it finds a player of the right name and must still register its own child apart.
TEST_F(HostileServer, AnotherTabletsChildOfTheSameNameIsNeverTakenForOneWhoseRegistrationFailed) {
    struct Case {
        std::string name, tablet;
        /// This tablet cannot give its child an avatar, so that only his save tells him from a child whose
        /// registration nobody heard back from.
        bool avatar_fails;
    };
    const Case cases[] = {{"Leo", "second tablet", false}, {"Ada", "third tablet", true}};
    for (const auto& [name, tablet, avatar_fails] : cases) {
        SCOPED_TRACE(name);
        // Another tablet of the family makes a child offline, and the server fails his registration.
        start_and_sync(online, tablet);
        start_and_sync(offline, tablet);
        register_child(name);
        hub().saves().store_save_game(save_document(tablet + "'s " + name), 0, false);
        // The local id is noted while it is still in use. After registration the child has another
        // id, and looking him up by name could find the namesake.
        const std::string made_offline = child(name).guid;
        server->command("fail register 500");
        start_and_sync(online, tablet);
        server->command("heal");

        // This tablet's child of that name is registered before the other tablet tries again.
        start_and_sync(online);
        if (avatar_fails) server->command("fail set-avatar 500");
        register_child(name);
        hub().saves().store_save_game(save_document("this tablet's " + name), 0, false);
        // The sync succeeds even in the case where the avatar is refused: that failure does not
        // count against the whole.
        EXPECT_TRUE(sync());
        server->command("heal");
        const std::string first = child(name).guid;
        EXPECT_TRUE(start_and_sync(online, tablet));

        // Translates the id from before the registration into the present one, which finds this
        // tablet's own child whichever namesake is listed first.
        const std::string registered = hub().user().current_user_guid(made_offline);
        EXPECT_FALSE(Profiles::user_id_is_local(registered));
        EXPECT_NE(registered, first);
        // Comparing the saves shows that no child received the other's progress, which different
        // ids alone would not prove.
        EXPECT_EQ(save_of_user(registered), tablet + "'s " + name);
        EXPECT_EQ(save_of_user(first), "this tablet's " + name);
        EXPECT_EQ(named(name), 2);
    }
}

TEST_F(HostileServer, TwoTabletsWhoseRegistrationsOfOneNameWentUnheardNeverShareAChild) {
    // Each of two tablets makes a Leo offline, and the server takes him but the answer is lost.
    start_and_sync(online, "second tablet");
    // Makes a Leo offline, has the server accept him while the reply is cut, and returns the local
    // id he had. The server is healed before returning, so the next caller starts from one that
    // behaves.
    const auto lose_a_registration = [&](const std::string& tablet) {
        start_and_sync(offline, tablet);
        register_child("Leo");
        const std::string made_offline = child("Leo").guid;
        server->command("fail register cut");
        start_and_sync(online, tablet);
        server->command("heal");
        return made_offline;
    };
    const std::string theirs = lose_a_registration("second tablet");
    lose_a_registration("tablet");
    std::vector<std::string> lost;
    for (const auto& player : server->database().players)
        if (player.nickname == "Leo") lost.push_back(player.playertoken);
    // Both registrations did reach the server, so there are two Leos that look alike and no tablet
    // has confirmed either.
    ASSERT_EQ(lost.size(), 2u);

    // This tablet has the other Leo among its profiles, and takes its own; but nothing of what it gives him gets
    // through, so nothing tells the other tablet that he is taken.
    server->command("fail set-avatar 500");
    start_and_sync(online);
    server->command("heal");
    const std::string mine = child("Leo").guid;
    EXPECT_FALSE(Profiles::user_id_is_local(mine));

    // Either of the two may be the other tablet's, in whatever order the server lists them: it takes neither.
    start_and_sync(online, "second tablet");
    const std::string registered = hub().user().current_user_guid(theirs);
    EXPECT_FALSE(Profiles::user_id_is_local(registered));
    // The child of the second tablet ends up with a third id. Claiming one of the two lost players
    // would be a guess, and a wrong one would make both tablets write to the same child; an
    // unclaimed player costs less.
    EXPECT_NE(registered, mine);
    EXPECT_THAT(lost, Not(Contains(registered)));
}

// Counts the uploads within a single run of the gallery syncer. A failure that says nothing about
// the picture ends its attempts after one upload, while 409 refuses the name and is answered with
// another name, up to 100 uploads in a run. In each case the unsynced marker has to survive.
TEST_F(HostileServer, APictureThatTheServerCannotTakeGoesOnceARunAndARefusedOneUnderAnotherName) {
    log_in("Mia");
    const std::pair<const char*, int> cases[] = {
        {"fail put-picture 500", 1},   {"fail put-picture 503", 1}, {"fail put-picture 429", 1},
        {"fail put-picture 409", 100}, {"fail put-picture cut", 1},
    };
    draw("frog", noon + "_frog");
    for (const auto& [failure, uploads] : cases) {
        // calls_to() counts from the beginning, so each case is measured as a difference.
        const int before = calls_to("put-picture");
        server->command(failure);
        hub().queues().awake_gallery_elements_syncer();
        ASSERT_TRUE(run_until([] { return !hub().queues().gallery_elements_syncer_running(); }, 60));
        EXPECT_EQ(calls_to("put-picture") - before, uploads) << failure;
        EXPECT_EQ(engine::list_files(hub().paths().gallery_unsynced_folder()).size(), 1u) << failure;
    }
    server->command("heal");
    sync();
    EXPECT_THAT(pictures_of("Mia"), ElementsAre("frog"));
    EXPECT_EQ(on_server("Mia").pictures.size(), 1u);
}

// Sorts statuses into two groups: 400, 404, 409 and 422 mean that the same record will be refused
// again, while 500, 503, 429 and 401 may pass. A record of the first kind is moved out of the way
// so the queue can go on; one of the second kind stops the queue with everything still in it.
TEST_F(HostileServer, ARecordThatTheServerRefusesForGoodIsSetAsideAndTheRestGoWhileAFailureWaits) {
    log_in("Mia");
    const std::pair<const char*, bool> cases[] = {
        {"400", true},  {"404", true},  {"409", true},  {"422", true},
        {"500", false}, {"503", false}, {"429", false}, {"401", false},
    };
    int set_aside = 0;
    for (int day = 1; const auto& [status, for_good] : cases) {
        SCOPED_TRACE(status);
        // The server takes a session once; each case has sessions of its own.
        const std::string refused_day = fmt::format("2000-01-{:02}", day),
                          good_day = fmt::format("2024-01-{:02}", day++);
        const std::size_t sent = on_server("Mia").play_sessions.size();
        server->command(fmt::format("refuse play-session {} {}", status, refused_day));
        // Named so that the refused one goes first.
        hub().queues().register_play_session(refused_day + "_10-00-00-00", refused_day + "_11-00-00-00", 0, 0, 0);
        hub().queues().register_play_session(good_day + "_10-00-00-00", good_day + "_11-00-00-00", 0, 0, 0);
        ASSERT_TRUE(run_until([] { return !hub().queues().play_sessions_sender_coroutine_running(); }, 60));

        const auto waiting = engine::list_files(hub().paths().play_sessions_folder());
        if (for_good) {
            ++set_aside;
            EXPECT_EQ(on_server("Mia").play_sessions.size(), sent + 1);
            EXPECT_THAT(waiting, IsEmpty());
        } else {
            // The good session waits too: after a passing failure the sender does not go on to the
            // next record.
            EXPECT_EQ(on_server("Mia").play_sessions.size(), sent);
            EXPECT_EQ(waiting.size(), 2u);
            // Kept whole for a run that the server answers.
            server->command("heal");
            hub().queues().awake_play_sessions_syncer();
            ASSERT_TRUE(run_until([] { return !hub().queues().play_sessions_sender_coroutine_running(); }, 60));
            EXPECT_EQ(on_server("Mia").play_sessions.size(), sent + 2);
        }
        // Refused records are kept in a folder beside the queue and pile up over the cases, so the
        // count reaches 4 after the first four and stays there.
        EXPECT_EQ(engine::list_files(hub().paths().play_sessions_folder() + "_refused").size(), set_aside);
        server->command("heal");
    }
    EXPECT_EQ(support::logged("refuses the queued request"), set_aside);
}

// Repeats the check for the other queues with status 422, one of those treated as final above.
// Each row names a route, an action that queues one request for it, and the folder where that
// request would wait.
TEST_F(HostileServer, EveryQueueSetsAsideWhatTheServerRefusesForGood) {
    log_in("Mia");
    draw("unwanted", noon + "_fish");
    complete_a_challenge_that_has_a_reaction("Mia");

    using Folder = std::string (Paths::*)(const std::string&) const;
    const struct {
        const char* route;
        std::function<void()> queue;
        Folder folder;
    } cases[] = {
        {"delete-picture", [] { hub().gallery().delete_element_from_gallery(noon, "fish"); },
         &Paths::gallery_deletion_folder},
        {"complete-challenge", [] { hub().developer_hooks().complete_challenge(101); },
         &Paths::challenges_completion_folder},
        {"reaction-seen",
         [] {
             // The first reaction exists because the setup has already synced it to the tablet.
             hub().challenges().mark_challenge_reaction_notified(
                 hub().challenges().get_all_challenges_reactions().tokens.at(0));
         },
         &Paths::challenges_reaction_notified_folder},
        {"skill-event", [] { hub().queues().create_skills_event_json(); }, &Paths::skills_events_folder},
    };
    for (const auto& [route, queue, folder] : cases) {
        SCOPED_TRACE(route);
        server->command(fmt::format("fail {} 422", route));
        queue();
        sync();
        server->command("heal");
        const std::string queued = (hub().paths().*folder)({});
        EXPECT_THAT(engine::list_files(queued), IsEmpty());
        EXPECT_EQ(engine::list_files(queued + "_refused").size(), 1u);
    }
}

TEST_F(HostileServer, ARedirectToAnotherHostTakesNoTokenThere) {
    // Gives the server a save other than the tablet's, so that the sync has a reason to call
    // get-save and that route is redirected as well.
    server->command("save Mia deflated " + save_document("evening"));
    // Each request that carries the session's token, or the consent service's, and that a redirect is followed for.
    for (const char* route : {"get-save", "board-status", "consent-permissions", "avatars", "players", "save-date",
                              "pictures", "challenges", "reactions"}) {
        SCOPED_TRACE(route);
        const std::size_t before = server->authorizations_elsewhere().size();
        server->command(fmt::format("fail {} 307-away", route));
        sync();
        server->command("heal");
        // Without this check the last expectation would also hold if no redirect had been
        // followed, since it is true of an empty list.
        EXPECT_GT(server->authorizations_elsewhere().size(), before) << "not taken to the other host";
    }
    // The other host notes the authorization of each request that reaches it. All of them being
    // empty means that the token was left off when the host changed.
    EXPECT_THAT(server->authorizations_elsewhere(), testing::Each(IsEmpty()));
}

// The replies include 202 and 204, which are success statuses, and yet none of them confirms that
// the picture was stored. The marker may go only on that confirmation: it is what separates a
// picture still to be sent from one that was deleted elsewhere.
TEST_F(HostileServer, APictureKeepsItsUnsyncedMarkUntilTheServerSaysThatItTookIt) {
    log_in("Mia");
    draw("frog", noon + "_frog");
    // Each is a picture that the server did not take, and that the next start would delete unless it stays marked.
    for (const char* reply : {"says-no", "202", "204", "303", "302-away", "html", "blank", "wrong-shape"}) {
        SCOPED_TRACE(reply);
        server->command(fmt::format("fail put-picture {}", reply));
        sync();
        EXPECT_EQ(engine::list_files(hub().paths().gallery_unsynced_folder()).size(), 1u);
        EXPECT_THAT(on_server("Mia").pictures, IsEmpty());
        server->command("heal");
    }
    sync();
    // A second round would reveal a picture that is sent twice, or one that is deleted as soon as
    // it has lost its marker.
    sync();
    EXPECT_THAT(pictures_of("Mia"), ElementsAre("frog"));
    EXPECT_EQ(on_server("Mia").pictures.size(), 1u);
}

// While the deletion is pending the server still lists the picture, and to the tablet it looks
// like one to download. The queued deletion has to win, so the picture's file is not requested and
// the child does not see it return.
TEST_F(HostileServer, APictureThatTheChildDeletedStaysDeletedWhileTheServerHasNotTakenTheDeletion) {
    log_in("Mia");
    draw("fish", noon + "_fish");
    sync();
    ASSERT_TRUE(hub().gallery().delete_element_from_gallery(noon, "fish"));
    server->command("fail delete-picture 500");
    sync();
    EXPECT_THAT(pictures_of("Mia"), IsEmpty());
    EXPECT_EQ(calls_to("picture-file"), 0);
    server->command("heal");
    sync();
    EXPECT_THAT(on_server("Mia").pictures, IsEmpty());
    EXPECT_THAT(pictures_of("Mia"), IsEmpty());
}

// Four slow replies, at different stages of the sync, must each end in one report of failure at
// about two seconds. From then on the run is offline: new records are queued, and nothing is sent
// even when the server recovers. The next start delivers what was queued.
TEST_F(HostileServer, AServerThatAnswersSlowlyHoldsTheStartNoLongerThanItsDeadlineAndTheRunGoesOnOffline) {
    server->command("save Mia deflated " + save_document("evening"));
    const std::pair<const char*, const char*> cases[] = {
        {"players", "drip"}, {"get-save", "drip"}, {"pictures", "endless"}, {"save-date", "stall"}};
    for (int day = 1; const auto& [route, reply] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", route, reply));
        // Starting and syncing are kept apart here, because the deadline has to be set before the
        // sync begins.
        start(online);
        hub().fields().sync_deadline_seconds = 2;
        server->command(fmt::format("fail {} {}", route, reply));
        // Shared with the callback, which may be called after this pass of the loop has ended. A
        // list also reveals a second report, where a flag would hide it.
        const auto results = std::make_shared<std::vector<bool>>();
        const double begun = engine::Clock::real_now();
        hub().sync([results](bool success) { results->push_back(success); });
        ASSERT_TRUE(run_until([&] { return !results->empty(); }, 3));
        EXPECT_LT(engine::Clock::real_now() - begun, 2.5);
        EXPECT_THAT(*results, ElementsAre(false));
        EXPECT_FALSE(HubFields::server_reachable);
        EXPECT_EQ(named_here("Mia"), 1);
        // Either save is right, depending on whether the slow route comes before or after the save
        // was fetched. No save or a damaged one would not be.
        EXPECT_THAT(save_of("Mia"), testing::AnyOf("noon", "evening"));
        // Nothing goes out while it plays.
        const std::size_t calls = server->calls().size();
        log_in("Mia");
        const std::string date = fmt::format("2024-02-{:02}", day++);
        hub().queues().register_play_session(date + "_10-00-00-00", date + "_11-00-00-00", 0, 0, 0);
        step(10);
        EXPECT_EQ(server->calls().size(), calls);
        // Nor does the run that was given up, once the server answers.
        server->command("heal");
        // Real time is needed for a late reply to arrive, and frames after it for the abandoned
        // run to act on it if it still could.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        step(50);
        EXPECT_EQ(server->calls().size(), calls);
    }
    EXPECT_EQ(support::logged("the synchronisation is taking too long: going on offline"), 4);
    EXPECT_TRUE(start_and_sync(online));
    EXPECT_EQ(save_of("Mia"), "evening");
    // One session was queued in each of the four cases, and each arrives exactly once.
    EXPECT_EQ(on_server("Mia").play_sessions.size(), 4u);
}

// The first login does not finish, so Ivy is made before the tablet has learnt which family it
// belongs to. She has to be found again by an offline start, and then be registered once when the
// server answers.
TEST_F(HostileServer, ATabletWhoseFirstStartRanOutOfTimeKeepsTheChildrenItMakesThen) {
    start(online, "new tablet", "New board");
    hub().fields().sync_deadline_seconds = 2;
    server->command("fail login drip");
    EXPECT_FALSE(sync());
    register_child("Ivy");
    server->command("heal");

    start_and_sync(offline, "new tablet", "New board");
    EXPECT_EQ(named_here("Ivy"), 1);
    EXPECT_TRUE(start_and_sync(online, "new tablet", "New board"));
    EXPECT_EQ(named_here("Ivy"), 1);
    EXPECT_EQ(named("Ivy"), 1);
}

// Consent takes 5 seconds and the deadline is 2, so a deadline that counted the parent's time
// would give up long before the answer. The sync should last between 7 and 8 seconds: 5 of
// waiting, 2 of the slow list of children, and up to 1 to spare.
TEST_F(HostileServer, TheStartsDeadlineLeavesOutTheTimeThatTheParentTakesToAgree) {
    start(online, "new tablet", "New board");
    hub().fields().sync_deadline_seconds = 2;
    // Replaces the prompt that start() installs, and so has to come after it.
    hub().front_end().popup_manager.AskTrackingPermission = [](engine::Slot<bool> confirmed) -> engine::Routine {
        co_await engine::real_seconds(5);
        *confirmed = true;
    };
    // Only the list of children is slow: the deadline counts again once the parent has agreed.
    server->command("fail players drip");
    const double begun = engine::Clock::real_now();
    EXPECT_FALSE(sync());
    EXPECT_GT(engine::Clock::real_now() - begun, 5 + 2);
    EXPECT_LT(engine::Clock::real_now() - begun, 5 + 2 + 1);
    EXPECT_GE(hub().kws().device_id(), 0);
    EXPECT_TRUE(hub().kws().has_permission());
    // The list of children was requested, so the time ran out there and not while waiting for the
    // parent or the login.
    EXPECT_GT(calls_to("players"), 0);
    EXPECT_EQ(support::logged("the synchronisation is taking too long: going on offline"), 1);
}

}  // namespace
}  // namespace vexo
