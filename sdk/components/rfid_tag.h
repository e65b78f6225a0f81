#pragma once

#include <mutex>
#include <string>

#include "protocol/blocks/rfid_block.h"

namespace nubo {

enum class RFIDTagStatus : std::uint8_t { OUT, IN };

/// A tag that the board has identified. Its reader and the app share it, from any thread.
class RFIDTag {
public:
    using ObjectAttribute = DalvaneAPI::DataBlocks::RFIDDataBlock::ObjectAttribute;

    const std::uint32_t VID;  ///< Who made the toy.
    const std::uint32_t PID;  ///< Which kind of toy it is.
    const std::uint64_t UID;

    RFIDTag(std::uint32_t vid, std::uint32_t pid, std::uint64_t uid, RFIDTagStatus status)
        : VID(vid), PID(pid), UID(uid), _status(status) {}

    RFIDTagStatus Status() const { return _status; }
    void set_Status(RFIDTagStatus status) { _status = status; }
    /// When it was last identified periodically, as `Clock::utc_microseconds`; 0 for never.
    std::int64_t LastIdTime() const { return last_id_time_; }
    void set_LastIdTime(std::int64_t time) { last_id_time_ = time; }
    /// A tag that is identified periodically is present for 1.5 s after each time, and asking updates its status.
    bool IsPresent();

    /// Empty until they have been read.
    std::optional<std::vector<ObjectAttribute>> ObjectAttributes() const;
    void SetAttributes(std::vector<ObjectAttribute> attributes);

    std::string ToString() const;

private:
    std::atomic<RFIDTagStatus> _status;
    std::atomic<std::int64_t> last_id_time_ = 0;
    mutable std::mutex attributes_mutex_;
    std::optional<std::vector<ObjectAttribute>> attributes_;
};

}  // namespace nubo
