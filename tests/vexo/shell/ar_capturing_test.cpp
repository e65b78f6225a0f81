/*
 * Checks that the colouring screen grabs a picture when a sheet comes into view and that a popup
 * stops its camera. The fixture spawns the capture rig and the hub, and popup_open answers the
 * hub's question whether a popup is active. look_at swaps the picture in front of the camera, so a
 * change that goes unnoticed shows that the camera stands still.
 */
#include <gmock/gmock.h>

#include "tests/ar_texturing/photographs.h"
#include "tests/support/world_test.h"
#include "vexo/hub/front_end.h"
#include "vexo/shell/colouring/ar_capturing.h"

namespace vexo {
namespace {

/// What stands behind the colouring screen, with the hub's front end, and a camera that films a sheet.
class ArCapturingTest : public support::WorldTest {
protected:
    ArCapturingTest() {
        // Member initialisers run before this body, so the rig is already spawned when the hub
        // appears, and the step runs with both in place.
        engine::instantiate(engine::Template::load("hub"));
        FrontEnd::instance()->popup_manager.has_active_popup = [this] { return popup_open; };
        step();
    }

    void look_at(const std::vector<int>& ids) {
        support::show_to_camera(support::photograph(support::page_with_markers(ids)));
        step(3);
    }

    engine::Ref<engine::Object> rig = spawn("use: colouring/capture");
    AR_Capturing& capture = *rig->find("Capturing")->get<AR_Capturing>();
    ar::ARTexturing& texturing = *capture.ar_texturing;
    bool popup_open = false;
};

TEST_F(ArCapturingTest, GrabsEachNewViewOfTheSheetAndStandsStillUnderAPopup) {
    look_at({7, 5, 3, 1});
    EXPECT_FALSE(texturing.has_changed_since_last_grab()) << "grabbed in the frame that shows it";
    EXPECT_EQ(texturing.get_grabbed_texture(), texturing.arUcoWebCamARTexture->unproject->crt_plane);
    EXPECT_FALSE(capture.is_camera_freezed());

    popup_open = true;
    step();
    EXPECT_TRUE(capture.is_camera_freezed());
    look_at({});
    EXPECT_TRUE(texturing.can_grab()) << "the camera stood still on the sheet";

    popup_open = false;
    step();
    EXPECT_FALSE(capture.is_camera_freezed());
    look_at({});
    EXPECT_TRUE(texturing.no_markers());

    // A still that the screen holds stays under a popup and after it.
    look_at({7, 5, 3, 1});
    // Closing a popup may lift only the popup's own freeze, so this one is set first and has to
    // outlast it.
    capture.is_ar_capturing_freezed = true;
    capture.freeze_camera(true);
    popup_open = true;
    step();
    popup_open = false;
    step();
    EXPECT_TRUE(capture.is_camera_freezed());
    look_at({});
    EXPECT_TRUE(texturing.can_grab());
}

}  // namespace
}  // namespace vexo
