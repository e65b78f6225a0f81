/*
 * Lines up the synchronisations on the hub so that one starts after the other has ended, and waits
 * in `update` for the one that belongs to the current opening. Its end opens the profile choice,
 * whatever the result was.
 */
#include "vexo/shell/first_run/syncing_popup.h"

#include "engine/scene/describe.h"
#include "vexo/hub/nubo.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {

void SyncingPopup::on_enable() {
    BasePopup::on_enable();
    syncing = true;
    syncing_completed = false;
    // Started on `Nubo` so that closing this popup does not end it. The old handle is passed along
    // before the new one replaces it.
    sync_ = Nubo::instance->start_routine(sync_after(sync_, *this, ++openings_));
}

engine::Routine SyncingPopup::sync_after(engine::RoutineHandle earlier, engine::Ref<SyncingPopup> popup, int opening) {
    if (earlier.running()) co_await earlier;
    co_await Nubo::instance->sync_coroutine([popup, opening](bool result) {
        // Drops a late callback: if opening 1 ends its synchronisation during opening 2, the
        // numbers differ and the flag stays false.
        if (popup && popup->openings_ == opening) popup->on_sync_complete(result);
    });
}

void SyncingPopup::update() {
    if (!syncing || !syncing_completed) return;
    syncing = false;
    PopupManager::OpenPopup(Popup::Type::PROFILE_SELECT);
}

engine::Routine SyncingPopup::WaitConfirm() {
    // It runs on the hub, and so may outlive this popup.
    const engine::Ref<SyncingPopup> self = *this;
    trackingPopup->set_active(true);
    while (!self->permissionGranted) co_await engine::next_frame();
    trackingPopup->set_active(false);
}

void SyncingPopup::describe(engine::Describe<SyncingPopup>& type) {
    type.extends<BasePopup>();
    type.field("trackingPopup", &SyncingPopup::trackingPopup);
    type.method("ConfirmCallback", &SyncingPopup::ConfirmCallback);
}
ENGINE_TYPE(SyncingPopup);

}  // namespace vexo
