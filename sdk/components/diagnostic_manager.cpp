#include "sdk/components/diagnostic_manager.h"

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {
namespace {

namespace blocks = DalvaneAPI::DataBlocks;

DiagnosticManager::ComponentTypes type_of_block(std::uint8_t block) {
    using enum DiagnosticManager::ComponentTypes;
    switch (block) {
    case blocks::MagnetometerDataBlock::BlockId: return Magnetometer;
    case blocks::AccelerometerDataBlock::BlockId: return Accelerometer;
    case blocks::GyroscopeDataBlock::BlockId: return Gyrometer;
    case blocks::RFIDDataBlock::BlockId: return RFID;
    case blocks::BluetoothDataBlock::BlockId: return BLE;
    case blocks::LEDDataBlock::BlockId: return LED;
    default: return Unknown;
    }
}

}  // namespace

ENGINE_TYPE(DiagnosticManager);

void DiagnosticManager::Initialize() {
    listen(device()->Diagnostic().OnDiagnostic, &DiagnosticManager::HandleDiagnostic);
}

void DiagnosticManager::Shutdown() { release_board(); }

void DiagnosticManager::RequestDiagnostic(int targetBlockId) {
    if (!is_connected()) return;
    device()->Diagnostic().Diagnostic_c(static_cast<std::uint8_t>(targetBlockId));
    request(messages::diagnostic);
}

void DiagnosticManager::RequestIMUDiagnostic() {
    RequestDiagnostic(blocks::MagnetometerDataBlock::BlockId);
    RequestDiagnostic(blocks::AccelerometerDataBlock::BlockId);
    RequestDiagnostic(blocks::GyroscopeDataBlock::BlockId);
}

void DiagnosticManager::RequestBLEDiagnostic() { RequestDiagnostic(blocks::BluetoothDataBlock::BlockId); }

void DiagnosticManager::RequestRFIDDiagnostic() { RequestDiagnostic(blocks::RFIDDataBlock::BlockId); }

void DiagnosticManager::RequestLEDDiagnostic() { RequestDiagnostic(blocks::LEDDataBlock::BlockId); }

void DiagnosticManager::RequestFullDiagnostic() {
    constexpr int every_block = 255;
    RequestDiagnostic(every_block);
}

void DiagnosticManager::HandleDiagnostic(std::uint8_t blockId, std::uint8_t componentId, std::uint8_t state,
                                         std::uint8_t data) {
    OnNewDiagnosticReceived({type_of_block(blockId), componentId, state, data});
}

}  // namespace nubo
