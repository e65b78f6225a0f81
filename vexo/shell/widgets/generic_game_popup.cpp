/*
 * Shows and hides a popup on timers. `Open` starts a routine that waits, shows the content and
 * schedules `Close`; a click can close it earlier through `CloseOnClick`.
 */
#include "vexo/shell/widgets/generic_game_popup.h"

#include "engine/scene/describe.h"

namespace vexo {

void GenericGamePopup::on_create() {
    if (!anim) anim = object().get<engine::Animator>();
}

// `IsOpen` reads the same child, so the popup counts as closed from here on.
void GenericGamePopup::on_start() { object().child(0).set_active(false); }

void GenericGamePopup::Open() { start_routine(OpenCO()); }

engine::Routine GenericGamePopup::OpenCO() {
    co_await engine::seconds(delayTime);
    show(true);
    // Counted from the showing: with the defaults it appears 5 seconds after `Open`, accepts
    // clicks at 5.5 and closes at 10.
    call_after(displayTime, [this] { Close(); });
    if (!clickToClose) co_return;
    // The closing timer is already set, so the popup still goes without a click area.
    if (!clickArea) co_return engine::log_error("ClickArea cannot be NULL");
    clickArea->interactable = false;
    call_after(canCloseTimer, [this] { clickArea->interactable = true; });
}

void GenericGamePopup::show(bool shown) {
    if (anim) return anim->play(shown ? openAnim : closeAnim);
    object().child(0).set_active(shown);
}

void GenericGamePopup::Close() {
    show(false);
    // Ends an `OpenCO` that is still waiting, which would otherwise show the popup after it was
    // closed.
    stop_routines();
}

void GenericGamePopup::CloseOnClick() {
    if (clickToClose && clickArea) Close();
}

void GenericGamePopup::describe(engine::Describe<GenericGamePopup>& type) {
    type.field("delayTime", &GenericGamePopup::delayTime);
    type.field("displayTime", &GenericGamePopup::displayTime);
    type.field("clickToClose", &GenericGamePopup::clickToClose);
    type.field("canCloseTimer", &GenericGamePopup::canCloseTimer);
    type.field("clickArea", &GenericGamePopup::clickArea);
    type.field("anim", &GenericGamePopup::anim);
    type.field("openAnim", &GenericGamePopup::openAnim);
    type.field("closeAnim", &GenericGamePopup::closeAnim);
    type.property("IsOpen", &GenericGamePopup::IsOpen);
    type.method("Open", &GenericGamePopup::Open);
    type.method("Close", &GenericGamePopup::Close);
    type.method("CloseOnClick", &GenericGamePopup::CloseOnClick);
}
ENGINE_TYPE(GenericGamePopup);

}  // namespace vexo
