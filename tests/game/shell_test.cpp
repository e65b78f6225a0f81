// The shell as the app has it: what scripts cannot bring about.

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/device/permissions.h"
#include "engine/input/screen.h"
#include "engine/ui/layout.h"
#include "game/flow/boot/ios_check_permissions.h"
#include "game/flow/boot/onboarding_popup.h"
#include "game/flow/localization/localization.h"
#include "tests/sdk/board_test.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/shell/connection/dv_connection_manager.h"
#include "vexo/shell/first_run/scan_failed_popup.h"
#include "vexo/shell/popups/popup_manager.h"
#include "vexo/shell/profiles/profile_selection_popup.h"

namespace vexo {
namespace {

using enum Popup::Type;
using support::logged;

// Runs the shell from its Boot scene with a board on the table that can be plugged and unplugged.
// Tests drive it through PopupManager and DVConnectionManager, and follow it by the popup on show
// and by counts of log lines. Those counts run on through a test, so what happened during boot()
// is included.
class ShellTest : public support::BoardTest {
protected:
    // Bluetooth is offered before the scene loads, so that it is there when the shell starts up. A
    // failed ASSERT in here leaves only this helper, not the test that called it.
    void boot() {
        table().offer_bluetooth();
        engine::load_scene("Boot");
        ASSERT_TRUE(run_until([] { return engine::active_scene().name() == "Pregame"; }, 30));
    }
    // Leaves the shell connected and asking for a new profile. The device may be chosen only once
    // the scan has reported success.
    void boot_and_connect() {
        boot();
        ASSERT_TRUE(reaches(SCAN_SUCCESS));
        DVConnectionManager::instance->ConnectDevice("Nubo");
        ASSERT_TRUE(reaches(PROFILE_REGISTRATION));
    }

    // The cast is to a reference, so asking for a popup as the wrong class throws std::bad_cast
    // instead of giving null.
    template <class T = BasePopup>
    static T& popup(Popup::Type type) {
        return dynamic_cast<T&>(PopupManager::instance->popup(type));
    }
    // Both must agree: the manager has to name this popup as the active one, and the popup itself
    // has to be active.
    static bool shows(Popup::Type type) {
        return PopupManager::ActivePopup() == &popup(type) && popup(type).IsActive();
    }
    bool reaches(Popup::Type type) {
        return run_until([type] { return shows(type); }, 30);
    }
};

TEST_F(ShellTest, ARefusedCameraEndsInAPopupThatNothingReplaces) {
    // The answers have to be set before boot(), because the shell asks for its permissions on the
    // way up.
    engine::withhold_permission(engine::location_permission, engine::PermissionAnswer::denied);
    engine::withhold_permission(engine::camera_permission, engine::PermissionAnswer::denied_for_good);
    boot();
    ASSERT_TRUE(reaches(PERMISSION_DENIED));
    EXPECT_EQ(logged("Permission denied"), 1);
    // PERMISSION_DENIED is final: a request to open another popup leaves it on show.
    PopupManager::OpenPopup(SETTINGS);
    EXPECT_TRUE(shows(PERMISSION_DENIED));
}

TEST_F(ShellTest, TheSeparateCheckDeniesOnlyARefusedCamera) {
    boot();
    const auto check = spawn("iOSCheckPermissions: {camera_permission: true, microphones_permission: true}")
                           ->get<game::iOSCheckPermissions>();
    using enum engine::PermissionAnswer;
    // One of the two is refused in each round. permissionDenied must follow the camera alone, so
    // the second round also shows that the flag is set again after a round that left it false.
    for (const auto [camera, microphone] : {std::pair{granted, denied}, {denied, granted}}) {
        engine::withhold_permission(engine::camera_permission, camera);
        engine::withhold_permission(engine::microphone_permission, microphone);
        run(check->Check());
        EXPECT_EQ(Nubo::instance->fields().permissionDenied, camera == denied);
    }
    // The refused microphone of the first round is only logged. The second round finds it although
    // the camera is refused, so the one check does not cut the other short.
    EXPECT_EQ(logged("Microphone not found"), 1);
    EXPECT_EQ(logged("Microphone found"), 1) << "granted once asked";
}

TEST_F(ShellTest, AProfileWithAPinLeadsBackToTheList) {
    boot_and_connect();
    EXPECT_EQ(PopupManager::LastActivePopup(), &popup(PROFILE_SELECT));
    // The profile has a PIN, 1234, so choosing it must not log anybody in straight away.
    Nubo::instance->profiles().create_user("mia", "monkey", "Mia", "1234", false);
    PopupManager::OpenPopup(PROFILE_SELECT);
    popup<ProfileSelectionPopup>(PROFILE_SELECT).ProfileSelected(Nubo::instance->fields()._users.at(0));
    step();
    // After one frame the list is on show again and there is still no user logged in.
    EXPECT_TRUE(shows(PROFILE_SELECT));
    EXPECT_FALSE(LoggedUser::UserLoggedIn());
}

TEST_F(ShellTest, EachLossInTheCriticalZoneLeavesTheSceneAndThenReconnectsOnce) {
    boot_and_connect();
    for (int loss = 1; loss <= 2; ++loss) {
        // Stands for whatever a level has in it. The Ref turns false when leaving the scene
        // destroys the object.
        const engine::Ref<engine::Object> in_scene = engine::create_object("Level");
        // Taken anew in each round, since earlier scans stay in the count.
        const int scans = logged("SCANNING True");
        // Both flags are set as they would be in the middle of a level, and the loss has to clear
        // both, or the next round would start from a wrong state.
        HubFields::isInGame = DVConnectionManager::instance->criticalZone = true;
        board().unplug();
        ASSERT_TRUE(reaches(SCANNING));
        EXPECT_FALSE(in_scene);
        EXPECT_FALSE(HubFields::isInGame || DVConnectionManager::instance->criticalZone);
        board().plug();
        ASSERT_TRUE(reaches(CONNECT_SUCCESS));
        EXPECT_EQ(logged("DANGER ZONE"), loss);
        EXPECT_EQ(logged("SCANNING True"), scans + 1);
        // The one extra is the first connection, made in boot_and_connect(). After the second loss
        // the count is 3; a higher one would mean that a loss led to more than one attempt.
        EXPECT_EQ(logged("Connecting to Nubo"), 1 + loss);
    }
}

TEST_F(ShellTest, PausingTheAppDropsTheBoardAndLooksForItAgain) {
    boot_and_connect();
    world->set_app_paused(true);
    // The app resumes with no frame in between, so the board must be dropped by the pause itself
    // or on the return, however short the pause was.
    world->set_app_paused(false);
    ASSERT_TRUE(reaches(SCANNING));
    EXPECT_TRUE(reaches(CONNECT_SUCCESS));
}

TEST_F(ShellTest, TheHelpTurnsItsPagesByItselfAndCopesWithNone) {
    boot_and_connect();
    auto& help = popup<ScanFailedPopup>(SCAN_FAILURE);
    help.autoScroll = true;
    PopupManager::OpenPopup(SCAN_FAILURE);
    // The help opens on the page at index 1, and 2.1 s is long enough for exactly one turn, to
    // index 2.
    EXPECT_TRUE(help.pages.at(1)->active());
    run_for(2.1);
    EXPECT_TRUE(help.pages.at(2)->active());

    // Another popup is opened in between so that the help is opened afresh, this time with its
    // list of pages empty.
    PopupManager::OpenPopup(CONNECTION_ERROR);
    help.pages.clear();
    PopupManager::OpenPopup(SCAN_FAILURE);
    help.PreviousPage(true);
    help.NextPage(true);
    // With no page to turn to, the help gives way to scanning, and does so without a frame being
    // run.
    EXPECT_TRUE(shows(SCANNING));
}

TEST_F(ShellTest, OnboardingPassesABrokenVideoAndSurvivesASecondLastPress) {
    boot_and_connect();
    auto& onboarding = popup<game::OnboardingPopup>(ONBOARDING);
    // Breaks the second video only, so the first can still play and the sequence has to get past a
    // file that is not there.
    onboarding.videos->videoNames.at(1) = "video/missing.mp4";
    PopupManager::OpenPopup(ONBOARDING);
    EXPECT_EQ(onboarding.videos->NextVideo(), 0) << "it is still loading";
    // The canvas stays hidden while the video loads and is shown once there is a picture.
    EXPECT_FALSE(onboarding.videos->videoCanvas->active());
    EXPECT_TRUE(run_until([&] { return onboarding.videos->videoCanvas->active(); }, 1)) << "once the first one plays";
    // The continue button is hidden at presses 0 and 1 and shown at 2 and 3. The last press
    // therefore comes when the one before it has already asked to go on, and must do no harm.
    for (int press = 0; press < 4; ++press) {
        step(3);
        EXPECT_EQ(onboarding.continueButton->active(), press >= 2);
        onboarding.NextVideo();
    }
    run_for(1);
    EXPECT_FALSE(PopupManager::ActivePopup());

    // With no videos at all, onboarding has to close by itself; nothing is pressed here.
    onboarding.videos->videoNames.clear();
    PopupManager::OpenPopup(ONBOARDING);
    run_for(1);
    EXPECT_FALSE(PopupManager::ActivePopup());
}

/// Texts that code fills in, numbers, names and a word that French shares.
bool same_in_french(const engine::ui::Text& text) {
    // Only whole numbers pass as digits: 12 does, while 1.2 has a point in it. Texts of that sort
    // are let through by the end of their path, so renaming those objects brings them back into
    // the check.
    const std::string path = text.object().path();
    return text.text().empty() || text.text() == "OK" ||
           std::ranges::all_of(text.text(), [](char c) { return c >= '0' && c <= '9'; }) ||
           path.ends_with("/Credits/Thanks/Libraries") || path.ends_with("/Credits/Thanks/Fonts") ||
           path.ends_with("/Settings/Version");
}

TEST_F(ShellTest, EveryTextOfTheShellIsTranslatedAndFits) {
    boot();
    engine::Screen::set_size(1024, 768);
    engine::Object& shell = PopupManager::instance->object().root();
    // Popups are disabled before every object is activated, so that they do not all start running
    // at once. What remains is their texts, laid out together.
    for (const auto& each : shell.get_all_in_children<BasePopup>(engine::Inactive::include)) each->set_enabled(false);
    shell.walk(engine::Inactive::include, [](engine::Object& object) { object.set_active(true); });

    // Collected only after the activation, since this call is not told to include inactive
    // objects.
    const auto texts = shell.get_all_in_children<engine::ui::Text>();
    std::vector<std::string> english;
    for (const char* language : {"en", "fr", "de", "es", "it"}) {
        game::Localization::setLanguage(language);
        // A new language changes the lengths of the texts, so the layout is redone before overflow
        // is measured.
        engine::ui::lay_out_now();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const engine::ui::Text& text = *texts[i];
            EXPECT_FALSE(text.overflows()) << text.text();
            EXPECT_THAT(text.text(), testing::Not(testing::HasSubstr("_._")));
            // True throughout the first language and never after it, because by then the list has
            // one entry for each text. English must therefore stay first in the list of languages.
            if (english.size() < texts.size()) {
                english.push_back(text.text());
            } else if (std::string_view(language) == "fr" && text.text() == english[i] && !same_in_french(text)) {
                ADD_FAILURE() << "still in English: " << text.object().path() << " " << text.text();
            }
        }
    }
}

}  // namespace
}  // namespace vexo
