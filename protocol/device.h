#pragma once

#include <memory>
#include <string>

#include "protocol/blocks/control_blocks.h"
#include "protocol/blocks/firmware_block.h"
#include "protocol/blocks/inertial_blocks.h"
#include "protocol/blocks/led_config.h"
#include "protocol/blocks/product_info_block.h"
#include "protocol/blocks/rfid_block.h"
#include "protocol/blocks/sensor_blocks.h"
#include "protocol/blocks/system_blocks.h"
#include "protocol/blocks/tracking_blocks.h"
#include "protocol/stream_parser.h"

namespace DalvaneAPI {

/// One board, whatever its link: a parser for what it sends, and a codec for each of its functions.
///
/// Discovery forgets boards that a controller still drives, so devices are held by `std::shared_ptr`.
class Device {
public:
    engine::Event<Device&> OnDeviceConnected;
    engine::Event<Device&> OnDeviceDisconnected;  ///< Whether the host closed the link or it was lost.
    engine::Event<> OnConnectionLost;             ///< A USB link failed while it was read.
    engine::Event<ByteView> OnDataSent;           ///< With the sync byte.
    engine::Event<ByteView> OnDataReceived_Debug;
    /// A piece of the incoming stream, and whether it belongs to the primary buffer. The parser listens to this.
    engine::Event<ByteView, bool> OnDataReceived;
    /// A valid frame that is about to reach its codec, and the local time.
    engine::Event<const Frame&, const std::string&> OnFrameInterpreted;

    explicit Device(std::string name);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    virtual ~Device() = default;

    virtual bool IsConnected() const = 0;
    /// False when the link cannot even be tried. `OnDeviceConnected` tells when it is up.
    virtual bool Connect() = 0;
    virtual bool Disconnect() = 0;
    /// Sends one frame, whole, from any thread. It never throws, and does nothing on a link that is down.
    virtual void Write(Frame frame) = 0;
    /// Sends bytes as they are. False when they did not go out.
    virtual bool Debug_Write_Custom_Frame(ByteView frame) = 0;

    void Transmit(Frame frame) { Write(std::move(frame)); }

    const std::string& Name() const { return _name; }

    DataBlocks::AccelerometerDataBlock& Accelerometer() { return codec<DataBlocks::AccelerometerDataBlock>(); }
    DataBlocks::BluetoothDataBlock& Bluetooth() { return codec<DataBlocks::BluetoothDataBlock>(); }
    DataBlocks::CertificationDataBlock& Certification() { return codec<DataBlocks::CertificationDataBlock>(); }
    DataBlocks::DiagnosticDataBlock& Diagnostic() { return codec<DataBlocks::DiagnosticDataBlock>(); }
    DataBlocks::ErrorDataBlock& Error() { return codec<DataBlocks::ErrorDataBlock>(); }
    DataBlocks::EventDataBlock& Event() { return codec<DataBlocks::EventDataBlock>(); }
    DataBlocks::FileSystemDataBlock& FileSystem() { return codec<DataBlocks::FileSystemDataBlock>(); }
    DataBlocks::FirmwareDataBlock& Firmware() { return codec<DataBlocks::FirmwareDataBlock>(); }
    DataBlocks::GyroscopeDataBlock& Gyroscope() { return codec<DataBlocks::GyroscopeDataBlock>(); }
    DataBlocks::IMUDataBlock& IMU() { return codec<DataBlocks::IMUDataBlock>(); }
    DataBlocks::LEDDataBlock& LED() { return codec<DataBlocks::LEDDataBlock>(); }
    DataBlocks::MagnetDataBlock& Magnet() { return codec<DataBlocks::MagnetDataBlock>(); }
    DataBlocks::MagnetometerDataBlock& Magnetometer() { return codec<DataBlocks::MagnetometerDataBlock>(); }
    DataBlocks::PerturbationDataBlock& Perturbation() { return codec<DataBlocks::PerturbationDataBlock>(); }
    DataBlocks::PowerDataBlock& Power() { return codec<DataBlocks::PowerDataBlock>(); }
    DataBlocks::PressureDataBlock& Pressure() { return codec<DataBlocks::PressureDataBlock>(); }
    DataBlocks::ProductInfoDataBlock& ProductInfo() { return codec<DataBlocks::ProductInfoDataBlock>(); }
    DataBlocks::ProtocolDataBlock& Protocol() { return codec<DataBlocks::ProtocolDataBlock>(); }
    DataBlocks::RequestDataBlock& Request() { return codec<DataBlocks::RequestDataBlock>(); }
    DataBlocks::RFIDDataBlock& RFID() { return codec<DataBlocks::RFIDDataBlock>(); }
    DataBlocks::ThermometerDataBlock& Thermometer() { return codec<DataBlocks::ThermometerDataBlock>(); }

    /// Null for an unknown block.
    DataBlocks::DataBlock* find_codec(std::uint8_t block_id) const { return codecs_[block_id].get(); }
    /// The size of one record of that message, or `Frame::unknown_size`.
    std::uint8_t GetBlockSize(std::uint8_t blockId, std::uint8_t subId) const;

protected:
    /// The frame as it travels, sync byte first.
    static Bytes wire_bytes(Frame frame);

private:
    void InitDataBlocks();

    template <class... Codecs>
    void create_codecs();

    template <class Codec>
    Codec& codec() {
        return static_cast<Codec&>(*codecs_[Codec::BlockId]);
    }

    StreamParser _streamParser{*this};
    std::string _name;
    std::array<std::unique_ptr<DataBlocks::DataBlock>, 256> codecs_;  ///< By block id.
    engine::Subscription parsing_;
};

}  // namespace DalvaneAPI
