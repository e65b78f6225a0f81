#pragma once

#include "sdk/components/nubo_component.h"

namespace nubo {

/// Asks the board to test itself.
///
///     DiagnosticManager: {}
class DiagnosticManager : public NuboComponent {
public:
    enum class ComponentTypes { Magnetometer, Accelerometer, Gyrometer, RFID, BLE, LED, Unknown };

    /// The result for one unit, with the numbers as the board sends them.
    struct DiagnosticDTO {
        ComponentTypes componentType;
        int componentID;
        int state;
        int data;
    };

    engine::Event<const DiagnosticDTO&> OnNewDiagnosticReceived;  ///< On the delivering thread.

    /// Tests the units of one block of the board.
    void RequestDiagnostic(int targetBlockId);
    /// The magnetometers, the accelerometer and the gyroscope.
    void RequestIMUDiagnostic();
    void RequestBLEDiagnostic();
    void RequestRFIDDiagnostic();
    void RequestLEDDiagnostic();
    void RequestFullDiagnostic();

private:
    void Initialize() override;
    void Shutdown() override;
    void HandleDiagnostic(std::uint8_t blockId, std::uint8_t componentId, std::uint8_t state, std::uint8_t data);
};

}  // namespace nubo
