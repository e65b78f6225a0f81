#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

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
constexpr const char* began = "the synchronisation begins";
constexpr const char* ended = "the synchronisation has ended";

/// The tablet's side of the sweep below, in a process of its own that the sweep kills: the first online sync, with the
/// data and the server that the sweep gives it. It is there only in that process, which the sweep starts with the
/// server's address in NUBO_SERVER; on its own it would have nothing to sync with.
class TheApp : public HubTest {
public:
    void TestBody() override {
        tablets = std::getenv("NUBO_TABLETS");
        start(online);
        hub().rest_server_address = KWS::rest_server_address = std::getenv("NUBO_SERVER");
        std::puts(began);
        std::fflush(stdout);
        sync();
        std::puts(ended);
        std::fflush(stdout);
    }
};

[[maybe_unused]] const bool app_side_registered =
    std::getenv("NUBO_SERVER") && testing::RegisterTest("TheApp", "SynchronisesUntilItIsKilled", nullptr, nullptr,
                                                        __FILE__, __LINE__, []() -> HubTest* { return new TheApp; });

/// A family of three who have played only offline, and a server that has never heard of them, whose parent consents.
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
        world.reset();
        server.reset();
        Paths::DirectoryCopy(folder_of("tablet"), snapshot.path() + "/tablet", true);
        Paths::DirectoryCopy(server_folder.path(), snapshot.path() + "/server", true);
    }

    void restore() {
        world.reset();
        server.reset();
        engine::remove_path(folder_of("tablet"));
        engine::remove_path(server_folder.path());
        Paths::DirectoryCopy(snapshot.path() + "/tablet", folder_of("tablet"), true);
        Paths::DirectoryCopy(snapshot.path() + "/server", server_folder.path(), true);
        server.emplace(server_folder.path());
    }

    /// Runs the first online sync in another process, and kills it that long after the sync began, unless it has ended
    /// by then. Gives how long it ran.
    std::chrono::microseconds sync_elsewhere(std::optional<std::chrono::microseconds> kill_after) {
        world.reset();
        setenv("NUBO_TABLETS", tablets.c_str(), 1);
        setenv("NUBO_SERVER", server->url().substr(std::string_view("http://").size()).c_str(), 1);
        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("no pipe");
        const pid_t app = fork();
        if (app == 0) {
            dup2(output[1], STDOUT_FILENO);
            const std::string filter = std::string("--gtest_filter=") + app_side;
            execl("/proc/self/exe", "app", filter.c_str(), nullptr);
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
        for (const Local_User_Data& user : hub()._users) here.push_back(user.name);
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

    engine::TemporaryFolder snapshot;
};

TEST_F(KilledDuringTheFirstOnlineSync, LeavesEachChildExactlyOnceOnTheTabletAndOnTheServer) {
    restore();
    const std::chrono::microseconds whole = sync_elsewhere({});
    ASSERT_TRUE(start_and_sync(online));
    expect_each_child_once();

    // Seeded, and spread over the whole of a synchronisation: no luck is needed to hit each of its steps.
    std::mt19937 random(22);
    std::uniform_int_distribution<std::int64_t> moment(0, whole.count());
    for (int kill_count = 0; kill_count < 200 && !HasFailure(); ++kill_count) {
        const std::chrono::microseconds after{moment(random)};
        SCOPED_TRACE(fmt::format("killed {} us into a synchronisation of {} us", after.count(), whole.count()));
        restore();
        sync_elsewhere(after);
        EXPECT_TRUE(start_and_sync(online));
        expect_each_child_once();
    }
}

}  // namespace
}  // namespace vexo
