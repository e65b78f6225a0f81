/*
 * Follows analytics events from the `AnalyticsNubo` calls into the file that records them, which
 * the tests read back as text. Nothing is recorded before a synchronisation has switched the
 * analytics object on, and an opt-out has to hold through a second launch.
 */
#include "tests/vexo/hub/hub_test.h"
#include "vexo/hub/analytics/analytics_nubo.h"

namespace vexo {
namespace {

class Analytics : public HubTest {
protected:
    void launch() {
        start(offline);
        // Spawned inactive, so that finding it active later shows that the app switched it on.
        hub().fields().analytics_go = spawn("active: false");
        AnalyticsManager::singleton().RegisterSystem(std::make_shared<AnalyticsSystem>());
    }
    // A file that does not exist reads as empty text, so "nothing recorded" needs no case of its
    // own.
    static std::string recorded() { return engine::read_text(analytics_file::path()).value_or(""); }
};

TEST_F(Analytics, EventsAreRecordedFromTheSynchronisationOnWithBoardAndProfile) {
    launch();
    AnalyticsNubo::GifGeneration("too early");
    sync();
    EXPECT_TRUE(hub().fields().analytics_go->active());
    // Kept now, because registering the child can move the clock on before the second event gets
    // its time.
    const std::string first = Dates::get_now_date();
    AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::HOME, "Home_Gallery");
    register_child("Mia");
    AnalyticsNubo::OptionsAction(AN_OPTION::DOMINANTHAND, AN_OPTION_ACTION::LEFT);

    EXPECT_EQ(recorded(),
              fmt::format(R"({{"time":"{0}","event":"uiInteraction","parameters":{{"UILocation":"home",)"
                          R"("UIName":"home_gallery","UIAction":"click","UIType":"button","boardID":"{2}"}}}})"
                          "\n"
                          R"({{"time":"{1}","event":"options","parameters":{{"option":"dominanthand","action":"left",)"
                          R"("boardID":"{2}","profileID":"{3}"}}}})"
                          "\n",
                          first, Dates::get_now_date(), hub().board().board_id, hub().user().logged_user_guid()));
}

TEST_F(Analytics, TheOptOutOutlastsARestart) {
    launch();
    sync();
    AnalyticsNubo::EnableAnalyticsSdk(false);
    AnalyticsNubo::GifGeneration("frog");
    // The object is spawned anew here, so only the stored choice can keep it inactive through the
    // next synchronisation.
    launch();
    sync();
    AnalyticsNubo::GifGeneration("frog");
    EXPECT_EQ(recorded(), "");
    EXPECT_FALSE(hub().fields().analytics_go->active());

    AnalyticsNubo::EnableAnalyticsSdk(true);
    AnalyticsNubo::GifGeneration("fish");
    EXPECT_THAT(recorded(), testing::HasSubstr(R"("gifID":"fish","boardID")"));
    EXPECT_TRUE(hub().fields().analytics_go->active() && AnalyticsNubo::has_permission_to_analytics());
}

}  // namespace
}  // namespace vexo
