/*
 * Runs the hub against a local test server and checks which calls go out and what both sides hold
 * afterwards. The server's command sets how a route answers until it is told otherwise, and calls
 * lists the routes in the order they were asked. A test typically makes something, changes an
 * answer or the device, syncs and compares. Starting as "phone" gives a second device of the same
 * family, so what shows up there has come through the server. The Consent tests begin before a
 * parent has agreed; the Sync tests begin with a child whose save both sides have.
 */
#include "engine/base/base64.h"
#include "sdk/components/nubo_info.h"
#include "simulator/board/tabletop.h"
#include "tests/vexo/hub/hub_test.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Dates in this form sort as text in the order of time. The pictures share this one, so two
// devices can be made to draw under the same name.
const std::string noon = "2024-01-02_12-00-00-00";
const std::string frog = noon + "_frog", fish = noon + "_fish", palm = noon + "_palm";

using Consent = HubTest;

TEST_F(Consent, ComesBeforeAnyChildsDataAndThenAllThatWasMadeOfflineGoesUp) {
    start_and_sync(offline);
    register_child("Mia", "panda");
    hub().settings().set_handed(Nubo::Handed::LEFT);
    hub().saves().store_save_game(save_document("level 4"), 13, true);
    hub().queues().register_play_session("a", "b", 0.5f, 1, 9);
    hub().queues().register_play_session("c", "d", 0.6f, 2, 9);
    draw("frog", frog);
    draw("fish", fish);
    // Deletes a picture that the server has never seen. Its request still has to leave the queue
    // in the end, which is checked below.
    hub().gallery().delete_element_from_gallery(noon, "fish");
    EXPECT_THAT(server->calls(), IsEmpty());

    EXPECT_FALSE(start_and_sync(online));
    // The calls stop at the question about permissions: none of these routes carries a child's
    // data.
    EXPECT_THAT(server->calls(), ElementsAre("probe", "login", "board-status", "confirm-board", "consent-token",
                                             "consent-register", "consent-permissions"));

    server->command("consent grant");
    EXPECT_TRUE(start_and_sync(online));
    EXPECT_EQ(consent_prompts, 1);
    const auto mia = on_server("Mia");
    EXPECT_TRUE(mia.avatartoken == "panda" && mia.isLeftHanded && mia.save.completionPercentage == 13);
    EXPECT_TRUE(hub().fields().synced_users.at(0).avatartoken == "panda" &&
                hub().fields().synced_users.at(0).isLeftHanded);
    EXPECT_EQ(mia.play_sessions.size(), 2u);
    EXPECT_EQ(calls_to("avatar-file"), 0);
    EXPECT_TRUE(calls_to("set-avatar") == 1 && calls_to("set-hand") == 1) << "the choices go up once";
    EXPECT_THAT(engine::list_files(hub().paths().gallery_deletion_folder(mia.playertoken)), IsEmpty());
    // Ids made up offline have LOCAL_ in them. Once the server has given its own, no path may keep
    // an old one; folders are listed separately, since an empty one would not show up among the
    // files.
    EXPECT_THAT(engine::list_files_recursively(engine::data_folder()), Each(Not(HasSubstr("LOCAL_"))));
    EXPECT_THAT(engine::list_folders(engine::data_folder()), Each(Not(HasSubstr("LOCAL_"))));

    // Replaces the server by a new one on the same folder, so the phone gets what was really
    // stored and not what the old server had in memory.
    server.emplace(server_folder.path());
    EXPECT_TRUE(start_and_sync(online, "phone"));
    EXPECT_EQ(save_of("Mia"), "level 4");
    EXPECT_THAT(pictures_of("Mia"), ElementsAre("frog"));
    EXPECT_TRUE(child("Mia").avatar_guid == "panda" && child("Mia").left_handed);
}

TEST_F(Consent, OnceWithdrawnNothingGoesOutEvenAfterTheEmailIsSentAgain) {
    server->command("consent grant");
    start_and_sync(online);
    register_child("Mia");
    server->command("consent refuse");
    EXPECT_FALSE(start_and_sync(online));
    // Counted after the sync that learns of the refusal, so that whatever comes later can be told
    // apart.
    const std::size_t before = server->calls().size();

    const engine::Slot<bool> sent{false};
    run(hub().kws().request_email_resend(sent));
    // Sending the email works without the hub taking the server as open to it again, which would
    // let the data below go out.
    EXPECT_TRUE(*sent && !HubFields::server_reachable);
    log_in("Mia");
    std::optional<bool> uploaded;
    hub().saves().store_save_game("level 1", 3, true, [&](bool success) { uploaded = success; });
    // No frame has run since the call, so the answer came at once. The optional tells a callback
    // that was given false from one that was not called.
    EXPECT_EQ(uploaded, false);
    hub().queues().register_play_session("a", "b", 0, 0, 0);
    hub().avatars().change_avatar("lion");
    draw("frog", frog);
    hub().queues().awake_gallery_elements_syncer();
    register_child("Leo");
    // Long enough for a periodic or repeated call to show itself.
    run_for(12);

    const auto calls = server->calls();
    EXPECT_THAT(std::vector(calls.begin() + before, calls.end()), ElementsAre("consent-resend"));
}

TEST_F(Consent, IsAskedOfTheFamilyThatTheLoginNames) {
    server->command("consent grant");
    start_and_sync(online);
    register_child("Mia");
    const std::string family = hub().fields().family_id;

    // On another tablet, a board with another key is another family.
    start(online, "phone");
    // The key has to be replaced between the start and the sync, because the sync signs the board
    // in with it. That is why the two are called separately here.
    hub().fields().forced_sig = engine::base64_encode(engine::Bytes(32, 0xff));
    hub().developer_hooks().FORCE_SIG();
    EXPECT_TRUE(sync());
    EXPECT_NE(hub().fields().family_id, family);
    // The first tablet was registered as a device before, so this one gets the next number.
    EXPECT_EQ(hub().kws().device_id(), 2);
    // Kept for the next start, and told as a failure only when it cannot be.
    EXPECT_THAT(engine::read_text(hub().paths().family_folder() + "/kws.json").value_or(""),
                HasSubstr(R"("device_id":2)"));
    EXPECT_EQ(support::logged("failed to write kws json"), 0);
    EXPECT_THAT(hub().fields()._users, IsEmpty());
    EXPECT_EQ(calls_to("confirm-board"), 2) << "a signature full of slashes goes into the path as it is";
}

/// Mia, who has a save from noon, is logged in on a tablet that is in step with the server.
class Sync : public HubTest {
protected:
    // The save gets a fixed date instead of the present one, so that the tests can place others
    // before, at and after it. The sync then brings it to the server.
    Sync() {
        server->command("consent grant");
        start_and_sync(online);
        register_child("Mia");
        mia = child("Mia").guid;
        hub().saves().store_save_game(mia, noon, 0, save_document("noon"), false);
        sync();
    }

    // Asks the backend directly, past the saves and their queueing, so that the calls it causes
    // are those of one request and its repeats.
    bool upload() {
        const engine::Slot<bool> success{false};
        run(hub().rest_calls().rest_upload_save_game(mia, noon, 0, "text", success));
        return *success;
    }

    std::string mia;
};

TEST_F(Sync, AChangeOfHandOrAvatarGoesUpAtOnceAndOnlyForTheLoggedInChild) {
    hub().settings().set_handed(Nubo::Handed::LEFT);
    hub().avatars().change_avatar("panda");
    // One set-avatar call had already gone out in the fixture, so the change to the panda makes it
    // two, while the hand had not been sent before.
    EXPECT_TRUE(run_until([&] { return calls_to("set-hand") == 1 && calls_to("set-avatar") == 2; }));
    EXPECT_TRUE(on_server("Mia").isLeftHanded && on_server("Mia").avatartoken == "panda");

    hub().profiles().log_out_user();
    hub().settings().set_handed(Nubo::Handed::RIGHT);
    hub().avatars().change_avatar("fox");
    run_for(1);
    EXPECT_EQ(calls_to("set-hand"), 1);
    EXPECT_EQ(calls_to("set-avatar"), 2);
    // With nobody logged in, the two changes belong to no child: neither the server nor Mia's
    // profile takes them.
    EXPECT_TRUE(child("Mia").left_handed && child("Mia").avatar_guid == "panda");
}

TEST_F(Sync, TheLaterSaveWinsAndEqualTimesUpload) {
    // Date of the local save, the save that is left, and the uploads expected. A hundredth before
    // noon the server's save wins and is downloaded; at noon exactly and a hundredth after it the
    // local one goes up.
    const std::tuple<const char*, const char*, int> cases[] = {{"2024-01-02_11-59-59-99", "noon", 0},
                                                               {"2024-01-02_12-00-00-00", "local", 1},
                                                               {"2024-01-02_12-00-00-01", "local", 1}};
    for (const auto& [date, kept, uploads] : cases) {
        const int before = calls_to("put-save");
        hub().saves().store_save_game(mia, date, 0, save_document("local"), false);
        sync();
        EXPECT_EQ(save_of("Mia"), kept) << date;
        EXPECT_EQ(calls_to("put-save") - before, uploads) << date;
    }
}

TEST_F(Sync, OnlyAClearAnswerMeansThatTheServerHasNoSave) {
    // The number is how many uploads follow. A 404, an empty object and an empty date say that
    // there is no save. An error, a page that is not JSON, a wrong type or a date in another form
    // say nothing, and uploading on such an answer could overwrite a later save.
    const std::pair<const char*, int> cases[] = {
        {"fail save-date 404", 1},
        {"reply save-date 200 {}", 1},
        {R"(reply save-date 200 {"savetime":""})", 1},
        {"fail save-date 500", 0},
        {"reply save-date 200 <html>", 0},
        {"fail save-date wrong-types", 0},
        {"fail save-date hostile", 0},
        {R"(reply save-date 200 {"savetime":"01/02/2024 12:00"})", 0},
    };
    for (const auto& [failure, uploads] : cases) {
        const int before = calls_to("put-save");
        server->command(failure);
        sync();
        EXPECT_EQ(calls_to("put-save") - before, uploads) << failure;
    }
}

TEST_F(Sync, ADownloadReplacesTheSaveOnlyWhenItIsWholeAndLater) {
    REST_Save_Game earlier;
    hub().saves().read_save_game(mia, earlier);
    earlier.savetime = "2023-01-01_00-00-00-00";
    server->command(R"(reply save-date 200 {"savegametoken":"t","savetime":"2025-01-01_00-00-00-00"})");
    // The first record is whole but older than the local save, in spite of the date announced
    // above. The second has the announced date, but a payload cut to four characters.
    for (const auto& record : {earlier, REST_Save_Game{"2025-01-01_00-00-00-00", earlier.payload.substr(0, 4)}}) {
        server->command("reply get-save 200 " + to_json(record));
        sync();
        EXPECT_EQ(hub().saves().get_current_save_date(), noon);
    }
    // One download for each record, so they were fetched and then turned down, not left alone.
    EXPECT_EQ(calls_to("get-save"), 2);
}

TEST_F(Sync, AnExpiredSessionGivesOneLoginAndOneResendAndNeverAThird) {
    // With nobody logged in, no periodic call gets in between.
    start_and_sync(online);
    // Returns just the routes asked during this one upload, by skipping the calls that were there
    // before it.
    const auto calls_of_an_upload = [&](const char* command, bool succeeds) {
        const std::size_t before = server->calls().size();
        server->command(command);
        EXPECT_EQ(upload(), succeeds) << command;
        const auto calls = server->calls();
        return std::vector(calls.begin() + before, calls.end());
    };
    EXPECT_THAT(calls_of_an_upload("expire", true), ElementsAre("put-save", "login", "put-save"));
    // The status line alone does not count as an expired session. In the next case the status is
    // 500, but the JSON body says 401, and that brings the login and the one repeat.
    EXPECT_THAT(calls_of_an_upload("reply put-save 401 Unauthorized", false), ElementsAre("put-save"));
    EXPECT_THAT(calls_of_an_upload(R"(reply put-save 500 {"statusCode":401})", false),
                ElementsAre("put-save", "login", "put-save"));

    const std::string family = hub().fields().family_id;
    // The failing put-save from the case before is still in force and leads to the login. As the
    // reply names another family, the upload is not repeated, and neither the family nor the
    // parent's address is taken over.
    EXPECT_THAT(calls_of_an_upload(
                    R"(reply login 200 {"loginok":true,"token":"t","familytoken":"other","parentEmail":"x"})", false),
                ElementsAre("put-save", "login"));
    EXPECT_EQ(hub().fields().family_id, family);
    EXPECT_EQ(hub().rest_calls().get_parent_email(), "parent@example.org");

    EXPECT_TRUE(HubFields::server_reachable);
    EXPECT_THAT(calls_of_an_upload("fail put-save cut", false), ElementsAre("put-save"));
    // After a connection that broke, the hub holds the server for unreachable, so the upload fails
    // without a call although the server would answer again.
    EXPECT_THAT(calls_of_an_upload("heal", false), IsEmpty());
}

TEST_F(Sync, StaysOfflineWhenForcedToOrWhenTheBoardHasNoSignature) {
    const std::size_t before = server->calls().size();
    start(online);
    // Set after the start, which makes a new hub, and before the sync, which reads it.
    hub().fields().force_offline = true;
    EXPECT_FALSE(sync());
    EXPECT_LE(server->calls().size(), before + 1) << "only a call that was in flight when the app quit";
    EXPECT_EQ(save_of("Mia"), "noon");

    start(online);
    hub().board().dlv_info->SaveProductKey(engine::Bytes(32));
    EXPECT_FALSE(sync());
    EXPECT_EQ(hub().rest_calls().get_board_signature(), Nubo::CLEAN_SIGNATURE);
    EXPECT_EQ(server->calls().back(), "login");
    EXPECT_EQ(save_of("Mia"), "noon");
}

TEST_F(Sync, ABoardThatTheServerDoesNotKnowGoesOnWithTheCleanSignature) {
    const int confirmations = calls_to("confirm-board");
    server->command(R"(reply board-status 200 {"known":false,"confirmed":false})");
    EXPECT_TRUE(sync());
    EXPECT_EQ(hub().rest_calls().get_board_signature(), Nubo::CLEAN_SIGNATURE);
    // Compared with the count from before, since the fixture's sync has confirmed the board once
    // already.
    EXPECT_EQ(calls_to("confirm-board"), confirmations);
}

TEST_F(Sync, ARefusedLoginStillTakesItsReplyAndTheBoardStatusIsReadAsSent) {
    server->command(R"(reply login 200 {"expiresIn":1,"token":"t2","loginok":false,"familytoken":")" +
                    hub().fields().family_id + R"(","parentEmail":"other@home.example"})");
    // Emptied so that the check below shows the connecting itself filling it in again.
    hub().board().board_id.clear();
    run(hub().rest_calls().rest_connect_coroutine());
    EXPECT_FALSE(hub().fields().connection_success);
    EXPECT_EQ(hub().rest_calls().get_parent_email(), "other@home.example");
    EXPECT_EQ(hub().board().board_id, hub().board().dlv_info->MAC_Address_str());
    // The family's id becomes the name of a folder, so one that leads elsewhere is refused even
    // though the login says it went well.
    server->command(R"(reply login 200 {"loginok":true,"token":"t3","familytoken":"../elsewhere"})");
    run(hub().rest_calls().rest_connect_coroutine());
    EXPECT_TRUE(support::logged("its reply names no valid family") == 1 && !hub().fields().connection_success);
    server->command("heal");

    // Command, whether the call succeeds, and the status read. A reply counts only with a good
    // HTTP status and the right types: the 404 is proper JSON and still fails, and so does a "yes"
    // where a boolean belongs.
    const std::tuple<const char*, bool, Server_Board_Status> cases[] = {
        {R"(reply board-status 200 {"known":true,"confirmed":false})", true, {true, false}},
        {R"(reply board-status 404 {"statusCode":404,"message":"unknown board"})", false, {true, true}},
        {"reply board-status 200 <html>", false, {true, true}},
        {R"(reply board-status 200 {"known":"yes"})", false, {true, true}},
    };
    for (const auto& [command, succeeds, status] : cases) {
        server->command(command);
        // Starts as the opposite of what is expected, so a call that does not set it is noticed.
        // The status starts as true and true, which a failed call has to leave untouched.
        const engine::Slot<bool> success{!succeeds};
        const engine::Slot<Server_Board_Status> read{{true, true}};
        run(hub().rest_calls().rest_get_board_status(hub().rest_calls().get_board_signature(), success, read));
        EXPECT_EQ(*success, succeeds) << command;
        EXPECT_TRUE(read->known == status.known && read->confirmed == status.confirmed) << command;
    }
}

TEST_F(Sync, ABoardThatFallsSilentIsWaitedForTenSecondsAndThenKnownByItsLastKey) {
    world->system<sim::Tabletop>().board().unplug();
    const double asked = engine::Clock::real_now();
    const engine::Slot<std::string> signature;
    run(hub().rest_calls().get_prod_key(signature));
    EXPECT_NEAR(engine::Clock::real_now() - asked, 10, 0.1);
    // The key was read during the fixture's sync, and that one is given once the wait is over.
    EXPECT_EQ(*signature, hub().rest_calls().get_board_signature());
}

TEST_F(Sync, WhatIsDeletedElsewhereIsDeletedHere) {
    draw("frog", frog);
    draw("fish", fish);
    register_child("Leo");
    sync();

    start_and_sync(online, "phone");
    log_in("Mia");
    hub().gallery().delete_element_from_gallery(noon, "fish");
    // The deletion has to reach the server before the phone is closed, or the tablet would find
    // the fish still there.
    ASSERT_TRUE(run_until([] { return !hub().queues().gallery_deletion_sender_coroutine_running(); }));
    server->command("remove Leo");

    // Back on the tablet, which still has both pictures and Leo in its own folder and has to learn
    // of the changes from the server.
    start_and_sync(online);
    EXPECT_THAT(pictures_of("Mia"), ElementsAre("frog"));
    EXPECT_THAT(engine::list_folders(hub().paths().family_users_folder()), ElementsAre(mia));
}

TEST_F(Sync, PicturesSurviveANameClashAnUnreadableNeighbourAndHalfADownload) {
    draw("tablet's frog", frog);
    draw("palm", palm);
    sync();

    start_and_sync(online, "phone");
    log_in("Mia");
    draw("phone's frog", frog);
    draw("fish", fish);
    // The fish was drawn on the phone, so its GIF exists nowhere else: it stays damaged and
    // queued, and must not hold up the others. The palm came from the server, so its missing half
    // can be fetched again.
    engine::remove_path(hub().paths().get_gif_path_of_user(mia, fish));
    engine::remove_path(hub().paths().get_gif_path_of_user(mia, palm));
    sync();
    sync();
    EXPECT_THAT(pictures_of("Mia"), ElementsAre("damaged", "palm", "phone's frog", "tablet's frog"));
    EXPECT_THAT(engine::list_files(hub().paths().gallery_unsynced_folder()), ElementsAre(fish + ".unsynced"));
    // The palm and both frogs, one of them under a new name because the two devices had used the
    // same one. The fish is not among them.
    EXPECT_EQ(on_server("Mia").pictures.size(), 3u);
}

TEST_F(Sync, ASenderStopsAtItsFirstFailureAndPicksUpWhatIsQueuedMeanwhile) {
    const auto finished = [] { return !hub().queues().play_sessions_sender_coroutine_running(); };
    server->command(R"(reply play-session 200 {"success":false})");
    for (const char* start : {"a", "b", "c"}) hub().queues().register_play_session(start, "z", 0, 0, 0);
    ASSERT_TRUE(run_until(finished));
    // A reply with status 200 that says false is a failure too. The sender stops there and leaves
    // the three files in the queue, the first one included.
    EXPECT_EQ(calls_to("play-session"), 1);
    EXPECT_EQ(engine::list_files(hub().paths().play_sessions_folder()).size(), 3u);

    server->command("heal");
    hub().queues().awake_play_sessions_syncer();
    // Waits until the sender is under way again, so that the fourth session is queued while it
    // runs.
    ASSERT_TRUE(run_until([&] { return calls_to("play-session") > 1; }));
    hub().queues().register_play_session("d", "z", 0, 0, 0);
    ASSERT_TRUE(run_until(finished));
    // The one that failed at first, then a, b, c and d.
    EXPECT_EQ(calls_to("play-session"), 5);
    EXPECT_THAT(engine::list_files(hub().paths().play_sessions_folder()), IsEmpty());
}

TEST_F(Sync, AvatarsFollowTheServersListAndOnlyChangedOnesAreFetched) {
    REST_Avatar fox =
        Avatars::load_avatars_list().at(index_of(Avatars::load_avatars_list(), "fox", &REST_Avatar::avatartoken));
    // The fox's checksum differs from the known one in upper and lower case alone, which must not
    // count as a change. The lion and the frog have changed, but the frog's file cannot be had,
    // and the yeti's address is a local file, which is refused.
    std::ranges::transform(fox.sha1, fox.sha1.begin(), tolower);
    const std::string files = server->url() + "/files/avatars/";
    server->command("reply avatars 200 " + to_json(REST_Avatars_List{{
                                               fox,
                                               {"lion", "", "changed", files + "tiger.png"},
                                               {"frog", "", "changed", files + "missing.png"},
                                               {"yeti", "", "new", "file://" + Paths::get_avatar_path("fox")},
                                           }}));
    // Read before the sync, which deletes the pictures of avatars that the server no longer lists.
    // The lion is given the tiger's picture, so that its replacement can be recognised.
    const auto tiger = engine::read_bytes(Paths::get_avatar_path("tiger"));
    sync();
    EXPECT_THAT(hub().avatars().get_all_avatars_guids_reference(), ElementsAre("fox", "lion", "frog"));
    EXPECT_THAT(engine::list_files(Paths::get_avatars_path()), ElementsAre("fox.png", "frog.png", "lion.png"));
    EXPECT_EQ(engine::read_bytes(Paths::get_avatar_path("lion")), tiger);
    EXPECT_EQ(calls_to("avatar-file"), 2);
    sync();
    // The lion is left alone although its checksum is a made-up word that fits no picture, so it
    // is compared with the one listed last time and not worked out from the file.
    EXPECT_EQ(calls_to("avatar-file"), 3) << "only the one that failed is tried again";
}

TEST_F(Sync, TheVersionCheckAlwaysEnds) {
    using enum Nubo::Version_Checking;
    // An answer that cannot be read and one that reports an error both end as OFFLINE, so neither
    // leaves the check running nor asks for an update.
    const std::pair<const char*, Nubo::Version_Checking> cases[] = {
        {"heal", UP_TO_DATE},
        {R"(reply version 200 {"last_mandatory_version":{"major":99}})", MANDATORY_UPDATE_PENDING},
        {"reply version 200 <html>", OFFLINE},
        {"fail version 503", OFFLINE},
    };
    hub().version_check().version_check_url = server->url() + "/version.json";
    for (const auto& [command, state] : cases) {
        server->command(command);
        hub().version_check().check_version();
        EXPECT_TRUE(run_until([] { return hub().version_check().version_checking() != CHECKING; }));
        EXPECT_EQ(hub().version_check().version_checking(), state) << command;
    }
}

// Plants values in the replies that the hub takes its session, addresses and PIN from, then has
// other routes repeat them in their errors, which the log quotes. At the end none of them may be
// found there.
TEST_F(Sync, NoSecretReachesTheLogEvenWhenTheServerRepeatsIt) {
    const std::string signature = hub().rest_calls().get_board_signature();
    // Names the hub's own family, because a login with another one would be turned down and its
    // session not used.
    server->command(
        R"(reply login 200 {"loginok":true,"token":"s3ss10n","parentEmail":"mum@home.example","familytoken":")" +
        hub().fields().family_id + "\"}");
    server->command(R"(reply consent-token 200 {"access_token":"acc3ss"})");
    server->command(
        R"(reply consent-permissions 200 {"nuboDashboard":true,"parent":"dad@work.example","bearer":"acc3ss"})");
    server->command(R"(reply players 200 {"users":[{"playertoken":")" + mia +
                    R"(","nickname":"Mia","password":"p1n"}]})");
    for (const std::string route : {"board-status", "save-date"}) {
        // Also brings a token that the hub has not met before, so hiding the values it already
        // knows is not enough.
        server->command("reply " + route + R"( 500 {"message":"noted: s3ss10n mum@home.example )" + signature +
                        R"(","token":"fr3sh"})");
    }
    // Plain text, not JSON, so the PIN and the key cannot be found by the names of their fields.
    // The key ends in a backslash and a letter, which a pattern or an escaped text could render
    // differently.
    server->command(R"(reply pictures 500 wrong pin p1n or key ap1k3y\x)");
    hub().kws().apiKey = R"(ap1k3y\x)";
    sync();

    // Nor are a refused login's session and address this run's in any other way, and the server may repeat them in
    // what it names, which the log gives as it stands.
    server->command(R"(reply login 403 {"token":"r3fused","parentEmail":"gran@away.example"})");
    run(hub().rest_calls().rest_connect_coroutine());
    server->command(R"(reply avatars 200 {"avatars":[{"avatartoken":"fox","name":"Fox","sha1":"",)"
                    R"("url":"/files/avatars/fox.png?session=r3fused&for=gran@away.example"}]})");
    const engine::Slot<REST_Avatars_List> avatars;
    const engine::Slot<Listing> listing{Listing::failed};
    run(hub().rest_calls().rest_retrieve_avatars_list(avatars, listing, false));
    EXPECT_EQ(*listing, Listing::complete);
    // The address is still logged, with stars in place of the values, so the log stays of use for
    // finding the file.
    EXPECT_EQ(support::logged("fox.png?session=***&for=***"), 1);

    // Shows that the error texts were logged at all. Without this the zeros below would also come
    // from an empty log.
    EXPECT_GT(support::logged("noted:"), 0);
    for (const std::string secret : {"s3ss10n", "acc3ss", "fr3sh", "p1n", "ap1k3y", ".example", "parent@", "r3fused"})
        EXPECT_EQ(support::logged(secret), 0) << secret;
    // The beginning of the signature is enough to fail, so a shortened one in the log is noticed
    // too.
    EXPECT_EQ(support::logged(signature.substr(0, 12)), 0);
}

}  // namespace
}  // namespace vexo
