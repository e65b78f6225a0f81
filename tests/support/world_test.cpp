/*
 * Builds each test a world on a virtual clock and moves that clock on a frame at a time. `run_for`
 * and `run` both rest on `run_until`, which looks at its condition between frames and gives up at
 * a deadline on the virtual clock. The constructor sets up data folder, clock and random generator
 * before the world, and the destructor gives back the screen, which outlives the test.
 */
#include "tests/support/world_test.h"

#include <chrono>

#include "engine/base/random.h"
#include "engine/base/yaml.h"
#include "engine/input/screen.h"

namespace support {

using namespace engine;

WorldTest::WorldTest() : screen_size_(Screen::size()), safe_area_(Screen::safe_area()) {
    // Microseconds since 1970, in UTC.
    constexpr std::int64_t new_year_2026 = 1'767'225'600'000'000;
    EXPECT_EQ(use_data_folder(data.path()), std::nullopt);
    Clock::start_virtual(new_year_2026);
    rng() = Random();
    world.emplace();
}

WorldTest::~WorldTest() {
    Screen::set_size(static_cast<int>(screen_size_.x), static_cast<int>(screen_size_.y));
    Screen::set_safe_area(safe_area_);
}

Ref<Object> WorldTest::spawn(std::string_view yaml) { return instantiate(Template::from_data(parse_yaml(yaml))); }

void WorldTest::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) world->step();
}

void WorldTest::run_for(double seconds) {
    static_cast<void>(run_until([] { return false; }, seconds));
}

bool WorldTest::run_until(const std::function<bool()>& condition, double seconds) {
    // The microsecond taken off absorbs rounding: frame times that add up to just under the limit
    // would otherwise cost one more frame.
    const double deadline = Clock::real_now() + seconds - 1e-6;
    // The condition is looked at before the time, so one that already holds takes no frame, and
    // one met by the last frame still counts.
    while (!condition()) {
        if (Clock::real_now() >= deadline) return false;
        step();
    }
    return true;
}

void WorldTest::run(Routine routine, double seconds) {
    struct Runner : Component {};
    const Ref<Object> object = create_object("Runner");
    make_persistent(*object);
    const RoutineHandle handle = object->add<Runner>()->start_routine(std::move(routine));
    EXPECT_TRUE(run_until([&] { return !handle.running(); }, seconds)) << "The routine did not end";
    destroy_now(object);
}

void WorldTest::restart() {
    world.reset();
    // The clock starts again one second after the moment where the old world stopped, so dates
    // taken after a restart are later than those before it.
    Clock::start_virtual(Clock::utc_microseconds() + 1'000'000);
    world.emplace();
}

double real_seconds_for(double seconds) {
    const auto begun = std::chrono::steady_clock::now();
    const double until = Clock::real_now() + seconds - 1e-9;
    while (Clock::real_now() < until) Clock::begin_frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
}

testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance) {
    if (distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Value(actual).to_string() << " is not " << Value(expected).to_string();
}

testing::AssertionResult near(Quat actual, Quat expected, float tolerance) {
    if (angle_between(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Value(actual.euler()).to_string() << " is not "
                                       << Value(expected.euler()).to_string();
}

}  // namespace support

void engine::PrintTo(Vec2 v, std::ostream* out) { *out << Value(v).to_string(); }
void engine::PrintTo(Vec3 v, std::ostream* out) { *out << Value(v).to_string(); }
