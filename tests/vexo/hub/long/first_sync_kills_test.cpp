#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/base/base64.h"
#include "morlinx/core/bytes/utility_functions.h"
#include "tests/vexo/hub/hub_test.h"

namespace vexo {
namespace {

using testing::UnorderedElementsAre;

const std::string children[] = {"Leo", "Mia", "Zoe"};

/// A family of three who have played only offline, and a server that has never heard of them, whose parent consents.
class KilledDuringTheFirstOnlineSync : public HubTest {
protected:
    KilledDuringTheFirstOnlineSync() {
        server->command("consent grant");
        start_and_sync(offline);
        for (const std::string& name : children) {
            register_child(name, "panda");
            hub().store_save_game(save_document(name + "'s"), 10, false);
            hub().register_play_session("a", "b", 0, 0, 0);
        }
        world.reset();
        server.reset();
        Nubo::DirectoryCopy(folder_of("tablet"), snapshot.path() + "/tablet", true);
        Nubo::DirectoryCopy(server_folder.path(), snapshot.path() + "/server", true);
    }

    void restore() {
        world.reset();
        server.reset();
        engine::remove_path(data.path() + "/1");
        engine::remove_path(server_folder.path());
        Nubo::DirectoryCopy(snapshot.path() + "/tablet", folder_of("tablet"), true);
        Nubo::DirectoryCopy(snapshot.path() + "/server", server_folder.path(), true);
        server.emplace(server_folder.path());
    }

    /// Runs the first online sync in another process, and kills it that long after the sync began.
    void kill_during_sync(std::chrono::microseconds after) {
        world.reset();
        std::atomic<bool>& began = *new (shared_) std::atomic<bool>(false);
        const pid_t app = fork();
        if (app == 0) {
            start(online);
            began = true;
            hub().sync();
            step(100'000);
            _exit(0);
        }
        while (!began) std::this_thread::yield();
        std::this_thread::sleep_for(after);
        kill(app, SIGKILL);
        waitpid(app, nullptr, 0);
    }

    /// What the server holds as the child's save, decoded as the app decodes it.
    std::string mark_of_save_on_server(const sim::Database::Player& player) const {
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
        EXPECT_EQ(engine::list_folders(hub().family_users_folder()).size(), 3u);
        for (const std::string& name : children) {
            EXPECT_FALSE(Nubo::user_id_is_local(child(name).guid)) << name;
            EXPECT_EQ(save_of(name), name + "'s");
            const auto player = on_server(name);
            EXPECT_EQ(mark_of_save_on_server(player), name + "'s");
            EXPECT_EQ(player.avatartoken, "panda");
            EXPECT_EQ(player.play_sessions.size(), 1u) << name;
        }
    }

    ~KilledDuringTheFirstOnlineSync() override { munmap(shared_, sizeof(std::atomic<bool>)); }

    engine::TemporaryFolder snapshot;
    void* shared_ = mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
};

TEST_F(KilledDuringTheFirstOnlineSync, LeavesEachChildExactlyOnceOnTheTabletAndOnTheServer) {
    restore();
    start(online);
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_TRUE(sync());
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
    expect_each_child_once();

    std::mt19937 random(22);
    std::uniform_int_distribution<std::int64_t> moment(0, whole.count());
    for (int kill_count = 0; kill_count < 200 && !HasFailure(); ++kill_count) {
        const std::chrono::microseconds after{moment(random)};
        SCOPED_TRACE(fmt::format("killed {} us into the synchronisation", after.count()));
        restore();
        kill_during_sync(after);
        EXPECT_TRUE(start_and_sync(online));
        expect_each_child_once();
    }
}

}  // namespace
}  // namespace vexo
