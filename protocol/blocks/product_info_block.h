#pragma once

#include "protocol/blocks/data_block.h"
#include "protocol/tools.h"

namespace DalvaneAPI::DataBlocks {

/// Who the board is, and the keys that it stores.
class ProductInfoDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 1;

    using Key = std::array<std::uint8_t, 32>;

    /// Hardware version, firmware version and serial number; the hardware's unique id; the model.
    engine::Event<const std::array<std::uint64_t, 3>&, const std::string&, const std::string&> OnDescription;
    /// Hardware version, firmware version, unique id, serial number, model.
    engine::Event<const std::array<std::string, 5>&> OnDescription_stringArr;
    engine::Event<std::uint8_t, std::uint8_t> OnFabricationDate;
    /// The board's dimensions; the size of its active area, followed by that area's offset.
    engine::Event<const Float3&, const std::array<float, 6>&> OnActiveArea;
    engine::Event<const OptionalDateTime&> OnDatetime;
    engine::Event<const std::string&> OnUsername;
    engine::Event<const OptionalDateTime&> OnAssemblyDate;
    engine::Event<std::uint8_t, const Key&> OnKeys;  ///< A slot and its key, which is a secret: never log it.

    explicit ProductInfoDataBlock(Device& device);
    void Parse(const Frame& frame) override;

    /// Renames the board. False, and nothing is sent, for more than 40 bytes of UTF-8.
    bool Set_Device_Name(std::string_view deviceName, std::uint8_t bitField = _defaultBitField);
    /// Chooses the slot that the board reports when it is next asked for a key.
    void SetTargetKey(std::uint8_t keyID, std::uint8_t bitField = _defaultBitField);
    /// Stores the first 32 bytes of `keyData` in a slot. With fewer nothing is sent.
    void SaveKey(std::uint8_t keyID, ByteView keyData, std::uint8_t bitField = _defaultBitField);

private:
    void raise_description(Record record);
};

}  // namespace DalvaneAPI::DataBlocks
