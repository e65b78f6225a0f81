/*
 * Takes challenges from the simulated server through the periodic synchronisation into the
 * achievement system, and brings completions, reactions and play sessions back to the server. The
 * tests steer the server by text commands, wait with `refresh` until the app has caught up, and
 * then compare the app's lists, the tasks and the server's records. Failures are switched on
 * between rounds to show what is kept, sent again or dropped.
 */
#include "vexo/hub/sync/challenges.h"
#include "engine/ui/box.h"
#include "engine/ui/text.h"
#include "tests/vexo/hub/hub_test.h"
#include "vexo/hub/analytics/data_tracker.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/challenges/achievement_system_core.h"
#include "vexo/hub/challenges/parental_notification_manager.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// An achievement that is its own store.
struct Task : Achievement, ISaveData {
    // Numbers are kept as decimal text, so 3 is stored as "3". Reading a key that was never set
    // throws, since both getters use `at`; ask `HasKey` first.
    std::map<std::string, std::string> stored;
    int resets = 0;

    void complete() {
        // Field and store are both set before the system is told, so that it finds the two in
        // agreement.
        SaveBool("completed", completed = true);
        AchievementSystemCore::I->OnAchievementComplete(*this);
    }

    float GetProgress() const override { return 0; }
    void DisposeListeners() override {}
    void Reset() override { ++resets; }
    ISaveData& SaveData() override { return *this; }

    bool HasKey(const std::string& key) const override { return stored.contains(key); }
    void SetInt(const std::string& key, int value) override { stored[key] = std::to_string(value); }
    int GetInt(const std::string& key) const override { return std::stoi(stored.at(key)); }
    void SetString(const std::string& key, const std::string& value) override { stored[key] = value; }
    std::string GetString(const std::string& key) const override { return stored.at(key); }
    void Save() override {}
};

class Challenges : public HubTest {
protected:
    Challenges() {
        server->command("consent grant");
        start_and_sync(online);
        register_child("Mia");
        system = engine::create_object("Achievements")->add<AchievementSystemCore>();
        // Uid 0 stays an ordinary achievement, while 1 to 3 are challenges. Ids from the server
        // such as "banana" or "9" therefore match no task here.
        for (int id = 0; id < 4; ++id) {
            auto task = std::make_shared<Task>();
            task->uid = id;
            task->Name = fmt::format("Task {}", id);
            task->isChallange = id > 0;
            system->achievements.push_back(task);
        }
    }

    Task& task(int id) const { return static_cast<Task&>(*system->achievements.at(id)); }
    void set(std::initializer_list<const char*> ids) {
        for (const std::string id : ids) server->command("challenge Mia " + id);
    }
    /// Until the periodic synchronisation has gone all the way round.
    void refresh() {
        // One more call would not do: it may belong to a round that began before the test's last
        // command. With 5 calls so far, the wait is for the 7th, and the whole round between the
        // 6th and the 7th has seen the command.
        const int wanted = calls_to("challenges") + 2;
        ASSERT_TRUE(run_until([&] { return calls_to("challenges") >= wanted; }, 120));
    }
    // Row 1 holds the ids and row 0 the tokens, with the same challenge at the same position in
    // both.
    Nubo::Texts offered() const { return hub().challenges().get_all_challenges()[1]; }

    engine::Ref<AchievementSystemCore> system;
};

TEST_F(Challenges, TheFirstThreeAreOfferedInTheServersOrderAndNonePaysTwice) {
    set({"9", "8", "7", "6", "5"});
    refresh();
    EXPECT_THAT(offered(), ElementsAre("9", "8", "7"));

    server->command("fail complete-challenge 500");
    // Position 1 is the second challenge offered, "8".
    const std::string token = hub().challenges().get_all_challenges()[0][1];
    // The completion is accepted although the server refuses it. "8" leaves the offer at once and
    // "6" moves up, while the completion waits in a file for a later round.
    EXPECT_TRUE(hub().challenges().mark_challenge_completion(token));
    refresh();
    EXPECT_THAT(offered(), ElementsAre("9", "7", "6"));

    server->command("heal");
    server->command("fail challenges 500");
    refresh();
    // The waiting completion got through after `heal`, so its file is gone. The 500 on the list
    // itself leaves the last known offer standing.
    EXPECT_THAT(engine::list_files(hub().paths().challenges_completion_folder()), IsEmpty());
    EXPECT_THAT(offered(), ElementsAre("9", "7", "6"));
    EXPECT_FALSE(hub().challenges().mark_challenge_completion(token));

    // Unlike a 500, a 404 is taken as an answer: there are no challenges, and the offer is
    // emptied.
    server->command("fail challenges 404");
    refresh();
    EXPECT_THAT(offered(), IsEmpty());
}

TEST_F(Challenges, OneRoutineAsksEveryFiveSecondsUntilTheLogout) {
    log_in("Mia");
    log_in("Mia");
    refresh();
    const int before = calls_to("challenges");
    // `refresh` has just returned on a call, so the next ones are due after about 5 and 10
    // seconds. A second routine left over from the second login would add its own calls and exceed
    // two.
    run_for(12);
    EXPECT_LE(calls_to("challenges") - before, 2);

    hub().profiles().log_out_user();
    // Gives calls still under way at the logout time to end before the total is taken.
    run_for(12);
    const std::size_t calls = server->calls().size();
    run_for(12);
    EXPECT_EQ(server->calls().size(), calls);
}

TEST_F(Challenges, AssignmentsActivateOnceAndACompletedOneWaitsForItsReward) {
    int changes = 0;
    system->on_refreshed_challenges.add(*system, [&] { ++changes; });
    set({"1", "banana", "2"});
    refresh();
    // The second round brings the same assignments again, which must neither reset the tasks nor
    // report another change.
    refresh();
    EXPECT_TRUE(task(1).isActive && task(2).isActive && !task(3).isActive);
    EXPECT_EQ(task(1).stored.at("ach_1_guid"), hub().challenges().get_all_challenges()[0][0]);
    EXPECT_EQ(task(1).resets, 1);
    // Two and not three, as "banana" belongs to no achievement.
    EXPECT_EQ(system->unread_challenges, 2);
    EXPECT_EQ(changes, 1);

    task(1).complete();
    refresh();
    EXPECT_TRUE(on_server("Mia").challenges.at(0).isaccomplished && task(1).isActive);
    task(1).SetRedeemed();
    refresh();
    EXPECT_EQ(task(1).stored.at("ach_1_active"), "0");
    EXPECT_TRUE(task(2).isActive);
}

TEST_F(Challenges, ReactionsAreShownOneByOneAndOnlyOnce) {
    const auto panel = spawn(R"(
ParentalNotificationManager:
  {notificationImage: Panel, emoteImage: Emoji, titleText: Title, descriptionText: Words, toPosition: Stop}
children:
  Panel: {Box: {}, Image: {}}
  Stop: {Box: {position: [0, 300]}}
  Emoji: {Image: {}}
  Title: {Text: {}}
  Words: {Text: {}}
)");
    auto& manager = *ParentalNotificationManager::I;
    manager.Initialize(system);
    set({"1", "banana"});
    refresh();
    // The tokens are copied first, because each completion takes its challenge off the list being
    // read.
    for (const std::string& token : Nubo::Texts(hub().challenges().get_all_challenges()[0]))
        hub().challenges().mark_challenge_completion(token);
    refresh();
    server->command("react Mia 1 0");
    server->command("react Mia banana 99");
    // The server never learns that a reaction was seen and keeps sending it, so only the app's own
    // memory can stop a repeat.
    server->command("fail reaction-seen 500");
    refresh();
    EXPECT_FALSE(panel->find("Panel")->active());

    // A multiset keeps duplicates, so one reaction shown twice would fail, while the order of the
    // two is left open. The empty title is that of "banana", which has no achievement to name it.
    std::multiset<std::string> titles;
    manager.set_CanShowNotification(true);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(panel->find("Panel")->active());
        titles.insert(manager.titleText->text());
        // Each empties and refills the queue under the open panel.
        refresh();
        manager.NextNotification();
        refresh();
    }
    EXPECT_THAT(titles, ElementsAre("", "Task 1"));
    EXPECT_FALSE(panel->find("Panel")->active());

    server->command("heal");
    refresh();
    for (const auto& challenge : on_server("Mia").challenges) EXPECT_FALSE(challenge.reaction_waiting);

    const auto box = panel->find("Panel")->get<engine::ui::Box>();
    const auto sliding = manager.start_routine(manager.ShowNotificationCO({0, "2", "token"}));
    // The panel slides to the height of `Stop`, 300, and must be back at 0 when the routine ends.
    EXPECT_TRUE(run_until([&] { return box->anchored_position().y == 300; }));
    EXPECT_TRUE(run_until([&] { return !sliding.running(); }));
    EXPECT_EQ(box->anchored_position().y, 0);
}

TEST_F(Challenges, APlaySessionCarriesItsTimesProgressAndAchievements) {
    DataTracker::I().Initialise(system, 30);
    const std::string start = Dates::get_now_date();
    DataTracker::I().StartTrackingPlaySession();
    run_for(2);
    task(0).complete();
    // No frame passes between this and the stop below, so the virtual clock gives both the same
    // date.
    const std::string end = Dates::get_now_date();
    // 15 of the 30 given to `Initialise` make the progress of 0.5 expected below.
    DataTracker::I().StopTrackingPlaySession(15);
    ASSERT_TRUE(run_until([] { return !hub().queues().play_sessions_sender_coroutine_running(); }));
    EXPECT_THAT(on_server("Mia").play_sessions,
                ElementsAre(to_json(REST_Play_Session{child("Mia").guid, start, end, 0.5f, 1, 1})));

    DataTracker::I().TrackSkill(DataTracker::SubSkill::Motor, 3);
    EXPECT_EQ(support::logged("[DataTracking] Tracked skill 'Motor' added value 3"), 1);
    // Leaves time for a session to be sent by mistake, before the count is seen to be unchanged.
    run_for(1);
    EXPECT_EQ(on_server("Mia").play_sessions.size(), 1u);

    // Without achievements, a session has none of them.
    DataTracker::I().Initialise({}, 30);
    const std::string later = Dates::get_now_date();
    DataTracker::I().StartTrackingPlaySession();
    DataTracker::I().StopTrackingPlaySession(30);
    ASSERT_TRUE(run_until([] { return !hub().queues().play_sessions_sender_coroutine_running(); }));
    EXPECT_THAT(on_server("Mia").play_sessions,
                Contains(to_json(REST_Play_Session{child("Mia").guid, later, later, 1, 0, 0})));
}

}  // namespace
}  // namespace vexo
