#include "sdk/samples/link_first_board.h"

#include "engine/scene/describe.h"
#include "sdk/host/nubo_host.h"

namespace nubo {

ENGINE_TYPE(LinkFirstBoard);

void LinkFirstBoard::on_start() {
    const auto host = NuboHost::Instance();
    if (host->Mode() != NuboHost::ConnectionMode::BLE) return;
    host->OnBLEDeviceDiscovered.add(*this, [this](const std::string&, const std::string& address) {
        if (!address_.empty()) return;
        address_ = address;
        link_due_ = true;
    });
    host->OnScanTimeout.add(*this, [this, host](bool) {
        if (address_.empty()) host->Scan();
    });
    host->GetController(0)->OnConnectionClosed.add(*this, [this] { link_due_ = true; });
    host->Scan();
}

void LinkFirstBoard::update() {
    if (std::exchange(link_due_, false)) NuboHost::Instance()->LinkControllerBLE_MAC_Addr(address_);
}

}  // namespace nubo
