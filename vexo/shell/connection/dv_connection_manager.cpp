/*
 * Takes a wireless board from scan to loss and round again. `Scan` collects names through
 * `AddDevice`, and `end_scan` either connects to the last board by itself or shows the list.
 * `link`, which `ConnectDevice` uses too, starts a routine that waits for the wanted board and
 * then watches for its loss; a loss leads through `TryReconnect` back to `Scan`. The members
 * `waiting_`, `auto_connect_failure_` and `loss_` hold what is still pending, and must be dropped
 * when a new step makes them stale. A USB host skips the scan.
 */
#include "vexo/shell/connection/dv_connection_manager.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/scene/world.h"
#include "protocol/device.h"
#include "sdk/host/nubo_controller.h"
#include "sdk/host/nubo_host.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/connected_board.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/shell/leds/vexo_leds.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {
namespace {

void report_shown(const char* name) { AnalyticsNubo::NavigationGui(AN_UI_ACTION::SHOW, AN_UI_LOCATION::LAUNCH, name); }

void define_led_effects() {
    if (VexoLEDs::instance) VexoLEDs::instance->StartInitLed();
}

}  // namespace

void DVConnectionManager::on_create() {
    if (!instance) instance = *this;
    disBehaviour = engine::find_component<DisconnectionBehaviour>();
}

void DVConnectionManager::on_start() {
    if (NuboHost) return;  // It has adopted a board.
    NuboHost = nubo::NuboHost::Instance();
    if (is_wired()) return greet_wired_board();
    PopupManager::OpenPopup(Popup::Type::CHECKING_VERSION);
}

void DVConnectionManager::update() {
    if (!is_wired()) return;
    const engine::Ref<nubo::NuboController> wired = NuboHost->GetController(0);
    const bool connected = wired && wired->IsConnected();
    // True only when the state goes from not connected to connected, so the effects are defined
    // once for each connection and again after the board returns.
    if (!std::exchange(wired_board_connected_, connected) && connected) define_led_effects();
}

void DVConnectionManager::on_app_pause(bool paused) {
    if (paused) BoardDisconnection();
}

bool DVConnectionManager::is_wired() const { return NuboHost->Mode() == nubo::NuboHost::ConnectionMode::USB; }

void DVConnectionManager::greet_wired_board() {
    ConnectionDone();
    PopupManager::OpenPopup(Popup::Type::CONNECT_SUCCESS, {std::string("PC_BOARD")});
}

void DVConnectionManager::InitializeScanning() {
    listen_to_host();
    start_routine(ScanWait());
}

void DVConnectionManager::adopt_linked_board() {
    NuboHost = nubo::NuboHost::Instance();
    if (is_wired()) return;
    controller = NuboHost->GetController(0);
    ConnectedBoard::SaveBoardId_Beta(controller->Nubo()->Name());
    watch_for_loss();
    define_led_effects();
}

void DVConnectionManager::listen_to_host() {
    // Both `InitializeScanning` and `Scan` come through here, and a second round of subscriptions
    // would report each found device twice.
    if (std::exchange(listening_, true)) return;
    controller = NuboHost->GetController(0);
    if (controller) {
        controller->OnConnectionOpened.add(*this, &DVConnectionManager::ConnectionDone);
        controller->OnConnectionClosed.add(*this, &DVConnectionManager::UpdateIndicator);
    }
    NuboHost->OnBLEDeviceDiscovered.add(*this, &DVConnectionManager::AddDevice);
    NuboHost->OnScanTimeout.add(*this, &DVConnectionManager::EnableScanning);
}

engine::Routine DVConnectionManager::ScanWait() {
    // Shows the scanning popup half a second before the scan itself begins.
    EnableScanning(true);
    co_await engine::seconds(0.5);
    Scan();
}

void DVConnectionManager::Scan() {
    if (is_wired()) return greet_wired_board();
    listen_to_host();
    // A connection that closes from now on must not open the list of boards over the new scan.
    auto_connect_failure_.reset();
    devices.clear();
    NuboHost->Scan();
    EnableScanning(true);
}

void DVConnectionManager::AddDevice(const std::string& deviceName, const std::string&) {
    devices.push_back(deviceName);
}

// Serves both ends of a scan: true shows the search, false goes on to `end_scan`. A denied
// permission stops either and shows its own popup instead.
void DVConnectionManager::EnableScanning(bool value) {
    if (HubFields::instance()->permissionDenied) {
        engine::log_info("NUBO PERMISSION DENIED True");
        return PopupManager::OpenPopup(Popup::Type::PERMISSION_DENIED);
    }
    engine::log_info("SCANNING {}", value ? "True" : "False");
    engine::log_info("DEVICES FOUND {}", devices.size());
    if (!value) return end_scan();
    report_shown("nubo_looking_for_board");
    PopupManager::OpenPopup(Popup::Type::SCANNING);
}

void DVConnectionManager::end_scan() {
    // A connected board does not advertise, so no scan reports it.
    if (devices.empty() && !connected_board()) {
        report_shown("nubo_no_board_detected");
        return PopupManager::OpenPopup(Popup::Type::SCAN_FAILURE);
    }
    // Filled even when a board is about to be connected automatically, because `show_boards` opens
    // this popup without data of its own if that attempt fails.
    PopupManager::instance->popup(Popup::Type::SCAN_SUCCESS).popupData.assign(devices.begin(), devices.end());
    const std::string last_board = ConnectedBoard::OpenBoardId_Beta();
    if (autoConnect && !last_board.empty() && std::ranges::count(devices, last_board) > 0) {
        // The automatic attempt is used up before it is made, so a failure leads to the list and
        // not to another attempt. `TryReconnect` allows it again.
        autoConnect = false;
        connect_by_itself(last_board);
    } else {
        show_boards();
    }
    report_shown("nubo_board_found");
}

void DVConnectionManager::show_boards() {
    auto_connect_failure_.reset();
    PopupManager::OpenPopup(Popup::Type::SCAN_SUCCESS);
}

void DVConnectionManager::connect_by_itself(const std::string& deviceName) {
    if (!link(deviceName)) return show_boards();
    // If the board is already connected, the wait can be over by now. A subscription made after
    // that would outlive the attempt and open the list when the board closes much later.
    if (waiting_.running()) auto_connect_failure_ = controller->OnConnectionClosed.subscribe([this] { show_boards(); });
}

void DVConnectionManager::ConnectDevice(std::string deviceName) { link(deviceName); }

bool DVConnectionManager::link(const std::string& deviceName) {
    engine::log_info("Connecting to {}", deviceName);
    if (!controller) return false;
    // A wait for a board chosen earlier must not go on beside the new one.
    waiting_.stop();
    auto_connect_failure_.reset();

    // An empty result differs from any name, so having no board also leads to a link. The board
    // that is already connected skips it and goes straight to the wait, which then ends at its
    // first check.
    if (connected_board() != deviceName) {
        // Leaving one board for another is no loss.
        loss_.reset();
        if (!NuboHost->LinkControllerBLE_Name(deviceName)) {
            // The watch was dropped above, so a failed link has to restore it for the board that
            // is still connected.
            if (connected_board()) watch_for_loss();
            return false;
        }
    }
    // Stored before the connection stands, so a later scan may pick this board automatically even
    // if the wait never finished.
    ConnectedBoard::SaveBoardId_Beta(deviceName);
    waiting_ = start_routine(WaitConnection(deviceName));
    return true;
}

std::optional<std::string> DVConnectionManager::connected_board() const {
    if (!controller || !controller->IsConnected()) return {};
    return controller->Nubo()->Name();
}

// The name is taken by value because the routine outlives the call that started it. It has no time
// limit: it ends when the wanted board is connected or when the next `link` stops it.
engine::Routine DVConnectionManager::WaitConnection(std::string deviceName) {
    while (connected_board() != deviceName) co_await engine::next_frame();
    on_connection_done();
    HubFields::connectionError = false;
}

void DVConnectionManager::on_connection_done() {
    // The attempt has succeeded, so a later closing is a loss and must not bring up the list.
    auto_connect_failure_.reset();
    report_shown("nubo_board_connected");
    AnalyticsNubo::BoardConnected(ConnectedBoard::instance()->board_id);
    // Dereferencing is valid because `WaitConnection` calls this right after it has seen the
    // connected name match.
    PopupManager::OpenPopup(Popup::Type::CONNECT_SUCCESS, {*connected_board()});
    watch_for_loss();
    define_led_effects();
}

void DVConnectionManager::watch_for_loss() {
    // The assignment replaces an earlier watch, so one loss is handled once.
    loss_ = controller->Nubo()->OnDeviceDisconnected.subscribe(
        [this](DalvaneAPI::Device& dev) { OnDeviceDisconnected(dev); });
}

void DVConnectionManager::ConnectionDone() { engine::log_info("CONNECTION DONE"); }

void DVConnectionManager::BoardDisconnection() {
    if (controller && controller->Nubo()) controller->Nubo()->Disconnect();
}

void DVConnectionManager::OnDeviceDisconnected(DalvaneAPI::Device& dev) {
    loss_.reset();
    // Boards also disconnect while the program closes, when no scan or popup should start.
    if (engine::world().shutting_down()) return;
    if (criticalZone) engine::log_info("DANGER ZONE");
    if (!criticalZone || !disBehaviour) return TryReconnect(dev.Name());

    // The subscription must precede `DeviceDisconnected`, which raises the event at once when no
    // scene is to be loaded. The name is copied because `dev` is only a reference and the event
    // may come after a scene load.
    zone_left_ = disBehaviour->OnDisconnect.subscribe([this, name = dev.Name()] {
        zone_left_.reset();
        HubFields::isInGame = false;
        TryReconnect(name);
    });
    disBehaviour->DeviceDisconnected();
}

void DVConnectionManager::TryReconnect(const std::string& deviceName) {
    engine::log_warning("{} has been disconnected, please reconnect the device.", deviceName);
    HubFields::connectionError = true;
    // The flags are set before the scan, so that `end_scan` can take the last board back by
    // itself. `connectionError` stays set until `WaitConnection` succeeds.
    autoConnect = true;
    criticalZone = false;
    Scan();
}

void DVConnectionManager::describe(engine::Describe<DVConnectionManager>& type) {
    type.field("criticalZone", &DVConnectionManager::criticalZone);
    type.property("devices", &DVConnectionManager::devices);
    type.property("autoConnect", &DVConnectionManager::autoConnect);
    type.property("connected_board", &DVConnectionManager::connected_board);
    type.method("Scan", &DVConnectionManager::Scan);
}
ENGINE_TYPE(DVConnectionManager);

}  // namespace vexo
