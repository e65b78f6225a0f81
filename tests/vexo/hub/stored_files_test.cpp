#include <nlohmann/json.hpp>

#include "tests/vexo/hub/hub_test.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

// The tablets hold files that an earlier version of the app wrote, so the names and keys below are spelt out here
// rather than asked of the code that writes and reads them: renaming one in both places would pass every other test,
// and strand what the children already have.

const std::string morning = "2024-01-02_08-00-00-00", evening = "2024-01-02_20-00-00-00";
const std::string fish = morning + "_fish", frog = morning + "_frog";

/// Mia, who is known to the backend, on a tablet that is offline for now.
class StoredFiles : public HubTest {
protected:
    StoredFiles() {
        server->command("consent grant");
        start_and_sync(online);
        register_child("Mia");
        mia = child("Mia").guid;
        start_and_sync(offline);
        log_in("Mia");
    }

    std::string family_folder() const { return engine::data_folder() + "/" + hub().fields().family_id; }
    std::string in_mia(const std::string& path) const { return family_folder() + "/users/" + mia + "/" + path; }

    std::string mia;
};

TEST_F(StoredFiles, EachQueueKeepsItsRequestsWhereTheTabletsHaveThem) {
    server->command("challenge Mia 100");
    struct Queued {
        std::function<bool()> queue_one;
        std::string file;        ///< Under the child's folder.
        nlohmann::json content;  ///< Null where only the name counts.
        std::string route;       ///< What the backend is asked once the file is sent.
    };
    // Nothing here waits a frame, so the clock stands still.
    const std::string now = Dates::get_now_date();
    const Queued queued[] = {
        {[] { return hub().queues().create_gallery_deletion_json(fish); },
         "gallery_deletion/" + now + ".json",
         {{"guid", mia}, {"name", fish}},
         "delete-picture"},
        {[] { return hub().queues().create_challenge_completion_json("100", "7"); },
         "challenges_completion/100.json",
         {{"user_guid", mia}, {"challenge_guid", "100"}, {"completion_date", now}, {"content", "7"}},
         "complete-challenge"},
        {[&] { return hub().queues().create_create_challenge_reaction_notified_json(mia, "100"); },
         "challenges_reaction_notified/100.json",
         {{"challengetoken", "100"}},
         "reaction-seen"},
        {[] { return hub().queues().register_play_session(morning, evening, 50, 3, 9); },
         "play_sessions/" + morning + "_-_" + evening + ".json",
         {{"playertoken", mia},
          {"startTime", morning},
          {"endTime", evening},
          {"completionPercentage", 50},
          {"numOfCompletedAchievements", 3},
          {"numOfTotalAchievements", 9}},
         "play-session"},
        {[] {
             hub().queues().create_skills_event_json();
             return true;
         },
         "skills_events/" + now + ".json",
         {{"guid", ""}},
         "skill-event"},
        // The picture's own files are where the game puts them, and the marker is what queues it.
        {[&] {
             put_file(in_mia("ar_textures/" + frog + ".png"), "\x89PNG frog");
             put_file(in_mia("gifs/" + frog + ".gif"), "GIF89a frog");
             return hub().gallery().create_unsynced_marker_for_gallery_element(frog);
         },
         "gallery_unsynced/" + frog + ".unsynced", nullptr, "put-picture"},
    };
    for (const Queued& request : queued) {
        SCOPED_TRACE(request.file);
        EXPECT_TRUE(request.queue_one());
        const auto text = engine::read_text(in_mia(request.file));
        EXPECT_TRUE(text);
        if (text && !request.content.is_null()) EXPECT_EQ(nlohmann::json::parse(*text), request.content);
    }

    EXPECT_TRUE(start_and_sync(online));
    for (const Queued& request : queued) {
        SCOPED_TRACE(request.file);
        EXPECT_FALSE(engine::file_exists(in_mia(request.file)));
        EXPECT_EQ(calls_to(request.route), 1);
    }
    EXPECT_EQ(on_server("Mia").play_sessions.size(), 1u);
    EXPECT_TRUE(on_server("Mia").pictures.contains(frog));
}

TEST_F(StoredFiles, ASaveAndAProfileGiveBackTheSwitchesThatTheyHold) {
    // "level 3", deflated without a header, in Base64.
    const std::string payload = "y0ktS81RMAYA";
    for (const bool sfx : {false, true}) {
        for (const bool music : {false, true}) {
            SCOPED_TRACE(fmt::format("sound effects {}, music {}", sfx, music));
            const std::string save =
                fmt::format(R"({{"savetime":"{}","payload":"{}","completionPercentage":12.5,"sfxOn":{},"musicOn":{}}})",
                            morning, payload, sfx, music);
            engine::remove_path(in_mia("savegame"));
            put_file(in_mia("savegame/" + morning + ".json"), save);
            hub().settings().enable_sfx(!sfx);
            hub().settings().enable_music(!music);

            EXPECT_EQ(hub().saves().read_save_game(), "level 3");
            EXPECT_EQ(hub().saves().get_current_completion_percentage(mia), 12.5f);
            EXPECT_EQ(hub().settings().get_sfx_on(), sfx);
            EXPECT_EQ(hub().settings().get_music_on(), music);
        }
    }

    // The profile sits in the family's folder beside "users", under the child's id alone.
    for (const bool left_handed : {true, false}) {
        SCOPED_TRACE(fmt::format("left-handed {}", left_handed));
        put_file(family_folder() + "/" + mia,
                 fmt::format(R"({{"guid":"{}","name":"Mia","pin":"","avatar_guid":"panda","left_handed":{}}})", mia,
                             left_handed));
        start_and_sync(offline);
        EXPECT_EQ(child("Mia").avatar_guid, "panda");
        EXPECT_EQ(child("Mia").left_handed, left_handed);
    }
}

}  // namespace
}  // namespace vexo
