/*
 * Requests the name, description, active area and MAC address, and gathers the answers in
 * `facts_`. Each passes through `take_answer`, whose count tells when the set is complete. Battery
 * reports and the product key arrive by handlers of their own and are not counted. Getters return
 * copies taken under the mutex that the handlers also use.
 */
#include "sdk/components/nubo_info.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {

void NuboInfo::describe(engine::Describe<NuboInfo>& type) {
    type.extends<NuboComponent>();
    type.property("Username", &NuboInfo::Username);
    type.property("FwVersion", &NuboInfo::FwVersion);
    type.property("MAC_Address_str", &NuboInfo::MAC_Address_str);
    type.property("BatteryLevel", &NuboInfo::BatteryLevel);
    type.property("IsPowerSupplyPlugged", &NuboInfo::IsPowerSupplyPlugged);
}
ENGINE_TYPE(NuboInfo);

void NuboInfo::Initialize() {
    const auto board = device();
    // The handlers are attached before `UpdateProductInfos` asks, so that no answer can arrive
    // unheard.
    listen(board->ProductInfo().OnUsername, &NuboInfo::UsernameHandler);
    listen(board->ProductInfo().OnDescription_stringArr, &NuboInfo::DescriptionHandler);
    listen(board->ProductInfo().OnActiveArea, &NuboInfo::ActiveAreaHandler);
    listen(board->Bluetooth().OnBLEMacAddr, &NuboInfo::MACAddressHandler);
    UpdateProductInfos();
    listen(board->Power().OnBatteryStateOfCharge, &NuboInfo::BatteryStateHandler);
    subscribe(messages::battery);
    listen(board->ProductInfo().OnKeys, &NuboInfo::ProductKeysHandler);
    LoadProductKey(0);
}

void NuboInfo::Shutdown() { release_board(); }

std::string NuboInfo::MAC_Address_str() const {
    const std::optional<Mac> mac = MAC_Address();
    // The format applies to each byte without padding, so 0x0A gives "A". A width such as 02 would
    // change the text by which the backend knows the board.
    return mac ? fmt::format("{:X}", fmt::join(*mac, ":")) : "";
}

NuboInfo::Key NuboInfo::ProductKey() const {
    const std::lock_guard lock(mutex_);
    return product_key_;
}

void NuboInfo::UpdateProductInfos() {
    if (!is_connected()) return;
    {
        const std::lock_guard lock(mutex_);
        // Facts and count are reset together, and before the requests, so that the new answers
        // count from zero. The battery level and charging state go too, and read 0 and false until
        // the next report.
        facts_ = {};
        _receivedInfosCount = 0;
    }
    for (const BoardMessage answer :
         {messages::username, messages::description, messages::active_area, messages::mac_address})
        request(answer);
}

void NuboInfo::LoadProductKey(std::uint8_t keyID) {
    if (!is_connected()) return;
    // The request carries no slot number, so the slot has to be chosen first.
    device()->ProductInfo().SetTargetKey(keyID);
    request(messages::key);
}

void NuboInfo::SaveProductKey(engine::ByteView keyData) {
    if (!is_connected()) return;
    if (keyData.size() != sizeof(Key))
        return engine::log_warning("Failed to save key value: data byte array length must be 32");
    // `ProductKey` keeps its old value until the key is loaded again.
    device()->ProductInfo().SaveKey(0, keyData);
}

bool NuboInfo::SetUsername(std::string_view name) {
    return is_connected() && device()->ProductInfo().Set_Device_Name(name);
}

void NuboInfo::ClearAll() {
    const std::lock_guard lock(mutex_);
    // The count stays as it is, so answers still under way can complete their round.
    facts_ = {};
}

void NuboInfo::take_answer(const std::function<void(Facts&)>& store) {
    std::unique_lock lock(mutex_);
    store(facts_);
    // Equality makes the event fire on the fourth answer alone; a fifth is stored but raises
    // nothing. Answers are counted whatever their kind.
    const bool complete = ++_receivedInfosCount == _expectedInfosCount;
    // Unlocked before the event, because listeners will want the getters, and those lock this same
    // non-recursive mutex.
    lock.unlock();
    if (complete) OnProductInfoUpdate();
}

void NuboInfo::UsernameHandler(const std::string& username) {
    take_answer([&](Facts& facts) { facts.username = username; });
}

void NuboInfo::DescriptionHandler(const std::array<std::string, 5>& description) {
    take_answer([&](Facts& facts) {
        facts.hardware_version = description[0];
        facts.firmware_version = description[1];
        facts.unique_id = description[2];
        facts.serial_number = description[3];
        facts.model = description[4];
    });
}

void NuboInfo::ActiveAreaHandler(const DalvaneAPI::Float3& dims, const std::array<float, 6>& activeArea) {
    take_answer([&](Facts& facts) {
        facts.dimensions = {dims[0], dims[1], dims[2]};
        // The first three numbers are the size of the area, the last three its offset.
        facts.active_area = {activeArea[0], activeArea[1], activeArea[2]};
        facts.active_area_offset = {activeArea[3], activeArea[4], activeArea[5]};
    });
}

void NuboInfo::MACAddressHandler(const engine::Bytes& mac) {
    // An answer of the wrong length is neither stored nor counted, so it cannot complete the
    // round.
    if (mac.size() != sizeof(Mac)) return;
    // The bytes arrive in reverse: 01 0A B0 C3 D4 E5 is stored as E5 D4 C3 B0 0A 01, the order in
    // which `MAC_Address_str` prints them.
    take_answer([&](Facts& facts) { std::ranges::reverse_copy(mac, facts.mac.emplace().begin()); });
}

void NuboInfo::BatteryStateHandler(std::uint8_t level, std::uint16_t, bool isPlugged) {
    {
        const std::lock_guard lock(mutex_);
        facts_.battery_percent = level;
        facts_.charging = isPlugged;
    }
    // Outside the block above, so the lock is already free when listeners read the new level.
    OnBatteryStatusChange();
}

void NuboInfo::ProductKeysHandler(std::uint8_t, const Key& keyData) {
    const std::lock_guard lock(mutex_);
    // Kept apart from `facts_`, which is why clearing the facts leaves the key in place.
    product_key_ = keyData;
}

}  // namespace nubo
