/*
 * Runs the tests with two listeners that can fail a test after its body has ended. One gathers the
 * log through a subscription and compares its exceptions with those the test announced; the other
 * compares the process's shared state before and after. Tests reach the first through logged and
 * expect_logged_exception. GoogleTest calls OnTestStart before it builds the fixture and OnTestEnd
 * after it destroys it, so setup and teardown are watched too.
 */
#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/base/files.h"
#include "engine/base/shared_state.h"
#include "tests/support/world_test.h"

namespace support {
namespace {

/// Keeps each test's log, and fails the test for an exception in it.
class LogWatcher : public testing::EmptyTestEventListener {
public:
    int count(std::string_view text) {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(std::ranges::count_if(lines_, [&](const Line& line) { return line.contains(text); }));
    }

    // Must be called during the test, as OnTestStart empties the list.
    void expect_exception(std::string text) { expected_.push_back(std::move(text)); }

private:
    struct Line {
        engine::LogLevel level;
        std::string text;

        bool contains(std::string_view part) const { return text.find(part) != std::string::npos; }
    };

    void OnTestStart(const testing::TestInfo&) override {
        lines_.clear();
        expected_.clear();
        listening_ = engine::on_log_line().subscribe([this](engine::LogLevel level, std::string_view text) {
            const std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(text)});
        });
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // Stops listening before the lines are sorted out below without the lock.
        listening_.reset();
        // With the rest gone, count finds exceptions alone, so a warning with the same text does
        // not meet an expectation.
        std::erase_if(lines_, [](const Line& line) { return line.level != engine::LogLevel::exception; });
        // count takes the mutex itself, and std::mutex is not recursive, so it must not be held
        // here.
        for (const std::string& text : expected_) EXPECT_GT(count(text), 0) << "No exception was logged with: " << text;
        for (const Line& line : lines_) {
            const bool expected = std::ranges::any_of(expected_, [&](const auto& text) { return line.contains(text); });
            EXPECT_TRUE(expected) << "An exception was logged: " << line.text;
        }
    }

    std::mutex mutex_;
    std::vector<Line> lines_;
    std::vector<std::string> expected_;
    engine::Subscription listening_;
};

LogWatcher watcher;

/// Fails a test that leaves what the process keeps between worlds otherwise than it found it: a shared material, a
/// setting, the screen's size. It names the part, and the test to look at is the first that fails by it.
class SharedStateWatcher : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { before_ = engine::read_shared_state(); }

    void OnTestEnd(const testing::TestInfo&) override {
        for (const auto& [part, now] : engine::read_shared_state()) {
            const auto found = before_.find(part);
            // A part that was not there before, such as one first loaded by this test, is no
            // failure.
            EXPECT_TRUE(found == before_.end() || found->second == now)
                << "The test leaves " << part << " otherwise than it found it";
        }
    }

    engine::SharedState before_;
};

SharedStateWatcher state_watcher;

}  // namespace

int logged(std::string_view text) { return watcher.count(text); }
void expect_logged_exception(std::string text) { watcher.expect_exception(std::move(text)); }

}  // namespace support

int main(int argc, char** argv) {
    engine::name_folders_for("nubo");
    testing::InitGoogleTest(&argc, argv);
    engine::set_console_log_level(engine::LogLevel::warning);

    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&support::watcher);
    listeners.Append(&support::state_watcher);
    const int result = RUN_ALL_TESTS();
    // Append gave GoogleTest ownership, and it would delete the listeners at the end; they are
    // static objects, so they are taken back first.
    listeners.Release(&support::state_watcher);
    listeners.Release(&support::watcher);
    return result;
}
