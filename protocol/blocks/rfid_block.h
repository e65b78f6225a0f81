#pragma once

#include "protocol/blocks/data_block.h"

namespace DalvaneAPI::DataBlocks {

/// The board's tag readers, and the toys that the tags identify.
class RFIDDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 18;

    struct ObjectAttribute {
        std::uint8_t size = 0;  ///< The length of `data`.
        std::uint8_t type = 0;
        std::uint8_t format = 0;
        Bytes data;

        bool operator==(const ObjectAttribute&) const = default;
    };

    /// No list at all is how the board says that the object has no attributes.
    using Attributes = std::optional<std::vector<ObjectAttribute>>;

    engine::Event<std::uint8_t, const std::array<float, 4>&> OnInfo;
    engine::Event<std::uint8_t, std::uint64_t, std::uint8_t> OnTagId;
    engine::Event<std::uint8_t, std::uint8_t> OnReader;
    engine::Event<std::uint8_t, std::uint8_t> OnRfidPower;
    engine::Event<std::uint8_t, std::uint32_t, std::uint32_t, std::uint64_t, std::uint8_t>
        OnObjectId;  ///< Reader, VID, PID, UID, status.
    engine::Event<const Attributes&> OnObjectAttr;
    engine::Event<std::uint8_t> OnObjectAttrError;  ///< Raised only while `OnObjectAttr` has subscribers too.
    engine::Event<std::uint32_t, std::uint32_t, std::uint64_t, std::uint8_t, std::uint8_t> OnProductionFlashStatus;
    engine::Event<std::uint32_t, std::uint32_t, std::uint64_t, std::uint64_t, std::uint64_t> OnProductionCount;
    engine::Event<std::uint32_t, std::uint32_t, std::uint8_t, std::uint8_t> OnProductionConfig;

    explicit RFIDDataBlock(Device& device);
    void Parse(const Frame& frame) override;

    /// Sets how a reader (255 for all) reports its tags: 0 periodically, 1 as they come and go.
    void Object_id_c(std::uint8_t reader, std::uint8_t mode, std::uint8_t bitField = _defaultBitField);
    /// Chooses the object whose attributes the board reports.
    void Object_attr_c(std::uint32_t VID, std::uint32_t PID, std::uint64_t UID,
                       std::uint8_t bitField = _defaultBitField);

private:
    void raise_attributes(ByteView payload);
};

}  // namespace DalvaneAPI::DataBlocks
