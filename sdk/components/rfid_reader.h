#pragma once

#include "sdk/components/nubo_component.h"
#include "sdk/components/rfid_tag.h"

namespace nubo {

/// Follows the tags that are put on the board, and remembers the last ten until it shuts down.
/// Its events are raised on the delivering thread.
///
///     RFIDReader: {IdentificationMode: PERIODIC}
class RFIDReader : public NuboComponent {
public:
    using Tag = std::shared_ptr<RFIDTag>;

    enum class ReadingMode : std::uint8_t {
        PERIODIC,  ///< The board reports a tag again and again while it lies there.
        IO_EVENT,  ///< The board reports a tag when it comes and when it goes.
    };

    /// The board hears of a change at the next `Initialize`.
    std::atomic<ReadingMode> IdentificationMode = ReadingMode::IO_EVENT;
    engine::Event<const Tag&> OnTagRegistered;
    /// For each identification in `PERIODIC` mode, with a new record each time.
    engine::Event<const Tag&> OnPeriodicTagIdentification;

    static void describe(engine::Describe<RFIDReader>& type);

    bool IsAnyTagPresent() const;
    /// The width of the id tells which kind it is. Only the oldest tag with that id is looked at.
    bool IsTagPresent(std::uint64_t UID) const;
    bool IsTagPresent(std::uint32_t PID) const;
    /// Null when there is none.
    Tag GetRegisteredTag(std::uint64_t UID) const;
    /// Oldest first.
    std::vector<Tag> GetRegisteredTags(std::uint32_t VID) const;

    /// Has the board take stock of its tags again. False without a connected board.
    bool Refresh();
    /// Asks for the tag's attributes, which it holds a little over half a second later.
    void GetObjectAttributes(Tag tag);

private:
    void Initialize() override;
    void Shutdown() override;

    std::vector<Tag> registered() const;
    Tag attribute_target() const;
    engine::Routine flush_inventory();
    void HandleObjectIdentification(std::uint8_t readerId, std::uint32_t VID, std::uint32_t PID, std::uint64_t UID,
                                    std::uint8_t status);
    void HandleObjectAttributes(const DalvaneAPI::DataBlocks::RFIDDataBlock::Attributes& attributes);
    void HandleObjectAttributesError(std::uint8_t errorCode);

    static constexpr int _maxRegisteredTags = 10;

    mutable std::mutex mutex_;  ///< Guards what follows.
    std::vector<Tag> _registeredTags;
    Tag _objAttrRequest_targetTag;
};

}  // namespace nubo
