#include "protocol/blocks/data_block.h"

#include "protocol/device.h"

namespace DalvaneAPI::DataBlocks {

DataBlock::DataBlock(Device& device, std::uint8_t block_id, SizeTable sizes) : _device(device), block_id_(block_id) {
    _blockSizes.fill(Frame::unknown_size);
    for (const auto& [sub_id, size] : sizes) _blockSizes[sub_id] = size;
}

void DataBlock::send(std::uint8_t sub_id, Bytes fields, std::uint8_t bit_field) {
    fields.resize(GetBlockSize(sub_id));
    _device.Write(Frame(bit_field, block_id_, sub_id, std::move(fields)));
}

}  // namespace DalvaneAPI::DataBlocks
