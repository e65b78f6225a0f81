/*
 * Runs the AR colouring screen, from the instructions through the camera and the preview to the
 * finished GIF. Button listeners move between these steps; each sets the camera's freeze, the
 * view, the panels and the bar's buttons together. UpdateGUI does the waiting: the panel that is
 * shown decides whether it follows the GIF's progress or the markers before the camera. The
 * capture object comes from the load manager and must exist before any step that uses arCapturing.
 */
#include "game/flow/colouring/gui_ar_game.h"

#include <cctype>

#include "engine/base/files.h"
#include "engine/device/album.h"
#include "engine/scene/describe.h"
#include "game/flow/analytics/analytics_catapult.h"
#include "game/flow/challenges/challenge_system.h"
#include "game/flow/progress/tracked_infos.h"
#include "vexo/hub/front_end.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/shell/connection/dv_connection_manager.h"
#include "vexo/shell/popups/popup_manager.h"

namespace game {
namespace {

constexpr int markers_on_a_sheet = 4;

void set_critical_zone(bool critical) { vexo::DVConnectionManager::instance->criticalZone = critical; }

}  // namespace

void GUI_ARGame::describe(engine::Describe<GUI_ARGame>& type) {
    using Self = GUI_ARGame;
    // The flag is static and would outlive the screen, so a new world has to start with it
    // cleared.
    type.on_new_world([] { vfxTransition = false; });
    type.field("ar_capturing_load_manager", &Self::ar_capturing_load_manager);
    type.field("turntableGif", &Self::turntableGif);
    type.field("on_gif_saved", &Self::on_gif_saved);
    type.field("return_to_game", &Self::return_to_game);
    type.field("persistent", &Self::persistent);
    type.field("instructions", &Self::instructions);
    type.field("capturing", &Self::capturing);
    type.field("preview", &Self::preview);
    type.field("capturing_gif", &Self::capturing_gif);
    type.field("gif_saved", &Self::gif_saved);
    type.field("error_message", &Self::error_message);
    type.field("diy_tutorial", &Self::diy_tutorial);
    type.field("help", &Self::help);
    type.field("loadingBar", &Self::loadingBar);
    type.field("pages", &Self::pages);
    type.field("capturing_overlay", &Self::capturing_overlay);
    type.field("object_identifier", &Self::object_identifier);
    type.field("pageIndex", &Self::pageIndex);
    type.field("gif_turntable", &Self::gif_turntable);
    type.property("vfxTransition", [] { return vfxTransition; });
    type.property("elementName", &Self::elementName);
    type.property("last_saved_gif_path", &Self::last_saved_gif_path);
    type.method("OnCustomized", &Self::OnCustomized);
    type.method("OnShared", &Self::OnShared);
    type.method("ShowPage", &Self::ShowPage);
}
ENGINE_TYPE(GUI_ARGame);

void GUI_ARGame::on_create() {
    if (!instance) instance = *this;
}

void GUI_ARGame::on_enable() {
    // Listeners are added at the first enabling only. Adding them each time would make one press
    // run its action several times.
    if (!std::exchange(listening_, true)) SetupListeners();
}

void GUI_ARGame::SetupListeners() {
    instructions.scan_button->on_click.add(*this, &GUI_ARGame::scan);
    persistent.back_to_game_button->on_click.add(*this, &GUI_ARGame::back_to_game);
    persistent.diy_tutorial_button->on_click.add(*this, [] { vexo::PopupManager::instance->OpenARTutorial(); });
    persistent.help_button->on_click.add(*this, [this] { help.show(); });
    capturing.take_shot_button->on_click.add(*this, &GUI_ARGame::take_shot);
    capturing.back_button->on_click.add(*this, &GUI_ARGame::leave_camera);
    preview.retry_button->on_click.add(*this, &GUI_ARGame::retry);
    preview.create_gif_button->on_click.add(*this, &GUI_ARGame::create_gif);
    preview.return_to_game_button->on_click.add(*this, [this] {
        // The colouring is stored first, because back_to_game deactivates the capture object.
        keep_colouring();
        back_to_game();
    });
    gif_saved.return_to_game_button->on_click.add(*this, [this] {
        keep_colouring();
        gif_saved.gallery_gif_element->StopGIF();
        back_to_game();
    });
    gif_saved.share_button->on_click.add(*this, [this] { turntableGif->ShareGIF(last_saved_gif_path); });
    diy_tutorial.close_button->on_click.add(*this, [this] { diy_tutorial.hide(); });
    help.close_button->on_click.add(*this, [this] { help.hide(); });
}

// Makes one element the subject of the capture, the GIF and the progress data. The index also
// picks the page and the picture in the instructions, so those lists must follow the order of
// ar_objects. An index outside that list throws.
void GUI_ARGame::SetARObject(int elementIndex) {
    selectedElement = elementIndex;
    elementName = vexo::HubFields::instance()->ar_objects.at(elementIndex).object_identifier;
    engine::log_info("Element selected -> {}", elementName);
    AnalyticsCatapult::Customization(elementName);
    arCapturing->set_ar_object(elementName);
    turntableGif->PrepareGIF(elementName);
    TrackedInfos::instance->envElementSelected = elementName;
}

void GUI_ARGame::init() {
    // Must come first, as freeze and show below both go through arCapturing.
    ar_capturing_load_manager->create_ar_capturing_if_necessary();
    freeze(false);
    // Stays off until show_marker_feedback finds the right set of markers.
    capturing.take_shot_button->interactable = false;
    capturing_overlay->set_active(false);
    persistent.show();
    instructions.ShowInstructions(selectedElement);
    show(View::nothing);
    // The list holds copies cut down to Panel. Each copy still refers to the same object, so
    // hiding it hides the real panel.
    for (const ar_panels::Panel& panel : std::initializer_list<ar_panels::Panel>{
             capturing, preview, diy_tutorial, error_message, gif_saved, capturing_gif}) {
        panel.hide();
    }
    persistent.show_buttons(true, false, true);
}

void GUI_ARGame::freeze(bool frozen) {
    arCapturing->is_ar_capturing_freezed = frozen;
    arCapturing->freeze_camera(frozen);
}

// Shows the model, the camera picture or neither, but never both. The model's object may not exist
// yet, hence the test.
void GUI_ARGame::show(View view) {
    if (arCapturing->capturing_preview_go) arCapturing->capturing_preview_go->set_active(view == View::model);
    arCapturing->enable_webcam_view(view == View::camera);
}

void GUI_ARGame::scan() {
    set_critical_zone(true);
    freeze(false);
    show(View::camera);
    instructions.hide();
    // This also shows the capturing panel, and with it UpdateGUI begins to check the markers.
    capturing.ShowReminder(instructions.pages.at(selectedElement));
    persistent.show_buttons(false, false, false);
}

void GUI_ARGame::leave_camera() {
    // Undone by scan, which unfreezes the camera when the child tries again.
    freeze(true);
    show(View::nothing);
    capturing.hide();
    instructions.ShowInstructions(selectedElement);
    error_message.hide();
    persistent.show_buttons(true, false, true);
}

void GUI_ARGame::take_shot() {
    // The camera is frozen before the view changes, so that the preview keeps the state in which
    // the shot was taken.
    freeze(true);
    show(View::model);
    preview.show();
    capturing.hide();
    persistent.show_buttons(false, false, false);
}

void GUI_ARGame::retry() {
    set_critical_zone(true);
    freeze(false);
    show(View::camera);
    preview.hide();
    // Shows the panel with the reminder that scan has set, as the element is still the same.
    capturing.show();
    persistent.show_buttons(false, false, true);
}

void GUI_ARGame::create_gif() {
    set_critical_zone(false);
    // SaveGIF names the path for the texture. It is kept so that give_up_gif can delete the
    // texture if the GIF fails.
    last_saved_texture_path = turntableGif->SaveGIF();
    arCapturing->save_current_ar_texture(last_saved_texture_path);
    show(View::nothing);
    // From here on UpdateGUI calls follow_gif until the work has ended.
    capturing_gif.show();
    preview.hide();
    error_message.hide();
    persistent.show_buttons(false, false, false);
    freeze(true);
}

void GUI_ARGame::keep_colouring() {
    const TrackedInfos& progress = *TrackedInfos::instance;
    // Records the element under the environment's index, using the name that SetARObject stored.
    TrackedInfos::AddCustomizedElementToList(progress.envIndex, progress.envElementSelected);
    arCapturing->save_ar_texture_as_current();
}

void GUI_ARGame::back_to_game() {
    ar_capturing_load_manager->deactivate_ar_capturing();
    return_to_game();
    set_critical_zone(false);
}

void GUI_ARGame::UpdateGUI() {
    // The hub's popups are as wide as a 4:3 screen, and would lie over the bar's corner buttons.
    if (const auto front_end = vexo::FrontEnd::instance()) persistent.show(!front_end->isOpen());
    // The buttons are locked while the reveal effect hides the model, and freed in the first
    // update after it.
    if (preview.shown()) preview.EnableButtons(!vfxTransition);
    // The GIF panel is asked first, so the markers are not looked at while a GIF is being made.
    if (capturing_gif.shown()) {
        follow_gif();
    } else if (capturing.shown()) {
        show_marker_feedback();
    }
}

void GUI_ARGame::follow_gif() {
    loadingBar->set_value(turntableGif->ProgressPercentage());
    // Capturing and saving end separately, and the result counts only when both are done.
    if (!turntableGif->HasCapturingTerminated() || !turntableGif->HasSavingTerminated()) return;
    // Hiding the panel stops further calls from UpdateGUI, so the outcome is handled once.
    capturing_gif.hide();
    if (turntableGif->HasFailed()) return give_up_gif();

    last_saved_gif_path = turntableGif->SavedPath();
    gif_saved.show();
    persistent.show_buttons(false, false, false);
    start_routine(present_gif());
}

void GUI_ARGame::give_up_gif() {
    // Removes the texture that create_gif wrote and forgets its path. The child returns to the
    // preview and can try again from there.
    engine::remove_path(std::exchange(last_saved_texture_path, {}));
    show(View::model);
    preview.show();
    // The message stays up, since the marker feedback, which would replace it, runs only while the
    // capturing panel is shown.
    error_message.tell(error_message.not_saved_string);
}

engine::Routine GUI_ARGame::present_gif() {
    // Lets the frame that shows the panel finish before the player is started.
    co_await engine::end_of_frame();
    // The player is given its file before InitPlayer starts it.
    gif_saved.gallery_gif_element->set_FileName(last_saved_gif_path);
    gif_saved.gallery_gif_element->InitPlayer();
    on_gif_saved();
    OnSaved();
}

// Turns the camera's state into slots, a complaint and the shot button, in order of precedence: a
// failed camera, the right sheet, a wrong sheet, and markers that cannot be grabbed yet. Only the
// right sheet enables the button.
void GUI_ARGame::show_marker_feedback() {
    const vexo::AR_Capturing& camera = *arCapturing;
    std::string complaint;
    bool ready = false;
    if (camera.camera_failed()) {
        capturing.light_slots(0);
        complaint = error_message.no_camera_string;
    } else if (camera.can_grab() && camera.markers_quadruple_is_correct()) {
        capturing.light_slots(static_cast<int>(capturing.markers_on.size()));
        ready = true;
    } else if (camera.can_grab()) {
        capturing.show_slots_in_error();
        complaint = error_message.wrong_sheet_string;
    } else {
        // Two detected markers light two slots. Four or more that still cannot be grabbed put all
        // slots in error, even when there is no message to go with it.
        if (camera.detected_markers_count() < markers_on_a_sheet) {
            capturing.light_slots(camera.detected_markers_count());
        } else {
            capturing.show_slots_in_error();
        }
        if (camera.too_many_markers()) complaint = error_message.too_many_markers_string;
    }
    capturing.take_shot_button->interactable = ready;
    // Runs on each pass, so an empty complaint takes down the banner as soon as its cause has
    // gone.
    error_message.tell(complaint);
}

// An identifier such as "Red Fish" gives "RedFish_{0}.gif". The braces are passed on to the album
// call as they are.
void GUI_ARGame::OnSaved() {
    std::string name = arCapturing->ar_object.object_identifier + "_{0}.gif";
    // The letter is taken as unsigned char because isspace is undefined for negative values, which
    // a plain char may hold for letters beyond ASCII.
    std::erase_if(name, [](unsigned char letter) { return std::isspace(letter); });
    const engine::AlbumPermission permission = engine::save_video_to_album(last_saved_gif_path, "Nubo", name);
    engine::log_info("Saved to gallery: {}", engine::encode(permission).as_text());
}

// Both counts are saved at once: the child may quit, or the tablet be switched off, right after.

void GUI_ARGame::OnCustomized() {
    TrackedInfos& progress = *TrackedInfos::instance;
    ++progress.customizedElements;
    progress.SetElementFirstCustomized(progress.envElementIndex, true);
    ChallengeSystem::instance->OnCustomize();
    // Saving comes last, so that it takes in the new count and the element's mark.
    progress.NuboSave();
}

void GUI_ARGame::OnShared() {
    ++TrackedInfos::instance->sharedElements;
    TrackedInfos::instance->NuboSave();
}

void GUI_ARGame::ShowPage(int page) {
    // A number outside the list hides all the pages.
    for (int i = 0; i < std::ssize(pages); ++i) pages[i]->set_active(i == page);
}

}  // namespace game
