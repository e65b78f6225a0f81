/*
 * Check deals with the camera and then the microphone, each if its flag is set, and waits for one
 * answer before asking for the next. The camera's result is passed to the hub as permissionDenied,
 * while the microphone's is just logged.
 */
#include "game/flow/boot/ios_check_permissions.h"

#include "engine/device/capture_devices.h"
#include "engine/device/permissions.h"
#include "engine/scene/describe.h"
#include "vexo/hub/hub_fields.h"

namespace game {
namespace {

// Lets a routine await a callback by looking at a flag once a frame. The answer itself is dropped,
// so the caller has to ask HasUserAuthorization afterwards.
engine::Routine request(std::string_view kind) {
    // Shared by the routine and the callback, so the flag lives on whichever of them ends first.
    const auto answered = std::make_shared<bool>(false);
    engine::request_permission(kind, [answered](engine::PermissionAnswer) { *answered = true; });
    while (!*answered) co_await engine::next_frame();
}

void log_names(const std::vector<std::string>& names) {
    for (const std::string& name : names) engine::log_info("Name: {}", name);
}

}  // namespace

bool iOSCheckPermissions::HasUserAuthorization(std::string_view kind) { return engine::has_permission(kind); }

void iOSCheckPermissions::findWebCams() { log_names(engine::camera_names()); }

void iOSCheckPermissions::findMicrophones() { log_names(engine::microphone_names()); }

engine::Routine iOSCheckPermissions::Check() {
    const engine::Ref<vexo::HubFields> hub = vexo::HubFields::instance();
    if (camera_permission) {
        // Gives the hub a value to read while the request is still open; it is worked out again
        // once the answer is in.
        hub->permissionDenied = !HasUserAuthorization(engine::camera_permission);
        if (!hub->permissionDenied) findWebCams();
        co_await request(engine::camera_permission);
        hub->permissionDenied = !HasUserAuthorization(engine::camera_permission);
        // "found" and "not found" report the permission here, not whether a device exists.
        engine::log_info("webcam {}", hub->permissionDenied ? "not found" : "found");
    }
    if (microphones_permission) {
        findMicrophones();
        co_await request(engine::microphone_permission);
        engine::log_info("Microphone {}", HasUserAuthorization(engine::microphone_permission) ? "found" : "not found");
    }
    co_await engine::end_of_frame();
}

void iOSCheckPermissions::describe(engine::Describe<iOSCheckPermissions>& type) {
    type.field("camera_permission", &iOSCheckPermissions::camera_permission);
    type.field("microphones_permission", &iOSCheckPermissions::microphones_permission);
    type.method("Check", &iOSCheckPermissions::Check);
}
ENGINE_TYPE(iOSCheckPermissions);

}  // namespace game
