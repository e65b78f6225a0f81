#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vexo/shell/connection/disconnection_behaviour.h"

namespace DalvaneAPI {
class Device;
}

namespace nubo {
class NuboController;
class NuboHost;
}  // namespace nubo

namespace vexo {

/// Starts the first-run flow, finds and connects the board, and finds it again when it is lost. A wired board needs
/// none of that: the host connects it by itself.
class DVConnectionManager : public engine::Component {
public:
    /// The first one created.
    static inline engine::Ref<DVConnectionManager> instance;

    /// Set by screens that no popup may interrupt: a loss then goes to the `DisconnectionBehaviour` first.
    bool criticalZone = false;

    static void describe(engine::Describe<DVConnectionManager>& type);

    /// Once, after the version check.
    void InitializeScanning();
    /// In place of the first-run flow, for a board that is linked already. The manager must not have started.
    void adopt_linked_board();
    void Scan();
    /// Chooses the popup for a scan that runs, or for one that has ended.
    void EnableScanning(bool value);
    void AddDevice(const std::string& deviceName, const std::string& deviceMACAddress);
    /// Takes the place of any attempt that is under way.
    void ConnectDevice(std::string deviceName);
    void BoardDisconnection();
    std::optional<std::string> connected_board() const;

    void ConnectionDone();
    void UpdateIndicator() {}
    void OnDeviceDisconnected(DalvaneAPI::Device& dev);
    void TryReconnect(const std::string& deviceName);

private:
    void on_create() override;
    void on_start() override;
    void update() override;
    void on_app_pause(bool paused) override;

    bool is_wired() const;
    void greet_wired_board();
    void listen_to_host();
    engine::Routine ScanWait();
    void end_scan();
    void show_boards();
    /// False when the host knows no such board.
    bool link(const std::string& deviceName);
    void connect_by_itself(const std::string& deviceName);
    engine::Routine WaitConnection(std::string deviceName);
    void on_connection_done();
    void watch_for_loss();

    std::vector<std::string> devices;  ///< As the current scan has reported them.
    engine::Ref<DisconnectionBehaviour> disBehaviour;
    engine::Ref<nubo::NuboHost> NuboHost;
    engine::Ref<nubo::NuboController> controller;  ///< Empty for a wired board.
    bool autoConnect = true;                       ///< The end of the next scan connects to the last board.

    engine::RoutineHandle waiting_;
    engine::Subscription auto_connect_failure_, loss_, zone_left_;
    bool listening_ = false;
    bool wired_board_connected_ = false;
};

}  // namespace vexo
