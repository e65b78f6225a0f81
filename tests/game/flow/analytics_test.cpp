/*
 * Runs the analytics back end along three routes: AnalyticsSdkSystem called directly, a spawned
 * AnalyticsSdkObject, and the hub with the AnalyticsNubo calls on top. Each test sends events
 * before, during and after the time the back end is running, then reads back the text of one
 * record file and looks for event names in it. What the tests care about is therefore the order of
 * setup, event and stop, and what happens to the record when the back end is cleared.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

#include "engine/base/files.h"
#include "engine/base/yaml.h"
#include "game/flow/analytics/analytics_sdk_system.h"
#include "tests/game/game_test.h"
#include "vexo/hub/analytics/analytics_nubo.h"

namespace game {
namespace {

class GameAnalytics : public support::GameTest {
protected:
    // A failed read counts as empty text, so comparing with "" cannot tell a missing record from
    // an empty one.
    static std::string recorded() { return engine::read_text(vexo::analytics_file::path()).value_or(""); }
};

TEST_F(GameAnalytics, TheBackEndRecordsOnlyWhileItsClientRuns) {
    AnalyticsSdkSystem system;
    system.SetEvent("beforeSetup", {});
    system.SetupSystem({});
    system.SetEvent("missionStarted", {{"missionID", 3}});
    system.ExitGame({});
    system.SetEvent("afterExit", {});
    // The parameters are left without their closing brace, because this route appends the device's
    // locale after missionID.
    EXPECT_THAT(recorded(), testing::HasSubstr(R"("event":"missionStarted","parameters":{"missionID":3)"));
    EXPECT_THAT(recorded(), testing::Not(testing::HasSubstr("beforeSetup")));
    EXPECT_THAT(recorded(), testing::Not(testing::HasSubstr("afterExit")));

    system.SetupSystem({});
    // Clearing does two things that the one check below covers: it removes the missionStarted
    // recorded earlier and it stops later events from being recorded.
    system.ClearUser();
    system.SetEvent("afterClear", {});
    EXPECT_EQ(recorded(), "");
}

TEST_F(GameAnalytics, EachEventCarriesTheDevicesLocaleAndCountryWhenItHasThem) {
    const char* set = std::getenv("LC_ALL");
    // Copied into a string because the pointer from getenv may not survive the setenv calls below.
    // An empty optional stands for a variable that was not set, which is not the same as one set
    // to nothing.
    const std::optional<std::string> kept = set ? std::optional<std::string>(set) : std::nullopt;
    AnalyticsSdkSystem system;
    system.SetupSystem({});
    setenv("LC_ALL", "fr_CA.UTF-8", 1);
    system.SetEvent("inCanada", {{"missionID", 3}});
    setenv("LC_ALL", "C", 1);
    system.SetEvent("nowhere", {});
    // The variable belongs to the whole process, so it is put back, or removed again, before the
    // record is checked.
    kept ? setenv("LC_ALL", kept->c_str(), 1) : unsetenv("LC_ALL");
    // From fr_CA.UTF-8 the encoding is dropped, the rest is the locale and the part after the
    // underscore is the country.
    EXPECT_THAT(recorded(),
                testing::HasSubstr(
                    R"("event":"inCanada","parameters":{"missionID":3,"userLocale":"fr_CA","userCountry":"CA"})"));
    // The locale "C" names no country: the language falls back to "en" and userCountry is left out
    // altogether.
    EXPECT_THAT(recorded(), testing::HasSubstr(R"("event":"nowhere","parameters":{"userLocale":"en"})"));
}

TEST_F(GameAnalytics, TheObjectThatBypassesTheHubRecordsOnlyOnceItHasItsSettingsAndUntilTheGameStops) {
    const auto recorder = spawn("AnalyticsSdkObject: {}")->get<AnalyticsSdkObject>();
    // Each entry lacks a different one of the three settings, so each Setup has to refuse and log
    // once, which makes the 3 counted below.
    for (const char* lacking : {"{COLLECT_URL: c, ENGAGE_URL: e}", "{ENVIRONMENT_KEY: k, ENGAGE_URL: e}",
                                "{ENVIRONMENT_KEY: k, COLLECT_URL: c}"}) {
        recorder->Setup(engine::parse_yaml(lacking));
        recorder->RecordEvent("unset", {});
    }
    recorder->Setup(engine::parse_yaml("{ENVIRONMENT_KEY: k, COLLECT_URL: c, ENGAGE_URL: e}"));
    recorder->RecordEvent("missionStarted", {{"missionID", 3}});
    // Stopping records a last event of its own, gameEnded with these parameters, and only then
    // closes the record to what follows.
    recorder->StopGame({{"missionID", 3}});
    recorder->RecordEvent("stopped", {});
    EXPECT_EQ(support::logged("Analytics needs ENVIRONMENT_KEY, COLLECT_URL and ENGAGE_URL"), 3);
    EXPECT_THAT(recorded(), testing::HasSubstr(R"("event":"missionStarted","parameters":{"missionID":3})"));
    EXPECT_THAT(recorded(), testing::HasSubstr(R"("event":"gameEnded","parameters":{"missionID":3})"));
    EXPECT_THAT(recorded(), testing::Not(testing::HasSubstr("unset")));
    EXPECT_THAT(recorded(), testing::Not(testing::HasSubstr("stopped")));
}

TEST_F(GameAnalytics, OptingInAgainStartsTheStoppedBackEnd) {
    hub().fields().analytics_go = spawn("AnalyticsSdkSystemSetupper: {}");
    hub().start_analytics();
    step();
    vexo::AnalyticsNubo::GifGeneration("bird");
    EXPECT_THAT(recorded(), testing::HasSubstr(R"("gifID":"bird")"));
    vexo::AnalyticsNubo::EnableAnalyticsSdk(false);
    vexo::AnalyticsNubo::GifGeneration("frog");
    // Opting out also drops what was recorded before it: neither bird nor frog may be left.
    EXPECT_EQ(recorded(), "");

    vexo::AnalyticsNubo::EnableAnalyticsSdk(true);
    step();
    vexo::AnalyticsNubo::GifGeneration("fish");
    EXPECT_THAT(recorded(), testing::HasSubstr(R"("gifID":"fish")"));
}

}  // namespace
}  // namespace game
