/*
 * Registers a camera by name together with a function that opens it, so the choice is resolved
 * when a request comes and not when the app starts. The simulated camera shows the coloured sheet
 * of the object chosen on the capturing screen.
 */
#include "app/camera.h"

#include <filesystem>

#include "engine/device/camera/camera_source.h"
#include "engine/device/camera/webcam.h"
#include "engine/scene/scene.h"
#include "engine/video/file_feed.h"
#include "simulator/camera/sheet_camera.h"
#include "vexo/shell/colouring/ar_capturing.h"

namespace app {
namespace {

/// The developers' views choose no object, and get the first.
std::string sheet_of_chosen_object() {
    const auto capturing = engine::find_component<vexo::AR_Capturing>();
    const std::string chosen = capturing ? capturing->ar_object.object_identifier : "";
    return fmt::format("art/elements/coloured_sheets/{}.svg", chosen.empty() ? "butterfly" : chosen);
}

// An empty choice is replaced by the first webcam or "sim" and goes through the same tests once
// more. Whatever is neither "none" nor "sim" is taken as a path.
std::unique_ptr<engine::CameraFeed> open_camera(const std::string& choice, const engine::CameraRequest& request) {
    if (choice.empty()) return open_camera(engine::first_webcam().value_or("sim"), request);
    if (choice == "none") return nullptr;
    if (choice == "sim") return sim::sheet_camera(sheet_of_chosen_object)(request);
    // With an error code the test does not throw: a path that does not exist counts as no device
    // and goes to open_file_feed.
    std::error_code missing;
    return std::filesystem::is_character_file(choice, missing) ? engine::open_webcam(choice, request)
                                                               : engine::open_file_feed(choice, request);
}

}  // namespace

void attach_camera(const std::string& choice) {
    engine::connect_camera(choice.empty() ? "default" : choice,
                           [choice](const engine::CameraRequest& request) { return open_camera(choice, request); });
}

}  // namespace app
