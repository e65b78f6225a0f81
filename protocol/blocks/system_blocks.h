#pragma once

#include "protocol/blocks/data_block.h"
#include "protocol/tools.h"

namespace DalvaneAPI::DataBlocks {

/// Which protocol the board speaks.
class ProtocolDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 0;

    engine::Event<std::uint8_t, std::uint8_t, std::uint32_t> OnProtocolVersion;
    engine::Event<const Bytes&, const Bytes&> OnProtocolSupported;

    explicit ProtocolDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

/// The board's error log.
class ErrorDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 6;

    engine::Event<const OptionalDateTime&, std::uint8_t, std::uint16_t, std::uint8_t> OnLastError;
    engine::Event<const OptionalDateTime&, std::uint8_t, std::uint16_t> OnLog;

    explicit ErrorDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

/// The board's self-test.
class DiagnosticDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 7;

    engine::Event<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t>
        OnDiagnostic;  ///< Block id, component id, state, data.
    engine::Event<std::uint8_t, std::uint16_t> OnPinState;
    engine::Event<std::uint8_t, std::uint8_t, std::uint8_t, const std::array<std::uint8_t, 20>&> OnBusTransmit;

    explicit DiagnosticDataBlock(Device& device);
    void Parse(const Frame& frame) override;

    /// Chooses the block to be tested, 255 for all. The results come back as `OnDiagnostic`.
    void Diagnostic_c(std::uint8_t targetBlockId, std::uint8_t bitField = _defaultBitField);
};

/// The settings of the board's radio.
class BluetoothDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 16;

    engine::Event<std::uint8_t> OnBLEDirectLink;
    engine::Event<std::uint8_t> OnBLEPower;
    engine::Event<const Bytes&> OnBLEMacAddr;  ///< The whole payload: six bytes from a sound board, the last one first.

    explicit BluetoothDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

/// Factory test messages.
class CertificationDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 253;

    engine::Event<std::uint8_t, std::uint8_t> OnFamilyBus;
    engine::Event<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t> OnBLEDebug;

    explicit CertificationDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

/// The board's own storage.
class FileSystemDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 20;

    using ContentEvent =
        engine::Event<const std::array<std::uint16_t, 3>&, std::uint8_t, const std::array<std::uint8_t, 48>&>;

    engine::Event<std::uint32_t> OnMemoryInfo;
    engine::Event<std::uint32_t, std::uint8_t, bool, std::uint16_t> OnMemoryState;
    engine::Event<std::uint16_t, std::uint32_t, const OptionalDateTime&, std::uint8_t> OnFileInfo;
    ContentEvent OnFileContent;
    ContentEvent OnFilePreview;

    explicit FileSystemDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

}  // namespace DalvaneAPI::DataBlocks
