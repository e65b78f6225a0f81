#pragma once

#include "protocol/blocks/data_block.h"

namespace DalvaneAPI::DataBlocks {

/// The board's thermometers.
class ThermometerDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 35;

    engine::Event<const Bytes&, const std::vector<Float3>&> OnInfo;  ///< The id and the position of each.
    engine::Event<const std::vector<float>&> OnMeasure;

    explicit ThermometerDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

/// The board's pressure sensors.
class PressureDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 36;

    engine::Event<std::uint16_t, std::uint16_t> OnInfo;
    engine::Event<const Bytes&> OnData;

    explicit PressureDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

}  // namespace DalvaneAPI::DataBlocks
