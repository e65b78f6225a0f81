/*
 * Plays through the AR colouring screen with made-up photographs in place of a camera, and checks
 * what it shows and which files it leaves. The order is fixed: scan opens the screen for one
 * element, look_at gives the camera a picture, and take_shot waits for the preview, whose buttons
 * come next. The helpers reach the screen through its singleton, so scan has to run first. The
 * last two tests look at coloured elements in a level and at the models' outlines.
 */
#include <gmock/gmock.h>

#include "engine/base/yaml.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/colouring/gui_ar_game.h"
#include "tests/ar_texturing/photographs.h"
#include "tests/game/colouring/colouring_test.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/shell/colouring/ar_customized_in_game_object.h"
#include "vexo/shell/connection/dv_connection_manager.h"

namespace game {
namespace {

using support::photograph;
using support::show_to_camera;

class ArScreenTest : public support::ColouringTest {
protected:
    ArScreenTest() { open_menu(); }

    static GUI_ARGame& screen() { return *GUI_ARGame::instance; }
    static vexo::AR_Capturing& capture() { return *screen().arCapturing; }

    // Elements are numbered across the levels, four to a level: element 6 is the third of level 1,
    // as 6 / 4 = 1 and 6 % 4 = 2. The screen is touched only after the wait.
    void scan(int element) {
        LevelManager::LoadEnv(element / 4);
        menu().CustomizeElements();
        menu().go_to_ar_acquisition(element % 4);
        ASSERT_TRUE(run_until([] { return menu().ar_capturing_ui->active(); }));
        click(screen().instructions.scan_button);
    }

    void look_at(engine::CameraFrame frame) {
        show_to_camera(std::move(frame));
        step(4);
    }

    // The retry button turns interactable only once the reveal is over, so on return the preview
    // takes clicks.
    void take_shot() {
        click(screen().capturing.take_shot_button);
        step(2);
        ASSERT_TRUE(run_until([] { return screen().preview.retry_button->interactable; }));
    }

    /// Such as "++-- Banner text".
    static std::string feedback() {
        // Each bool gives one character or none, so a slot with two panels on at once adds two and
        // fails the comparison.
        const ar_panels::Capturing& panel = screen().capturing;
        std::string text;
        for (int k = 0; k < 4; ++k) {
            text += std::string(panel.markers_on[k]->active(), '+') + std::string(panel.markers_off[k]->active(), '-') +
                    std::string(panel.markers_error[k]->active(), 'x');
        }
        if (screen().error_message.shown()) text += ' ' + screen().error_message.message_text->text();
        return text + (panel.take_shot_button->interactable ? " ready" : "");
    }
};

/// Red, green, blue and yellow, clockwise from the top left, over the printed lines.
cv::Mat in_four_colours(cv::Mat page) {
    const cv::Point middle = support::on_page(page, 0, 0);
    // Coordinates are millimetres from the middle, with y upwards. cv::Rect sorts its two corners,
    // so any quadrant will do.
    const auto fill = [&](int x, int y, cv::Scalar colour) {
        page(cv::Rect(middle, support::on_page(page, x, y))) = colour;
    };
    fill(-90, 90, {255, 0, 0});
    fill(90, 90, {0, 255, 0});
    fill(90, -90, {0, 0, 255});
    fill(-90, -90, {255, 255, 0});
    return page;
}

TEST_F(ArScreenTest, TheSavedTextureIsTheSheetsSquareHoweverTheSheetIsHeld) {
    const cv::Mat page = in_four_colours(support::printed_sheet(0));
    for (const auto& [hold, size] : std::vector<std::pair<support::Hold, cv::Size>>{{{}, {1280, 720}},
                                                                                    {{.tilt = 30}, {1280, 720}},
                                                                                    {{.roll = 180}, {1280, 720}},
                                                                                    {{10, 90, 400}, {900, 1200}}}) {
        SCOPED_TRACE(fmt::format("tilt {}, roll {}", hold.tilt, hold.roll));
        scan(0);
        look_at(photograph(page, hold, size));
        take_shot();
        click(screen().preview.return_to_game_button);
        run_for(0.5);

        const engine::Image saved =
            engine::Image::read(hub().paths().get_ar_customized_texture_path("butterfly")).value();
        // The four meet within 1% of the middle, and reach to 3 mm from the square's corners.
        for (const float off : {0.01f, 0.25f, 0.483f}) {
            // With off at 0.25, at(-1, 1) reads 25% across and 75% of the height. That must be the
            // red top left, so y counts upwards in the saved image. The square is 180 mm wide, so
            // 0.483 lies 87 mm from the middle.
            const auto at = [&](int x, int y) {
                return hue(saved.at(std::lround(saved.width * (0.5f + x * off)),
                                    std::lround(saved.height * (0.5f + y * off))));
            };
            EXPECT_EQ((std::array{at(-1, 1), at(1, 1), at(1, -1), at(-1, -1)}),
                      (std::array<std::string, 4>{"r", "g", "b", "rg"}))
                << off;
        }
    }
}

TEST_F(ArScreenTest, EachPrintedSheetIsAcceptedForItsOwnElement) {
    // Twelve elements are three levels of four. The check before look_at needs a picture from the
    // round before, so the first element goes without it.
    for (int element = 0; element < 12; ++element) {
        scan(element);
        step(3);
        if (element > 0) EXPECT_EQ(feedback(), "xxxx That is another sheet!") << "the last one is still in view";
        look_at(photograph(support::printed_sheet(element), {.tilt = 10}));
        EXPECT_EQ(feedback(), "++++ ready") << screen().elementName;
        // The space after the number keeps "sheet 1" from matching "sheet 12".
        EXPECT_THAT(screen().capturing.message_text->text(), testing::HasSubstr(fmt::format("sheet {} ", element + 1)));
    }
}

TEST_F(ArScreenTest, TheSlotsAndTheBannerSayWhatIsWrong) {
    scan(0);
    step(3);
    EXPECT_EQ(feedback(), "---- The camera is not working.");
    // The first sheet wants markers 3, 2, 1, 0 in this order. A missing one leaves its slot at
    // '-', but a repeated or misplaced one turns all four to 'x': {0, 1, 2, 3} has the right
    // markers in the wrong places.
    for (const auto& [ids, expected] : std::vector<std::pair<std::vector<int>, std::string>>{
             {{}, "----"},
             {{3, 2, 1}, "+++-"},
             {{3, 2, 1, 0}, "++++ ready"},
             {{3, 2, 2, 0}, "xxxx"},
             {{0, 1, 2, 3}, "xxxx"},
             {{7, 6, 5, 4}, "xxxx That is another sheet!"},
             {{3, 3, 1, 1, 3}, "xxxx Just one sheet, please!"},
         }) {
        look_at(photograph(support::page_with_markers(ids)));
        EXPECT_EQ(feedback(), expected) << testing::PrintToString(ids);
    }

    // Given with a 4, the picture still counts after three steps and is gone after seven. The
    // slots then return to '-', not 'x'.
    show_to_camera(photograph(support::page_with_markers({3, 2, 1, 0})), 4);
    step(3);
    EXPECT_EQ(feedback(), "++++ ready");
    step(4);
    EXPECT_EQ(feedback(), "---- The camera is not working.") << "it was unplugged";
    click(screen().capturing.back_button);
    EXPECT_TRUE(screen().instructions.shown() && !screen().error_message.shown());
}

TEST_F(ArScreenTest, APopupPausesTheCameraAndResumesItOnlyIfItRan) {
    scan(0);
    look_at(photograph(support::page_with_markers({3, 2, 1, 0})));
    // In the first round the camera runs when the popup opens, so it must run again afterwards. In
    // the second the back button has already frozen it, and it must stay so.
    for (const bool frozen : {false, true}) {
        if (frozen) click(screen().capturing.back_button);
        popups().OpenARTutorial();
        step(2);
        EXPECT_TRUE(capture().is_camera_freezed());
        popups().DeactivatePopup();
        step(2);
        EXPECT_EQ(capture().is_camera_freezed(), frozen);
    }
}

TEST_F(ArScreenTest, AGifThatCannotBeWrittenLeadsBackToThePreview) {
    scan(0);
    look_at(photograph(support::page_with_markers({3, 2, 1, 0})));
    take_shot();
    // A plain file now holds the folder's path, so no GIF can be written below it.
    ASSERT_TRUE(engine::write_file(hub().paths().gifs_folder(), "in the way"));
    screen().turntableGif->Grabber()->period_seconds = 0.1f;
    click(screen().preview.create_gif_button);
    ASSERT_TRUE(run_until([] { return screen().preview.shown(); }, 60));
    EXPECT_TRUE(screen().error_message.shown() && capture().capturing_preview_go->active());
    // A failed attempt must leave neither markers nor a texture behind, or the gallery's files
    // would no longer match its GIFs.
    EXPECT_THAT(hub().gallery().get_all_gallery_unsynced_markers_file_paths(), testing::IsEmpty());
    EXPECT_THAT(hub().gallery().get_all_ar_textures_file_paths(), testing::IsEmpty());

    engine::remove_path(hub().paths().gifs_folder());
    click(screen().preview.create_gif_button);
    ASSERT_TRUE(run_until([] { return screen().gif_saved.shown(); }, 60));
    EXPECT_EQ(hub().gallery().get_all_gallery_unsynced_markers_file_paths().size(), 1u);
    EXPECT_EQ(hub().gallery().get_all_ar_textures_file_paths().size(), 1u);
    EXPECT_FALSE(screen().error_message.shown() || vexo::DVConnectionManager::instance->criticalZone);
}

TEST_F(ArScreenTest, RetryGoesBackFromThePreviewToTheLiveCameraWithOnlyTheWayBack) {
    scan(0);
    step(2);
    const ar_panels::Persistent& bar = screen().persistent;
    const auto buttons = [&] {
        return std::array{bar.diy_tutorial_button->object().active(), bar.back_to_game_button->object().active()};
    };
    EXPECT_EQ(buttons(), (std::array{false, false})) << "the camera's view has the bar to itself";
    look_at(photograph(support::page_with_markers({3, 2, 1, 0})));
    take_shot();
    ASSERT_TRUE(capture().is_ar_capturing_freezed);
    click(screen().preview.retry_button);
    step(2);
    EXPECT_FALSE(screen().preview.shown());
    EXPECT_TRUE(screen().capturing.shown());
    EXPECT_FALSE(capture().is_ar_capturing_freezed);
    // The way back was hidden on the first visit but is on after a retry.
    EXPECT_EQ(buttons(), (std::array{false, true}));
}

TEST_F(ArScreenTest, LeavingDuringTheRevealDoesNotLockTheNextPreview) {
    scan(0);
    look_at(photograph(support::page_with_markers({3, 2, 1, 0})));
    // take_shot would wait for the end of the reveal, so the button is clicked directly. The
    // locked retry button shows that the reveal is still going on.
    click(screen().capturing.take_shot_button);
    step(3);
    EXPECT_FALSE(screen().preview.retry_button->interactable);
    menu().Back();
    step();
    // This flag is static and outlives the screen, so one left set would carry over to the next
    // visit.
    EXPECT_FALSE(GUI_ARGame::vfxTransition);
    EXPECT_FALSE(engine::find_component<engine::CameraSource>(engine::Inactive::include));
}

TEST_F(ArScreenTest, TheTurntableFramesAnyModelByItsSize) {
    scan(0);
    vexo::AR_TurntableGif& gif = *screen().turntableGif;
    // The sides 1, 2, 2 give a diagonal of 3, the middle term of the expected z. The mesh lies off
    // its own origin, yet its bounds must be centred on the container.
    gif.PrepareGIF(
        engine::Template::from_data(engine::parse_yaml("MeshRenderer: {mesh: {box: [1, 2, 2], at: [1, 1, 0]}}")));
    const zun::Turntable& rig = gif.Grabber()->turntable;
    EXPECT_TRUE(support::near(rig.container->position(), {1, 0, 0.3f + 3 + 3.5f}));
    EXPECT_TRUE(support::near(rig.ar_customized.at(0)->bounds().center, rig.container->position()));
    EXPECT_EQ(gif.Grabber()->object().child_count(), 1);
}

using InGameTest = support::ColouringTest;

TEST_F(InGameTest, AColouringChangesOnlyItsOwnElementAndOnlyForItsOwnChild) {
    // One word for each element, in the order of the instances: "rgb" is the white of an
    // uncoloured one.
    const auto looks = [] {
        std::string text;
        for (const auto& element : vexo::AR_Customized_InGame_Object::instances) {
            const auto renderer = element->object().get_in_children<engine::MeshRenderer>();
            text += hue(renderer->shared_material()->main_texture()->to_image().at(0, 0)) + ' ';
        }
        return text;
    };
    const auto red = std::make_shared<engine::Texture>(engine::Image(4, 4, {255, 0, 0, 255}));
    const std::string path = hub().paths().get_ar_customized_texture_path("parrot");
    EXPECT_FALSE(vexo::AR_Capturing::save_texture(nullptr, path) || engine::file_exists(path));

    engine::load_scene("Env1");
    // The level is already loaded, so the parrot, third in the list, must change in place.
    ASSERT_TRUE(spawn("AR_Capturing: {enabled: false}")->get<vexo::AR_Capturing>()->save_ar_texture(red, path));
    step();
    EXPECT_EQ(looks(), "rgb rgb r rgb ");

    hub().profiles().create_user("LOCAL_USER_leo", "", "Leo", "", false);
    // The texture was saved under the first child's path, so after a fresh load the new child sees
    // the parrot white.
    hub().profiles().load_user("LOCAL_USER_leo");
    engine::load_scene("Env1");
    EXPECT_EQ(looks(), "rgb rgb rgb rgb ");
}

TEST_F(InGameTest, EveryModelKeepsToTheInsideOfItsPrintedOutline) {
    for (const vexo::AR_Object& element : hub().fields().ar_objects) {
        const std::string& name = element.object_identifier;
        // The portrait is the sheet's drawing, 184 mm across, on a clear ground.
        const engine::Image portrait =
            engine::Image::read(engine::content_path("art/elements/" + name + ".svg")).value();
        const auto mesh = instantiate(element.turntable_prefab)->find("Table/Model")->get<engine::MeshRenderer>()->mesh;
        int strays = 0;
        for (const engine::Vec2 uv : mesh->uvs()) {
            for (const engine::Vec2 slip : {engine::Vec2{3, 0}, {-3, 0}, {0, 3}, {0, -3}}) {
                // The uvs span the 180 mm square, 2 mm inside the 184 mm portrait. A uv of 0.5
                // slipped by 3 is at 95 mm, pixel 190 if the portrait is 368 wide. An alpha below
                // 255 there means the model comes within 3 mm of the outline.
                const engine::Vec2 at = (uv * 180 + slip + engine::Vec2{2, 2}) * (portrait.width / 184.0f);
                strays += portrait.at(int(at.x), int(at.y)).a < 255;
            }
        }
        EXPECT_EQ(strays, 0) << name;
        // A mesh without vertices would have no strays, so its size is checked too.
        EXPECT_GT(mesh->triangle_count(), 500) << name;
    }
}

}  // namespace
}  // namespace game
