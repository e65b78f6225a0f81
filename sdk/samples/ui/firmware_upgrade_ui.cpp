#include "sdk/samples/ui/firmware_upgrade_ui.h"

#include "engine/scene/describe.h"
#include "sdk/debug/debug_console.h"

namespace nubo {
namespace {

void allow(engine::Ref<engine::ui::Button> button, bool allowed) {
    if (button) button->interactable = allowed;
}

}  // namespace

void FirmwareUpgradeUI::describe(engine::Describe<FirmwareUpgradeUI>& type) {
    type.field("Progress_filler", &FirmwareUpgradeUI::Progress_filler);
    type.field("Progress_label", &FirmwareUpgradeUI::Progress_label);
    type.field("StartUpgrade_btn", &FirmwareUpgradeUI::StartUpgrade_btn);
    type.field("AbortUpgrade_btn", &FirmwareUpgradeUI::AbortUpgrade_btn);
    type.field("SuspendUpgrade_btn", &FirmwareUpgradeUI::SuspendUpgrade_btn);
    type.field("ResumeUpgrade_btn", &FirmwareUpgradeUI::ResumeUpgrade_btn);
}
ENGINE_TYPE(FirmwareUpgradeUI);

void FirmwareUpgradeUI::on_start() {
    _upgrader = object().get<FirmwareUpgrader>();
    bind(StartUpgrade_btn, "Start", &FirmwareUpgradeUI::start);
    bind(AbortUpgrade_btn, "Abort", &FirmwareUpgradeUI::abort);
    bind(SuspendUpgrade_btn, "Suspend", &FirmwareUpgradeUI::suspend);
    bind(ResumeUpgrade_btn, "Resume", &FirmwareUpgradeUI::resume);
}

void FirmwareUpgradeUI::bind(engine::Ref<engine::ui::Button> button, std::string_view name,
                             void (FirmwareUpgradeUI::*handler)()) {
    if (!button) return engine::log_warning("{} upgrade button has not been assigned.", name);
    button->on_click.add(*this, handler);
}

void FirmwareUpgradeUI::start() {
    if (!_upgrader->LaunchUpgrade()) return ClearUI();
    _upgradeElapsedTime = 0;
    _upgradeDone = false;
    allow(StartUpgrade_btn, false);
    allow(SuspendUpgrade_btn, true);
    allow(AbortUpgrade_btn, true);
}

void FirmwareUpgradeUI::abort() {
    _upgrader->AbortUpgrade();
    ClearUI();
}

void FirmwareUpgradeUI::suspend() {
    _upgrader->SuspendUpgrade();
    allow(SuspendUpgrade_btn, false);
    allow(ResumeUpgrade_btn, true);
}

void FirmwareUpgradeUI::resume() {
    _upgrader->ResumeUpgrade();
    allow(ResumeUpgrade_btn, false);
    allow(SuspendUpgrade_btn, true);
}

void FirmwareUpgradeUI::ClearUI() {
    Progress_filler->fill_amount = 0;
    Progress_label->set_text("");
    allow(StartUpgrade_btn, true);
    for (const auto& button : {SuspendUpgrade_btn, ResumeUpgrade_btn, AbortUpgrade_btn}) allow(button, false);
}

void FirmwareUpgradeUI::update() {
    using enum FirmwareUpgrader::Upgrader::UpgradeProcessStatus;
    if (_upgradeDone) return;
    switch (_upgrader->ProcessStatus()) {
    case IDLE: break;
    case STARTED: Progress_label->set_text("Starting..."); break;
    case RUNNING:
        _upgradeElapsedTime += engine::Clock::delta();
        Progress_filler->fill_amount = engine::clamp01(_upgrader->Progress());
        Progress_label->set_text(fmt::format("{0:g}%", _upgrader->Progress() * 100));
        break;
    case ABORTED: Progress_label->set_text("Aborted"); break;
    case SUSPENDED: Progress_label->set_text("Suspended"); break;
    case DONE: show_success(); break;
    }
}

void FirmwareUpgradeUI::show_success() {
    const int seconds = static_cast<int>(_upgradeElapsedTime);
    const std::string message =
        fmt::format("FIRMWARE UPGRADE SUCCESSFUL (ElapsedTime: {0}'{1})", seconds / 60, seconds % 60);
    Progress_filler->fill_amount = 1;
    Progress_label->set_text("Upgrade successful");
    engine::log_info("{}", message);
    DebugConsole::AddEntry(message, DebugConsole::LogType::Success);
    allow(StartUpgrade_btn, true);
    _upgradeDone = true;
}

}  // namespace nubo
