/*
 * Turns diagnostic answers into lines on the debug console. At start it subscribes to the
 * manager's answers and ties each button to one of the manager's requests. An answer then passes
 * through two helpers, one for the heading and one for the result and its log type, and the two
 * texts are joined into one entry.
 */
#include "sdk/samples/diagnostic_sample.h"

#include "engine/scene/describe.h"
#include "sdk/debug/debug_console.h"

namespace nubo {
namespace {

using LogType = DebugConsole::LogType;

// A state other than 0, 1 or 2 gives an empty text, so the entry then shows the heading alone.
std::pair<std::string, LogType> result_of(const DiagnosticManager::DiagnosticDTO& dto) {
    switch (dto.state) {
    case 0: return {"OK", LogType::Success};
    case 1: return {fmt::format("Bus error returns with code {}", dto.data), LogType::Error};
    case 2: return {fmt::format("Functionnality error returns with code{}", dto.data), LogType::Error};
    default: return {"", LogType::Default};
    }
}

/// Empty for a unit of no known kind.
std::string heading_of(const DiagnosticManager::DiagnosticDTO& dto) {
    using enum DiagnosticManager::ComponentTypes;
    // Only magnetometers and LEDs are told apart by number. Magnetometer 5 with state 1 and data 3
    // reads "Magnetometer 5: Bus error returns with code 3".
    switch (dto.componentType) {
    case Magnetometer: return fmt::format("Magnetometer {0}: ", dto.componentID);
    case Accelerometer: return "Accelerometer diagnostic: ";
    case Gyrometer: return "Gyroscope diagnostic: ";
    case RFID: return "RFID diagnostic: ";
    case BLE: return "BLE  diagnostic: ";
    case LED: return fmt::format("LED {0}: ", dto.componentID);
    default: return "";
    }
}

}  // namespace

void DiagnosticSample::describe(engine::Describe<DiagnosticSample>& type) {
    type.field("fullDiagnosticButton", &DiagnosticSample::fullDiagnosticButton);
    type.field("IMUDiagnosticButton", &DiagnosticSample::IMUDiagnosticButton);
    type.field("RFIDDiagnosticButton", &DiagnosticSample::RFIDDiagnosticButton);
    type.field("BLEDiagnosticButton", &DiagnosticSample::BLEDiagnosticButton);
    type.field("LEDDiagnosticButton", &DiagnosticSample::LEDDiagnosticButton);
}
ENGINE_TYPE(DiagnosticSample);

void DiagnosticSample::on_start() {
    DiagnosticManager& diagnosticManager = *object().get<DiagnosticManager>();
    // Subscribed before the buttons are tied, so that no request from them can be answered
    // unheard. Disabling this component drops the subscription but does not remove the button
    // handlers added below.
    showing_ = diagnosticManager.OnNewDiagnosticReceived.subscribe(ShowDiagnostic);
    fullDiagnosticButton->on_click.add(diagnosticManager, &DiagnosticManager::RequestFullDiagnostic);
    IMUDiagnosticButton->on_click.add(diagnosticManager, &DiagnosticManager::RequestIMUDiagnostic);
    RFIDDiagnosticButton->on_click.add(diagnosticManager, &DiagnosticManager::RequestRFIDDiagnostic);
    BLEDiagnosticButton->on_click.add(diagnosticManager, &DiagnosticManager::RequestBLEDiagnostic);
    LEDDiagnosticButton->on_click.add(diagnosticManager, &DiagnosticManager::RequestLEDDiagnostic);
}

// Works from its argument alone and touches no component state, which lets it be static.
void DiagnosticSample::ShowDiagnostic(const DiagnosticManager::DiagnosticDTO& dto) {
    const auto [result, type] = result_of(dto);
    if (const std::string heading = heading_of(dto); !heading.empty()) DebugConsole::AddEntry(heading + result, type);
}

}  // namespace nubo
