#include "sdk/components/firmware_upgrader.h"

#include "engine/base/files.h"
#include "engine/scene/describe.h"
#include "protocol/firmware/local_upgrader.h"
#include "protocol/firmware/remote_upgrader.h"
#include "sdk/debug/debug_console.h"

namespace nubo {
namespace {

namespace upgrade = DalvaneAPI::FirmwareUpgrade;
using Error = upgrade::Upgrader::UpgradeProcessError;

/// True when there is nothing to tell.
bool tell_of(Error result) {
    if (result != Error::NO_ERROR)
        DebugConsole::AddEntry(engine::encode(result).as_text(), DebugConsole::LogType::Error);
    return result == Error::NO_ERROR;
}

}  // namespace

void FirmwareUpgrader::describe(engine::Describe<FirmwareUpgrader>& type) {
    type.extends<NuboComponent>();
    type.field("Mode", &FirmwareUpgrader::Mode);
    type.field("relay_address", &FirmwareUpgrader::relay_address);
    type.field("relay_port", &FirmwareUpgrader::relay_port);
    type.property("ProcessStatus", &FirmwareUpgrader::ProcessStatus);
    type.property("Progress", &FirmwareUpgrader::Progress);
}
ENGINE_TYPE(FirmwareUpgrader);

std::string FirmwareUpgrader::binaries_under(const std::string& folder) {
    return fmt::format("{0}/{1}/{2}", folder, _firmwareBinariesFolder, _targetFirmwareVersionFolder);
}

void FirmwareUpgrader::Initialize() {
    if (_upgrader) return;
    bool has_images = true;
    if (Mode == UpgradeMode::REMOTE) {
        auto remote = std::make_unique<upgrade::RemoteUpgrader>(device(), relay_address, relay_port);
        remote->set_SerializationPath(engine::data_folder());
        _upgrader = std::move(remote);
    } else {
        for (const std::uint8_t slot : {0, 1}) has_images &= CopyFirmwareBinaryToPersistentDataPath(slot);
        _upgrader = std::make_unique<upgrade::LocalUpgrader>(device(), binaries_under(engine::data_folder()));
    }
    _upgrader->OnUpgradeSuccessful.add(*this, &FirmwareUpgrader::HandleUpgradeDone);
    _upgrader->OnUpgradeFailed.add(*this, HandleUpgradeFailure);
    _upgrader->OnUpgradeACK.add(*this, HandleUpgradeACK);
    if (Mode == UpgradeMode::LOCAL) set_enabled(has_images);
}

bool FirmwareUpgrader::CopyFirmwareBinaryToPersistentDataPath(std::uint8_t slot) {
    const std::string file = "/" + Upgrader::slot_file_name(slot);
    const std::string folder = binaries_under(engine::data_folder());
    if (!engine::make_folder(folder)) throw std::runtime_error("Cannot make " + folder);
    const std::optional<engine::Bytes> image = engine::read_bytes(binaries_under(engine::content_folder()) + file);
    if (!image) {
        DebugConsole::AddEntry(
            fmt::format("Failed to load firmware {0} binary Slot{1}.bin", _targetFirmwareVersionFolder, slot),
            DebugConsole::LogType::Error);
        return false;
    }
    if (!engine::write_file(folder + file, *image)) throw std::runtime_error("Cannot write " + folder + file);
    DebugConsole::AddEntry(
        fmt::format("Successfully loaded firmware {0} binary Slot{1}.bin", _targetFirmwareVersionFolder, slot),
        DebugConsole::LogType::Success);
    return true;
}

FirmwareUpgrader::Upgrader::UpgradeProcessStatus FirmwareUpgrader::ProcessStatus() const {
    return _upgrader ? _upgrader->ProcessStatus() : Upgrader::UpgradeProcessStatus::IDLE;
}

float FirmwareUpgrader::Progress() const { return _upgrader ? _upgrader->UpgradeProgress() : 0; }

bool FirmwareUpgrader::LaunchUpgrade() { return _upgrader && tell_of(_upgrader->Start()); }

void FirmwareUpgrader::AbortUpgrade() {
    if (_upgrader && !_upgrader->Abort()) DebugConsole::AddEntry("Abort failed", DebugConsole::LogType::Error);
}

void FirmwareUpgrader::SuspendUpgrade() {
    if (_upgrader) tell_of(_upgrader->Suspend());
}

void FirmwareUpgrader::ResumeUpgrade() {
    if (_upgrader) tell_of(_upgrader->Resume());
}

void FirmwareUpgrader::HandleUpgradeDone() {
    if (const auto controller = Controller()) controller->PowerCommandReboot();
}

void FirmwareUpgrader::HandleUpgradeFailure(Error error) { tell_of(error); }

void FirmwareUpgrader::HandleUpgradeACK(std::uint8_t state_id, std::uint16_t last_ack_block, std::uint8_t status) {
    DebugConsole::AddEntry(
        fmt::format("HandleUpgradeACK>> state_id={0} last_ack_block={1} status={2}", state_id, last_ack_block, status),
        DebugConsole::LogType::Default);
}

}  // namespace nubo
