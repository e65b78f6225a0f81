/*
 * Keeps a list of identified tags, fed by the board's reports and read by the app through copies.
 * A report either updates the record with the same UID or registers a new one, while the queries
 * search a snapshot of the list and so hold no lock as they examine a tag. Attributes take a
 * separate path: GetObjectAttributes notes one target tag and asks the board, and the reply
 * handlers credit the answer to that target.
 */
#include "sdk/components/rfid_reader.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {
namespace {

template <class Id>
RFIDReader::Tag oldest_with(const std::vector<RFIDReader::Tag>& tags, const Id RFIDTag::* field, Id wanted) {
    // New tags go to the back of the list, so the first match is the oldest.
    const auto found = std::ranges::find(tags, wanted, field);
    return found == tags.end() ? nullptr : *found;
}

bool is_present(const RFIDReader::Tag& tag) { return tag && tag->IsPresent(); }

}  // namespace

void RFIDReader::describe(engine::Describe<RFIDReader>& type) {
    type.extends<NuboComponent>();
    type.property(
        "IdentificationMode", [](const RFIDReader& self) { return self.IdentificationMode.load(); },
        [](RFIDReader& self, ReadingMode mode) { self.IdentificationMode = mode; });
    type.property("IsAnyTagPresent", &RFIDReader::IsAnyTagPresent);
    type.method("Refresh", &RFIDReader::Refresh);
}
ENGINE_TYPE(RFIDReader);

void RFIDReader::Initialize() {
    constexpr std::uint8_t every_reader = 255;
    auto& rfid = device()->RFID();
    rfid.Object_id_c(every_reader, static_cast<std::uint8_t>(IdentificationMode.load()));
    listen(rfid.OnObjectId, &RFIDReader::HandleObjectIdentification);
    listen(rfid.OnObjectAttr, &RFIDReader::HandleObjectAttributes);
    listen(rfid.OnObjectAttrError, &RFIDReader::HandleObjectAttributesError);
    subscribe(messages::object_id);
}

void RFIDReader::Shutdown() {
    release_board();
    const std::lock_guard lock(mutex_);
    _registeredTags.clear();
}

// The vector is a copy but the tags in it are shared, so a caller sees later status changes though
// not later registrations.
std::vector<RFIDReader::Tag> RFIDReader::registered() const {
    const std::lock_guard lock(mutex_);
    return _registeredTags;
}

RFIDReader::Tag RFIDReader::attribute_target() const {
    const std::lock_guard lock(mutex_);
    return _objAttrRequest_targetTag;
}

bool RFIDReader::IsAnyTagPresent() const { return std::ranges::any_of(registered(), is_present); }

bool RFIDReader::IsTagPresent(std::uint64_t UID) const { return is_present(GetRegisteredTag(UID)); }

bool RFIDReader::IsTagPresent(std::uint32_t PID) const {
    return is_present(oldest_with(registered(), &RFIDTag::PID, PID));
}

RFIDReader::Tag RFIDReader::GetRegisteredTag(std::uint64_t UID) const {
    return oldest_with(registered(), &RFIDTag::UID, UID);
}

std::vector<RFIDReader::Tag> RFIDReader::GetRegisteredTags(std::uint32_t VID) const {
    std::vector<Tag> tags = registered();
    std::erase_if(tags, [VID](const Tag& tag) { return tag->VID != VID; });
    return tags;
}

bool RFIDReader::Refresh() {
    if (!is_connected()) return false;
    start_routine(flush_inventory());
    return true;
}

engine::Routine RFIDReader::flush_inventory() {
    unsubscribe(messages::object_id);
    co_await engine::real_seconds(1.2);
    subscribe(messages::object_id);
}

void RFIDReader::GetObjectAttributes(Tag tag) {
    const auto board = device();
    if (!board || !tag) return;
    {
        // Set before the board is asked, because the replies are matched to this target and to
        // nothing else.
        const std::lock_guard lock(mutex_);
        _objAttrRequest_targetTag = tag;
    }
    board->RFID().Object_attr_c(tag->VID, tag->PID, tag->UID);
    // The board needs this long to read the tag.
    call_after(0.5f, [this] { request(messages::object_attributes); });
}

void RFIDReader::HandleObjectIdentification(std::uint8_t, std::uint32_t VID, std::uint32_t PID, std::uint64_t UID,
                                            std::uint8_t status) {
    const auto tag = std::make_shared<RFIDTag>(VID, PID, UID, static_cast<RFIDTagStatus>(status));
    // Read once, so that the tests below agree even if another thread changes the mode in between.
    const bool periodic = IdentificationMode == ReadingMode::PERIODIC;
    if (periodic) {
        tag->set_LastIdTime(engine::Clock::utc_microseconds());
        OnPeriodicTagIdentification(tag);
    }

    std::unique_lock lock(mutex_);
    if (const Tag known = oldest_with(_registeredTags, &RFIDTag::UID, UID)) {
        // The new time is enough here, as IsPresent works the status out from it.
        if (periodic) return known->set_LastIdTime(tag->LastIdTime());
        engine::Clock::stir();  // A tag put down again or taken away.
        return known->set_Status(tag->Status());
    }
    // With ten held, an eleventh pushes out the oldest, present or not. If that one is reported
    // again it counts as new and raises OnTagRegistered once more.
    if (_registeredTags.size() == _maxRegisteredTags) _registeredTags.erase(_registeredTags.begin());
    _registeredTags.push_back(tag);
    // Unlocked before the event, since a listener that calls a query such as IsTagPresent would
    // lock the same mutex again and deadlock.
    lock.unlock();
    engine::Clock::stir();
    OnTagRegistered(tag);
}

void RFIDReader::HandleObjectAttributes(const DalvaneAPI::DataBlocks::RFIDDataBlock::Attributes& attributes) {
    const Tag tag = attribute_target();
    if (!tag) return;
    if (attributes) {
        tag->SetAttributes(*attributes);
    } else {
        engine::log_warning("Tag:{0:X}, Object attributes are empty", tag->UID);
    }
}

void RFIDReader::HandleObjectAttributesError(std::uint8_t errorCode) {
    if (const Tag tag = attribute_target())
        engine::log_warning("Error ({0}) getting object attributes from tag:{1:X}", errorCode, tag->UID);
}

}  // namespace nubo
