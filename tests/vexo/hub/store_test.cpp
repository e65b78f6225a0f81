/*
 * Runs the hub with no server and checks what it leaves on disk and what a later start makes of
 * it. The fixture brings the hub up offline and registers one child, Mia; a restart within a test
 * goes through start_and_sync, so what is still there afterwards was read from files. Some tests
 * put files in place by hand, in the state that an interrupted run would leave, and one kills a
 * forked copy of the process in the middle of saving. The last two leave the folders alone at
 * first and go in through the hub's type description, as data scripts and the console do.
 */
#include <sys/mman.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "engine/animation/animator.h"
#include "engine/base/yaml.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "tests/vexo/hub/hub_test.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"

namespace vexo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Store : public HubTest {
protected:
    // Registering a child also logs it in, so the tests can use the calls that take no guid and
    // mean Mia by them.
    Store() {
        start_and_sync(offline);
        register_child("Mia");
    }
};

TEST_F(Store, WithNoServerEverythingIsThereAfterARestartAndIsPrivate) {
    hub().settings().set_handed(Nubo::Handed::LEFT);
    hub().avatars().change_avatar("panda");
    hub().settings().enable_music(false);
    ASSERT_TRUE(hub().saves().store_save_game("level 1", 3, true));
    // The clock moves with the frames. Without a wait both saves would carry the same date and so
    // the same file name, and the single file expected below would not show that storing a save
    // deletes the one before.
    run_for(1);
    ASSERT_TRUE(hub().saves().store_save_game("level 2 ✓", 7, true));
    EXPECT_THAT(engine::list_files(hub().paths().save_game_folder()), ElementsAre(Dates::get_now_date() + ".json"));

    // Returns false because no server was reached, which must not keep the stored data from being
    // loaded. A start logs nobody in, hence the login that follows.
    EXPECT_FALSE(start_and_sync(offline));
    log_in("Mia");
    EXPECT_EQ(hub().saves().read_save_game(), "level 2 ✓");
    EXPECT_EQ(hub().saves().get_current_completion_percentage(child("Mia").guid), 7);
    EXPECT_TRUE(hub().settings().get_sfx_on() && !hub().settings().get_music_on() && child("Mia").left_handed);
    EXPECT_EQ(hub().avatars().get_all_avatars_guids_reference().size(), 8u);
    EXPECT_EQ(hub().avatars().avatar_texture(), hub().avatars().avatar_texture("panda"));
    // Rules out that the line above holds merely because both lookups fell back to the default
    // picture, as the unknown unicorn does next.
    EXPECT_NE(hub().avatars().avatar_texture(), hub().fields().default_avatar_texture);
    EXPECT_EQ(hub().avatars().avatar_texture("unicorn"), hub().fields().default_avatar_texture);
    EXPECT_EQ(hub().version_check().version_checking(), Nubo::Version_Checking::OFFLINE);

    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::data_folder())) {
        // 0700 and 0600 give access to the owner alone. The comparison is exact, so a file written
        // with wider default permissions fails here, and so does one with fewer.
        EXPECT_EQ(static_cast<int>(entry.status().permissions()), entry.is_directory() ? 0700 : 0600) << entry;
    }

    // Another board is another family.
    start_and_sync(offline, "tablet", "Other");
    EXPECT_THAT(hub().fields()._users, IsEmpty());
    // With nobody logged in there is no folder to save to, so the call refuses instead of making
    // one.
    EXPECT_FALSE(hub().saves().store_save_game("nobody's", 0, false));
}

TEST_F(Store, TheNewestReadableSaveCountsAndAnUnreadableOneIsKeptAside) {
    const std::string mia = child("Mia").guid;
    hub().saves().store_save_game(mia, "2024-01-01_00-00-00-00", 1, "oldest", false);
    // Read now, because storing the next save deletes this file. It is put back below, so that two
    // readable saves lie side by side.
    const std::string oldest = *engine::read_text(hub().saves().save_game_path());
    hub().saves().store_save_game(mia, "2024-01-02_00-00-00-00", 2, "good", false);
    put_file(hub().paths().compute_save_game_path(mia, "2024-01-01_00-00-00-00"), oldest);
    // Two ways to be unreadable: this record breaks off after 40 characters and is no longer JSON,
    // while the next one is whole JSON around a payload that holds no save. Both are dated later
    // than the good save, so the reader meets them first.
    put_file(hub().paths().compute_save_game_path(mia, "2024-01-03_00-00-00-00"), oldest.substr(0, 40));
    put_file(hub().paths().compute_save_game_path(mia, "2024-01-04_00-00-00-00"),
             to_json(REST_Save_Game{"2024-01-04_00-00-00-00", "////"}));

    EXPECT_EQ(hub().saves().read_save_game(), "good");
    EXPECT_EQ(hub().saves().get_current_save_date(), "2024-01-02_00-00-00-00");
    // The saves of the 3rd and 4th were moved here rather than deleted. Those of the 1st and 2nd
    // stay in the save folder, since reading does not tidy up readable ones.
    EXPECT_EQ(engine::list_files(hub().paths().user_folder() + "/savegame_unreadable").size(), 2u);
    // As a kill between storing a save and deleting the one before leaves it, until the next start.
    EXPECT_EQ(engine::list_files(hub().paths().save_game_folder(mia)).size(), 2u);
    start_and_sync(offline);
    EXPECT_EQ(engine::list_files(hub().paths().save_game_folder(mia)).size(), 1u);
    log_in("Mia");

    EXPECT_FALSE(hub().saves().store_save_game(mia, REST_Save_Game{"2024-01-05_00-00-00-00", "not Base64"}, false));
    EXPECT_FALSE(hub().saves().store_save_game(mia, "../escaped", 0, "bad date", false));
    // A folder with something in it stands where the file should go, so the write fails whatever
    // rights the test runs with. The refusals above fail earlier, on the payload and on a date
    // that would lead out of the save folder.
    engine::make_folder(hub().paths().compute_save_game_path(mia, "2024-01-06_00-00-00-00") + "/in the way");
    EXPECT_FALSE(hub().saves().store_save_game(mia, "2024-01-06_00-00-00-00", 0, "unwritable", false));
    EXPECT_EQ(hub().saves().read_save_game(), "good");
}

// A forked child saves in a loop while the parent kills it at a random moment, 200 times over on
// the same folder. After each kill the parent reads the save back: it has to be a whole one, and
// one of the two that the kill can have fallen between.
TEST_F(Store, KilledWhileSavingItAlwaysReadsTheOldSaveOrTheNewOne) {
    const std::string mia = child("Mia").guid;
    // The number tells which save was read, and the long tail gives a half-written one something
    // to lack.
    const auto text_of = [](int n) { return std::to_string(n) + std::string(20'000, 'x'); };
    const auto save = [&](int n) {
        // The dates grow with n, so that a higher number is a later save: 12345 becomes
        // 2024-01-01_00-01-23-45.
        const std::string date = fmt::format("2024-01-01_00-{:02}-{:02}-{:02}", n / 10'000, n / 100 % 100, n % 100);
        return hub().saves().store_save_game(mia, date, 0, text_of(n), false);
    };
    // Ordinary memory is copied at a fork, and the parent would never see the child count. A
    // shared mapping is seen by both, and keeps the count from one child to the next.
    void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<int>& finished = *new (shared) std::atomic<int>(0);

    std::mt19937 random(1);
    for (int kill_count = 0; kill_count < 200; ++kill_count) {
        const int before = finished;
        const pid_t saver = fork();
        if (saver == 0) {
            while (save(finished + 1)) ++finished;
            // Leaves without running the exit handlers and static destructors that the child
            // inherited from the parent.
            _exit(1);
        }
        while (finished == before) ASSERT_EQ(waitpid(saver, nullptr, WNOHANG), 0) << "a save failed";
        // The loop above waits for one finished save, so the kill falls among saves and not into
        // the start of the process. If a save fails, the child exits, waitpid returns its id
        // instead of 0, and the test ends rather than hangs.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        kill(saver, SIGKILL);
        // SIGKILL takes effect some time after the call. Once the child is reaped, nothing writes
        // to the folder any more and the count stands still.
        waitpid(saver, nullptr, 0);

        const std::string read = save_of("Mia");
        // The child counts after a save has returned. Killed after storing save 8 but before
        // counting it, it leaves 7 in the counter and 8 on disk, so both are right.
        ASSERT_TRUE(read == text_of(finished) || read == text_of(finished + 1)) << read.substr(0, 20);
    }
    EXPECT_FALSE(engine::folder_exists(hub().paths().user_folder() + "/savegame_unreadable"));
    munmap(shared, sizeof(int));
}

TEST_F(Store, AFamilyMoveThatWasCutShortIsCompletedEvenOffline) {
    hub().saves().store_save_game("Mia's", 0, false);
    register_child("Leo");
    hub().saves().store_save_game("Leo's", 0, false);
    // Copied now, because family_id names the new family once the move is done.
    const std::string local = hub().fields().family_id, mia = child("Mia").guid;
    // This note, with the family moved from and the one moved to, is what tells the next start
    // that a move is unfinished. Mia's folder is then moved by hand and Leo's left behind, which
    // is how a move cut short half way looks.
    put_file(engine::data_folder() + "/family_move.json", to_json(Family_Move{local, "backend"}));
    put_file(Paths::family_folder("backend") + "/kws.json", "{}");
    engine::make_folder(Paths::family_users_folder("backend"));
    ASSERT_TRUE(engine::move_path(hub().paths().user_folder(mia), Paths::family_users_folder("backend") + "/" + mia));
    // Leo's save is in the way at first: the move goes as far as it can, and is kept to be finished later.
    const std::string leos = Paths::family_users_folder(local) + "/" + child("Leo").guid;
    const std::string in_the_way = Paths::family_users_folder("backend") + "/" + child("Leo").guid + "/" +
                                   engine::list_files_recursively(leos).front();
    put_file(in_the_way, "older");
    start_and_sync(offline);
    EXPECT_EQ(support::logged("has not moved completely yet"), 1);
    EXPECT_TRUE(engine::file_exists(engine::data_folder() + "/family_move.json"));
    EXPECT_TRUE(engine::folder_exists(leos));

    engine::remove_path(in_the_way);
    start_and_sync(offline);
    EXPECT_EQ(hub().fields().family_id, "backend");
    EXPECT_EQ(save_of("Mia"), "Mia's");
    EXPECT_EQ(save_of("Leo"), "Leo's");
    EXPECT_FALSE(engine::folder_exists(Paths::family_folder(local)));
    EXPECT_FALSE(engine::file_exists(engine::data_folder() + "/family_move.json"));
    EXPECT_FALSE(hub().profiles().locally_delete_user(mia));

    // Cut short once the folders had moved, the move has nothing left to do but to say so.
    put_file(engine::data_folder() + "/family_move.json", to_json(Family_Move{local, "backend"}));
    start_and_sync(offline);
    EXPECT_FALSE(engine::file_exists(engine::data_folder() + "/family_move.json"));
    // Still 1 from the first attempt: the message did not come again.
    EXPECT_EQ(support::logged("has not moved completely yet"), 1);
}

TEST_F(Store, TheGameHearsOfALogoutInTimeToSaveButNotOfADeletion) {
    hub().user().on_user_pre_log_out.add(hub(), [] { hub().saves().store_save_game("at logout", 0, false); });
    // Registering Leo logs Mia out. The hook runs while she is still the logged-in child, so its
    // save lands in her folder.
    register_child("Leo");
    EXPECT_EQ(save_of("Mia"), "at logout");

    EXPECT_TRUE(hub().profiles().locally_delete_user());
    EXPECT_FALSE(LoggedUser::UserLoggedIn() || hub().profiles().log_out_user());
    hub().profiles().locally_delete_user();
    // Had the hook run when Leo was deleted, its save would have brought his folder back.
    EXPECT_THAT(engine::list_folders(hub().paths().family_users_folder()), ElementsAre(child("Mia").guid));
    EXPECT_THAT(engine::list_files(hub().paths().family_folder()), ElementsAre(child("Mia").guid));
}

TEST_F(Store, GalleryNamesSplitRenameAndList) {
    std::string date, identifier;
    Gallery::extract_date_and_identifier_from_gallery_element_name("2019-05-04_13-07-09-42_tree_frog", date,
                                                                   identifier);
    EXPECT_EQ(date + "|" + identifier, "2019-05-04_13-07-09-42|tree_frog");

    const std::string mia = child("Mia").guid;
    EXPECT_TRUE(hub().gallery().GalleryIsEmpty(mia));
    // The next hundredth first, after 99 the 00 of the same second, and on past a name that any file takes.
    const auto renamed = [&](const std::string& subject, const std::string& hundredths) {
        draw(subject, "2019-05-04_13-07-09-" + hundredths + "_frog");
        // The date up to the hundredths is 20 characters long, so the two from position 20 on are
        // the new hundredths.
        return hub().gallery().rename_gallery_element(mia, "2019-05-04_13-07-09-" + hundredths + "_frog").substr(20, 2);
    };
    EXPECT_EQ(renamed("first", "99"), "00");
    EXPECT_EQ(renamed("second", "99"), "01");
    EXPECT_EQ(renamed("third", "42"), "43");
    // 43 is taken by the third picture, 44 by a marker alone and 45 by a GIF alone, so the next
    // picture from 42 has to go on to 46.
    hub().gallery().create_unsynced_marker_for_gallery_element("2019-05-04_13-07-09-44_frog");
    put_file(hub().paths().get_gif_path_of_user({}, "2019-05-04_13-07-09-45_frog"), "GIF89a");
    EXPECT_EQ(renamed("fourth", "42"), "46");
    engine::remove_path(hub().paths().get_unsynced_gallery_marker_path(mia, "2019-05-04_13-07-09-44_frog"));
    engine::remove_path(hub().paths().get_gif_path_of_user(mia, "2019-05-04_13-07-09-45_frog"));
    EXPECT_THAT(engine::list_files(hub().paths().gallery_unsynced_folder()),
                ElementsAre("2019-05-04_13-07-09-00_frog.unsynced", "2019-05-04_13-07-09-01_frog.unsynced",
                            "2019-05-04_13-07-09-43_frog.unsynced", "2019-05-04_13-07-09-46_frog.unsynced"));

    draw("stray", "short");
    // The pictures' contents come in alphabetical order here, while the items below follow the
    // file names: hundredths 00, 01, 43 and 46, which makes items[1] the second picture. The stray
    // one has no date in its name and is in neither list.
    EXPECT_THAT(pictures_of("Mia"), ElementsAre("first", "fourth", "second", "third"));
    std::vector<Gallery_Item> items;
    hub().gallery().get_ar_customized_gallery_items_data(items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].identifier, (Gallery_Item::Identifier{"2019-05-04_13-07-09-01", "frog"}));
    EXPECT_EQ(engine::read_text(items[1].texture_path), "\x89PNG second");

    AR_Object object{{}, "flower"};
    EXPECT_TRUE(hub().gallery().get_ar_object(object));
    EXPECT_EQ(object.markers_quadruple, (ar::Markers_Quadruple{7, 6, 5, 4}));
    // The same object is used again, so a failed lookup also has to clear the markers that the
    // successful one left in it.
    object.object_identifier = "unicorn";
    EXPECT_FALSE(hub().gallery().get_ar_object(object) || object.markers_quadruple.is_valid());

    // A picture that the gallery shows is read once.
    const std::string shown = data.path() + "/shown.png";
    const engine::Bytes png = engine::Image(3, 2, {40, 120, 255}).to_png();
    put_file(shown, std::string(png.begin(), png.end()));
    const auto texture = hub().gallery().get_texture(shown);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->wrap, engine::TextureWrap::repeat) << "a coloured model's pattern tiles";
    EXPECT_EQ(hub().gallery().get_texture(shown), texture);
}

TEST_F(Store, TheTabPlaysEachStateOnceAndOffersTheGalleryOnlyWithAPicture) {
    const auto tab = spawn("{Button: {}, Animator: {states: {Show: {scale: {9: 1}}, Hide: {scale: {9: 0}}}}}");
    hub().front_end().animator = tab->get<engine::Animator>();
    hub().front_end().galleryBtn = tab->get<engine::ui::Button>();
    hub().front_end().show_popup_animation_state_name = "Show";
    hub().front_end().hide_popup_animation_state_name = "Hide";

    hub().front_end().hide_tab();
    EXPECT_EQ(hub().front_end().animator->state(), "");
    hub().front_end().show_tab();
    EXPECT_FALSE(hub().front_end().galleryBtn->interactable);
    run_for(1);
    hub().front_end().show_tab();
    // A second show leaves the running state alone. Had it started again, the state's time would
    // be back near zero instead of about a second.
    EXPECT_GT(hub().front_end().animator->state_time(), 0.5f);

    draw("frog", "2019-05-04_13-07-09-00_frog");
    hub().front_end().hide_tab();
    EXPECT_EQ(hub().front_end().animator->state(), "Hide");
    hub().front_end().show_tab();
    EXPECT_TRUE(hub().front_end().galleryBtn->interactable);
}

TEST_F(Store, DataScriptsAndTheConsoleReachEachPartByTheHubsNames) {
    const engine::Type& type = engine::type_of<Nubo>();
    // One flat list of names, although the fields live in three different parts of the hub: the
    // version check, the shared fields and the front end.
    type.apply(&hub(), engine::parse_yaml("{version_check_url: 'http://version.example', stall_seconds: 7, "
                                          "hide_popup_animation_state_name: Hide}"));
    EXPECT_EQ(hub().version_check().version_check_url, "http://version.example");
    EXPECT_EQ(hub().fields().stall_seconds, 7);
    EXPECT_EQ(hub().front_end().hide_popup_animation_state_name, "Hide");

    const engine::Value off[] = {false};
    type.find_method("enable_music", 1)->call(&hub(), off);
    hub().settings().set_handed(Nubo::Handed::LEFT);
    for (const auto& [path, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Nubo.music_on", "false"},
             {"Nubo.sfx_on", "true"},
             {"Nubo.handed", "LEFT"},
             {"Nubo.logged_user_name", "Mia"},
             {"Nubo.UserLoggedIn", "true"},
             {"Nubo.user_count", "1"},
             {"Nubo.stall_seconds", "7"},
             {"Nubo.version_checking", "OFFLINE"},
         }) {
        EXPECT_EQ(engine::read_path(path).to_string(), value) << path;
    }
}

TEST_F(Store, TheConsolesHooksDoWhatTheirNamesSay) {
    const engine::Type& type = engine::type_of<Nubo>();
    const auto call = [&](const char* name, std::vector<engine::Value> arguments = {}) {
        type.find_method(name, arguments.size())->call(&hub(), arguments);
    };
    call("debug_duplicate_gallery_elements", {1});
    EXPECT_EQ(support::logged("there is no gallery element to duplicate"), 1);
    draw("frog", "2019-05-04_13-07-09-00_frog");
    call("debug_duplicate_gallery_elements", {1});
    // The copy has the same content under another name, hence frog twice.
    EXPECT_THAT(pictures_of("Mia"), ElementsAre("frog", "frog"));

    call("test_store_save_game");
    // The completion is reported in a later frame. The text counted stops before the result, so
    // this holds for a failed upload as well as for a successful one.
    EXPECT_TRUE(run_until([] { return support::logged("save game completion success: ") == 1; }));
    call("test_read_save");
    EXPECT_EQ(support::logged("read save game:\ntest save game"), 1);
}

}  // namespace
}  // namespace vexo
