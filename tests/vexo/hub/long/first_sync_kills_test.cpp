#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/base64.h"
#include "morlinx/core/bytes/utility_functions.h"
#include "tests/vexo/hub/hub_test.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

using testing::UnorderedElementsAre;

const std::string children[] = {"Leo", "Mia", "Zoe"};
constexpr const char* app_side = "TheApp.SynchronisesUntilItIsKilled";
constexpr const char* registering_side = "TheApp.RegistersAChildUntilItIsKilled";
constexpr const char* uploading_side = "TheApp.UploadsAPictureUntilItIsKilled";
constexpr const char* began = "the synchronisation begins";
constexpr const char* ended = "the synchronisation has ended";

/// The tablet's side of the sweeps below, in a process of its own that a sweep kills: the first online sync, a child
/// whom the profile screen registers after a sync, or a picture's upload by a sync and the next start's sync, with the
/// data and the server that the sweep gives it. It is there only in that process, which the sweep starts with the
/// server's address in NUBO_SERVER; on its own it would have nothing to sync with.
class TheApp : public HubTest {
public:
    enum class Side { syncs, registers, uploads };
    explicit TheApp(Side side) : side_(side) {}

    void TestBody() override {
        tablets = std::getenv("NUBO_TABLETS");
        start_here();
        if (side_ == Side::registers) sync();
        std::puts(began);
        std::fflush(stdout);
        if (side_ == Side::registers) {
            register_child("Ada", "panda");
        } else {
            sync();
        }
        if (side_ == Side::uploads) {
            start_here();
            sync();
        }
        std::puts(ended);
        std::fflush(stdout);
    }

private:
    void start_here() {
        start(online);
        hub().fields().rest_server_address = KWS::rest_server_address = std::getenv("NUBO_SERVER");
    }

    Side side_;
};

[[maybe_unused]] const bool app_side_registered =
    std::getenv("NUBO_SERVER") &&
    testing::RegisterTest("TheApp", "SynchronisesUntilItIsKilled", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> HubTest* { return new TheApp(TheApp::Side::syncs); }) &&
    testing::RegisterTest("TheApp", "RegistersAChildUntilItIsKilled", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> HubTest* { return new TheApp(TheApp::Side::registers); }) &&
    testing::RegisterTest("TheApp", "UploadsAPictureUntilItIsKilled", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> HubTest* { return new TheApp(TheApp::Side::uploads); });

/// A family of three who have played only offline, and a server that has never heard of them, whose parent consents.
/// This process's environment less what would make gtest in the child run a part of the tests, or write this
/// process's report: under sharding the child would otherwise filter its one test out and never begin.
std::vector<std::string> environment_of_the_app() {
    std::vector<std::string> kept;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        const bool of_this_run =
            variable.starts_with("GTEST_TOTAL_SHARDS=") || variable.starts_with("GTEST_SHARD_INDEX=") ||
            variable.starts_with("GTEST_SHARD_STATUS_FILE=") || variable.starts_with("GTEST_OUTPUT=");
        if (!of_this_run) kept.emplace_back(variable);
    }
    return kept;
}

class KilledDuringTheFirstOnlineSync : public HubTest {
protected:
    KilledDuringTheFirstOnlineSync() {
        server->command("consent grant");
        start_and_sync(offline);
        for (const std::string& name : children) {
            register_child(name, "panda");
            hub().saves().store_save_game(save_document(name + "'s"), 10, false);
            hub().queues().register_play_session("a", "b", 0, 0, 0);
        }
        take_snapshot();
    }

    /// Runs the first online sync in another process, and kills it that long after the sync began, unless it has ended
    /// by then. Gives how long it ran.
    std::chrono::microseconds sync_elsewhere(std::optional<std::chrono::microseconds> kill_after,
                                             const char* side = app_side) {
        world.reset();
        setenv("NUBO_TABLETS", tablets.c_str(), 1);
        setenv("NUBO_SERVER", server->url().substr(std::string_view("http://").size()).c_str(), 1);
        const std::string filter = std::string("--gtest_filter=") + side;
        const std::vector<std::string> variables = environment_of_the_app();
        std::vector<char*> environment;
        for (const std::string& variable : variables) environment.push_back(const_cast<char*>(variable.c_str()));
        environment.push_back(nullptr);
        char* const arguments[] = {const_cast<char*>("app"), const_cast<char*>(filter.c_str()), nullptr};
        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("no pipe");
        const pid_t app = fork();
        if (app == 0) {
            dup2(output[1], STDOUT_FILENO);
            execve("/proc/self/exe", arguments, environment.data());
            _exit(127);
        }
        close(output[1]);
        FILE* lines = fdopen(output[0], "r");
        const auto wait_for = [&](std::string_view text) {
            for (char line[4096]; std::fgets(line, sizeof line, lines);) {
                if (std::string_view(line).starts_with(text)) return true;
            }
            return false;
        };
        EXPECT_TRUE(wait_for(began));
        const auto start = std::chrono::steady_clock::now();
        if (kill_after) {
            std::this_thread::sleep_for(*kill_after);
            kill(app, SIGKILL);
        } else {
            EXPECT_TRUE(wait_for(ended));
        }
        const auto ran = std::chrono::steady_clock::now() - start;
        int status = 0;
        waitpid(app, &status, 0);
        std::fclose(lines);
        return std::chrono::duration_cast<std::chrono::microseconds>(ran);
    }

    /// What the server holds as the child's save, decoded as the app decodes it.
    static std::string mark_of_save_on_server(const sim::Database::Player& player) {
        const auto bytes = engine::base64_decode(player.save.payload);
        if (!bytes) return "not Base64";
        const auto text = zun::UtilityFunctions::Decompress(*bytes);
        const auto document = nlohmann::json::parse(engine::text_of(text), nullptr, false);
        return document.is_object() ? document["string_data"]["m_values"].at(0).get<std::string>() : "not a save";
    }

    void expect_each_child_once() {
        std::vector<std::string> here, there;
        for (const Local_User_Data& user : hub().fields()._users) here.push_back(user.name);
        for (const auto& player : server->database().players) there.push_back(player.nickname);
        ASSERT_THAT(here, UnorderedElementsAre("Leo", "Mia", "Zoe"));
        ASSERT_THAT(there, UnorderedElementsAre("Leo", "Mia", "Zoe"));
        EXPECT_EQ(engine::list_folders(hub().paths().family_users_folder()).size(), 3u);
        for (const std::string& name : children) {
            EXPECT_FALSE(Profiles::user_id_is_local(child(name).guid)) << name;
            EXPECT_EQ(save_of(name), name + "'s");
            const auto player = on_server(name);
            EXPECT_EQ(mark_of_save_on_server(player), name + "'s");
            EXPECT_EQ(player.avatartoken, "panda");
            EXPECT_EQ(player.play_sessions.size(), 1u) << name;
        }
    }

    /// Runs the app's side once whole, and then kills it at that many moments spread over such a run, seeded: no luck
    /// is needed to hit each of its steps. After each, a start and its synchronisation must leave what `expect` wants.
    void sweep(int kills, const char* side, const std::function<void()>& expect) {
        restore();
        const std::chrono::microseconds whole = sync_elsewhere({}, side);
        ASSERT_TRUE(start_and_sync(online));
        expect();

        std::mt19937 random(22);
        std::uniform_int_distribution<std::int64_t> moment(0, whole.count());
        for (int kill_count = 0; kill_count < kills && !HasFailure(); ++kill_count) {
            const std::chrono::microseconds after{moment(random)};
            SCOPED_TRACE(fmt::format("killed {} us into a run of {} us", after.count(), whole.count()));
            restore();
            sync_elsewhere(after, side);
            EXPECT_TRUE(start_and_sync(online));
            expect();
        }
    }
};

TEST_F(KilledDuringTheFirstOnlineSync, LeavesEachChildExactlyOnceOnTheTabletAndOnTheServer) {
    sweep(200, app_side, [this] { expect_each_child_once(); });
}

/// The same family once it is online, whose tablet is killed while the profile screen registers a fourth child.
class KilledWhileAChildIsRegistered : public KilledDuringTheFirstOnlineSync {
protected:
    KilledWhileAChildIsRegistered() {
        server.emplace(server_folder.path());
        start_and_sync(online);
        take_snapshot();
    }

    void expect_her_once_or_not_at_all() {
        const auto players = server->database().players;
        const auto there = std::ranges::count(players, "Ada", &sim::Database::Player::nickname);
        const auto here = std::ranges::count(hub().fields()._users, "Ada", &Local_User_Data::name);
        ASSERT_LE(there, 1);
        ASSERT_EQ(here, there);
        EXPECT_EQ(players.size(), 3u + there);
        EXPECT_EQ(engine::list_folders(hub().paths().family_users_folder()).size(), 3u + here);
        if (here == 0) return;
        EXPECT_FALSE(Profiles::user_id_is_local(child("Ada").guid));
        EXPECT_EQ(on_server("Ada").avatartoken, "panda");
    }
};

TEST_F(KilledWhileAChildIsRegistered, LeavesHerOnceOnTheTabletAndOnTheServerOrNowhere) {
    sweep(100, registering_side, [this] { expect_her_once_or_not_at_all(); });
}

/// The same family once it is online, Mia logged in, who has just filmed a picture. The tablet is killed while a sync
/// uploads it and deletes its unsynced mark, or while the next start's sync compares the gallery with the server's.
class KilledAroundAPicturesUpload : public KilledDuringTheFirstOnlineSync {
protected:
    KilledAroundAPicturesUpload() {
        server.emplace(server_folder.path());
        start_and_sync(online);
        log_in("Mia");
        draw("frog", "2024-01-03_10-00-00-00_frog");
        take_snapshot();
    }

    void expect_the_picture_here_and_there() {
        ASSERT_THAT(pictures_of("Mia"), UnorderedElementsAre("frog"));
        EXPECT_EQ(on_server("Mia").pictures.size(), 1u);
        EXPECT_THAT(engine::list_files(hub().paths().gallery_unsynced_folder(child("Mia").guid)), testing::IsEmpty());
        // And a start after that keeps it.
        EXPECT_TRUE(start_and_sync(online));
        EXPECT_THAT(pictures_of("Mia"), UnorderedElementsAre("frog"));
    }
};

TEST_F(KilledAroundAPicturesUpload, NeverLosesThePicture) {
    sweep(50, uploading_side, [this] { expect_the_picture_here_and_there(); });
}

}  // namespace
}  // namespace vexo
