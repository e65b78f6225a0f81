/*
 * Works out a tag's presence on demand, and copies its attributes in and out under a lock.
 */
#include "sdk/components/rfid_tag.h"

#include <fmt/core.h>

#include "engine/base/clock.h"

namespace nubo {

bool RFIDTag::IsPresent() {
    constexpr std::int64_t presence_microseconds = 1'500'000;
    // A time of 0 leaves the status as it was last set. Otherwise age alone decides, whatever
    // set_Status stored: seen 1.2 s ago gives IN, 1.6 s ago gives OUT.
    if (const std::int64_t seen = last_id_time_; seen != 0) {
        _status =
            engine::Clock::utc_microseconds() - seen <= presence_microseconds ? RFIDTagStatus::IN : RFIDTagStatus::OUT;
    }
    return _status == RFIDTagStatus::IN;
}

std::optional<std::vector<RFIDTag::ObjectAttribute>> RFIDTag::ObjectAttributes() const {
    const std::lock_guard lock(attributes_mutex_);
    return attributes_;
}

void RFIDTag::SetAttributes(std::vector<ObjectAttribute> attributes) {
    const std::lock_guard lock(attributes_mutex_);
    attributes_ = std::move(attributes);
}

std::string RFIDTag::ToString() const { return fmt::format("VID=[{0:X}] PID=[{1:X}] UID=[{2:X}]\n", VID, PID, UID); }

}  // namespace nubo
