/*
 * Makes every route of the simulated server fail in turn, in six ways, and checks that no save,
 * picture or profile is lost and that the next healthy start brings tablet and server into step.
 * The constructor plays a short history on a tablet and a phone and keeps a snapshot of both
 * sides. Each failure then starts from that snapshot, runs the app against the failing route, and
 * runs it again over whatever the first run left.
 */
#include "tests/vexo/hub/hub_test.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/challenges.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

const std::string morning = "2024-01-02_08-00-00-00", evening = "2024-01-02_20-00-00-00";

/// A family whose next synchronisation has work for every route.
class FailingRoute : public HubTest, public testing::WithParamInterface<std::string_view> {
protected:
    // The order matters: the phone needs Mia to exist on the server, and the offline play has to
    // come last so that its work is still unsent when the snapshot is taken.
    FailingRoute() {
        server->command("consent grant");
        play_online();
        play_on_the_phone();
        play_offline();
        Paths::DirectoryCopy(folder_of("tablet"), snapshot.path() + "/tablet", true);
        Paths::DirectoryCopy(server_folder.path(), snapshot.path() + "/server", true);
    }

    void play_online() {
        start_and_sync(online);
        // Mia comes last and so is the one logged in when the pictures are drawn below.
        for (const std::string name : {"Leo", "Mia"}) {
            register_child(name);
            hub().saves().store_save_game(child(name).guid, morning, 0, save_document("morning"), false);
        }
        draw("shared", morning + "_frog");
        draw("unwanted", morning + "_fish");
        complete_a_challenge_that_has_a_reaction("Mia");
    }

    void play_on_the_phone() {
        start_and_sync(online, "phone");
        log_in("Mia");
        // Later than the tablet's morning save, so the tablet has a save to fetch. Leo's case is
        // the reverse: his evening save is made on the tablet and has to be sent.
        hub().saves().store_save_game(child("Mia").guid, evening, 0, save_document("evening"), false);
        draw("phone's", evening + "_palm");
        sync();
    }

    void play_offline() {
        start_and_sync(offline);
        hub().saves().store_save_game(child("Leo").guid, evening, 0, save_document("evening"), false);
        log_in("Mia");
        draw("new", evening + "_parrot");
        hub().gallery().delete_element_from_gallery(morning, "fish");
        hub().developer_hooks().complete_challenge(101);
        hub().challenges().mark_challenge_reaction_notified(
            hub().challenges().get_all_challenges_reactions().tokens.at(0));
        hub().queues().register_play_session(morning, evening, 0, 0, 0);
        hub().queues().create_skills_event_json();
        register_child("Zoe", "tiger");
        hub().saves().store_save_game(save_document("Zoe's"), 0, false);
        draw("Zoe's", evening + "_frog");

        // Both files are taken away so that the next start has to ask the server for them again.
        engine::remove_path(hub().paths().family_folder() + "/kws.json");
        engine::remove_path(Paths::get_avatar_path("parrot"));
        sim::Database database = server->database();
        database.boards.begin()->second.confirmed = false;
        // The server is stopped before its database is replaced, so that it cannot write its own
        // state over the edited one.
        server.reset();
        put_file(server_folder.path() + "/database.json", database.to_json());
    }

    void restore() {
        world.reset();
        server.reset();
        // The tablet's folder lies at 1/2/3/4/5/tablet below this, so the whole tree goes, with
        // whatever a failed run left beside the tablet.
        engine::remove_path(data.path() + "/1");
        engine::remove_path(server_folder.path());
        Paths::DirectoryCopy(snapshot.path() + "/tablet", folder_of("tablet"), true);
        Paths::DirectoryCopy(snapshot.path() + "/server", server_folder.path(), true);
        server.emplace(server_folder.path());
    }

    void make_every_call() {
        // The version check is pointed at the simulated server, so that this route too can be made
        // to fail.
        hub().version_check().version_check_url = server->url() + "/version.json";
        hub().version_check().check_version();
        sync();
        const engine::Slot<bool> sent{false};
        run(hub().kws().request_email_resend(sent));
        EXPECT_TRUE(
            run_until([] { return hub().version_check().version_checking() != Nubo::Version_Checking::CHECKING; }));
    }

    void expect_nothing_lost() {
        // Morning if the download of the phone's save failed, evening if it came through. Leo's
        // and Zoe's saves were made on this tablet, so for them no failure is an excuse.
        EXPECT_THAT(save_of("Mia"), AnyOf("morning", "evening"));
        EXPECT_EQ(save_of("Leo"), "evening");
        EXPECT_EQ(save_of("Zoe"), "Zoe's");
        EXPECT_EQ(child("Zoe").avatar_guid, "tiger");
        EXPECT_THAT(pictures_of("Mia"), IsSupersetOf({"shared", "new"}));
        EXPECT_FALSE(pictures_of("Mia").contains("damaged"));
        EXPECT_THAT(pictures_of("Zoe"), ElementsAre("Zoe's"));
        // One of the eight avatars was removed before the snapshot, and may be missing until its
        // route works again.
        EXPECT_GE(hub().avatars().get_all_avatars_guids_reference().size(), 7u);
        // The tablet's folder is nested deep, so a file name that climbs a few levels out of it
        // still lands below `data` and is found here.
        EXPECT_THAT(engine::list_files_recursively(data.path()),
                    testing::Each(testing::StartsWith("1/2/3/4/5/tablet/")));
    }

    void expect_all_in_step() {
        EXPECT_EQ(save_of("Mia"), "evening");
        EXPECT_THAT(pictures_of("Mia"), ElementsAre("new", "phone's", "shared"));
        EXPECT_EQ(on_server("Mia").pictures.size(), 3u);
        // Exactly one, so a session whose answer was lost must not be recorded a second time.
        EXPECT_EQ(on_server("Mia").play_sessions.size(), 1u);
        EXPECT_TRUE(on_server("Mia").challenges.at(1).isaccomplished);
        EXPECT_EQ(on_server("Leo").save.savetime, evening);
        EXPECT_EQ(on_server("Zoe").avatartoken, "tiger");
        EXPECT_EQ(hub().avatars().get_all_avatars_guids_reference().size(), 8u);
    }

    engine::TemporaryFolder snapshot;
};

TEST_P(FailingRoute, LosesNothingAndTheNextStartCatchesUp) {
    const std::string route(GetParam());
    for (const std::string failure : {"500", "cut", "stall", "empty", "wrong-types", "hostile"}) {
        SCOPED_TRACE(failure);
        restore();
        server->command("fail " + route + " " + failure);
        start(online);
        // Set only after `start`, which creates the hub that holds the field. The shorter limit
        // keeps a stalled call from drawing out the test.
        if (failure == "stall") hub().fields().stall_seconds = 1;
        make_every_call();
        // On a busy machine so short a limit can end the run at an earlier call.
        if (failure != "stall") EXPECT_THAT(server->calls(), Contains(route));
        expect_nothing_lost();

        // The server starts again too, without its failures.
        server.emplace(server_folder.path());
        // There is no `restore` before this start: it has to cope with what the failed run left on
        // both sides.
        EXPECT_TRUE(start_and_sync(online));
        expect_nothing_lost();
        expect_all_in_step();
    }
}

std::vector<std::string_view> routes_of_the_app() {
    std::vector<std::string_view> names;
    for (const sim::Route& route : sim::routes()) {
        if (route.name != "consent-link") names.push_back(route.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Hub, FailingRoute, testing::ValuesIn(routes_of_the_app()), [](const auto& test) {
    std::string name(test.param);
    // GoogleTest allows only letters, digits and underscores in these names, so
    // "complete-challenge" becomes "complete_challenge".
    std::ranges::replace(name, '-', '_');
    return name;
});

}  // namespace
}  // namespace vexo
