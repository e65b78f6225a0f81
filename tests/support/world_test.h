#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/base/files.h"
#include "engine/base/geometry.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace support {

/// A fresh world on the virtual clock, with an empty data folder, and the screen's size and safe area put back as they
/// were at the end. In every test, on this fixture or not, an exception that reaches the log is a failure, and so is
/// state that outlasts the world left otherwise than the test found it.
class WorldTest : public testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    /// Instantiates an object written as in a template file.
    engine::Ref<engine::Object> spawn(std::string_view yaml);

    void step(int frames = 1);
    /// Real seconds, of the virtual clock.
    void run_for(double seconds);
    /// False when the time ran out first.
    [[nodiscard]] bool run_until(const std::function<bool()>& condition, double seconds = 10);
    /// Runs a routine on an object of its own, to its end. The test fails when the time runs out first.
    void run(engine::Routine routine, double seconds = 60);
    /// Quits, and starts an empty world on the same data folder.
    void restart();

    engine::TemporaryFolder data;
    std::optional<engine::World> world;

private:
    engine::Vec2 screen_size_;
    engine::Rect safe_area_;
};

/// How many lines logged during this test contain the text.
int logged(std::string_view text);

/// Exceptions logged with this text in them are expected in this test, which fails unless there is one.
void expect_logged_exception(std::string text);

/// Real seconds that the main thread takes to move the virtual clock on by `seconds`, a frame at a time.
double real_seconds_for(double seconds);

/// `EXPECT_TRUE(support::near(position, {1, 3, 2}))`.
testing::AssertionResult near(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f);
/// The tolerance is in degrees.
testing::AssertionResult near(engine::Quat actual, engine::Quat expected, float tolerance = 0.2f);

}  // namespace support

namespace engine {
void PrintTo(Vec2 v, std::ostream* out);
void PrintTo(Vec3 v, std::ostream* out);
}  // namespace engine
