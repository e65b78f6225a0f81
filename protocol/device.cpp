#include "protocol/device.h"

namespace DalvaneAPI {

Device::Device(std::string name) : _name(std::move(name)) {
    InitDataBlocks();
    parsing_ = OnDataReceived.subscribe(
        [this](ByteView bytes, bool primary) { _streamParser.DispatchToBuffer(bytes, primary); });
}

template <class... Codecs>
void Device::create_codecs() {
    ((codecs_[Codecs::BlockId] = std::make_unique<Codecs>(*this)), ...);
}

void Device::InitDataBlocks() {
    using namespace DataBlocks;
    create_codecs<AccelerometerDataBlock, BluetoothDataBlock, CertificationDataBlock, DiagnosticDataBlock,
                  ErrorDataBlock, EventDataBlock, FileSystemDataBlock, FirmwareDataBlock, GyroscopeDataBlock,
                  IMUDataBlock, LEDDataBlock, MagnetDataBlock, MagnetometerDataBlock, PerturbationDataBlock,
                  PowerDataBlock, PressureDataBlock, ProductInfoDataBlock, ProtocolDataBlock, RequestDataBlock,
                  RFIDDataBlock, ThermometerDataBlock>();
}

std::uint8_t Device::GetBlockSize(std::uint8_t blockId, std::uint8_t subId) const {
    const DataBlocks::DataBlock* block = find_codec(blockId);
    return block ? block->GetBlockSize(subId) : Frame::unknown_size;
}

Bytes Device::wire_bytes(Frame frame) {
    Bytes bytes = std::move(frame.Content());
    bytes.insert(bytes.begin(), Frame::sync_byte);
    return bytes;
}

}  // namespace DalvaneAPI
