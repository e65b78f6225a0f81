/*
 * Walks through the permissions list in a routine begun on start, skipping those already held. The
 * callback of each request goes to take_answer, which clears waiting_ and so lets the routine move
 * on to the next one.
 */
#include "game/flow/boot/android_permissions.h"

#include "engine/scene/describe.h"
#include "vexo/hub/hub_fields.h"

namespace game {

engine::Routine AndroidPermissions::CheckAllPermissions() {
    for (const std::string& permission : permissions) {
        if (engine::has_permission(permission)) continue;
        // Set before the request, so that an answer arriving during the call itself is not
        // overwritten and the wait below still ends.
        waiting_ = true;
        engine::request_permission(permission,
                                   [self = engine::Ref(*this), permission](engine::PermissionAnswer answer) {
                                       if (self) self->take_answer(permission, answer);
                                   });
        while (waiting_) co_await engine::end_of_frame();
    }
}

void AndroidPermissions::take_answer(const std::string& permission, engine::PermissionAnswer answer) {
    // Cleared for a refusal as well as a grant, or the routine would wait forever.
    waiting_ = false;
    if (answer == engine::PermissionAnswer::granted || permission != engine::camera_permission) return;
    engine::log_info("Permission denied{}",
                     answer == engine::PermissionAnswer::denied_for_good ? " and don't ask again" : "");
    vexo::HubFields::instance()->permissionDenied = true;
}

void AndroidPermissions::describe(engine::Describe<AndroidPermissions>& type) {
    type.field("permissions", &AndroidPermissions::permissions);
}
ENGINE_TYPE(AndroidPermissions);

}  // namespace game
