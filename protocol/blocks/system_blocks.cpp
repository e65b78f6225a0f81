#include "protocol/blocks/system_blocks.h"

namespace DalvaneAPI::DataBlocks {
namespace {

void raise_content(FileSystemDataBlock::ContentEvent& event, Record record) {
    event(record.get<std::array<std::uint16_t, 3>>(0), record.u8(6), record.get<std::array<std::uint8_t, 48>>(7));
}

}  // namespace

ProtocolDataBlock::ProtocolDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 3}, {1, 0}, {2, 0}, {3, 6}, {4, 0}, {5, 2}}) {}

void ProtocolDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 3:
        for (const Record r : records.first()) OnProtocolVersion(r.u8(0), r.u8(1), r.u32(2));
        break;
    case 5: OnProtocolSupported(records.column<std::uint8_t>(0), records.column<std::uint8_t>(1)); break;
    }
}

ErrorDataBlock::ErrorDataBlock(Device& device) : DataBlock(device, BlockId, {{0, 1}, {1, 8}, {2, 2}, {3, 7}}) {}

void ErrorDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records.first())
            OnLastError(Tools::UInt32ToDateTime(r.u32(0)), r.u8(4), r.u16(5), r.u8(7));
        break;
    case 3:
        for (const Record r : records) OnLog(Tools::UInt32ToDateTime(r.u32(0)), r.u8(4), r.u16(5));
        break;
    }
}

DiagnosticDataBlock::DiagnosticDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 1}, {1, 4}, {2, 4}, {3, 3}, {4, 15}, {5, 23}}) {}

void DiagnosticDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records) OnDiagnostic(r.u8(0), r.u8(1), r.u8(2), r.u8(3));
        break;
    case 3:
        for (const Record r : records) OnPinState(r.u8(0), r.u16(1));
        break;
    case 5:
        for (const Record r : records) OnBusTransmit(r.u8(0), r.u8(1), r.u8(2), r.get<std::array<std::uint8_t, 20>>(3));
        break;
    }
}

void DiagnosticDataBlock::Diagnostic_c(std::uint8_t targetBlockId, std::uint8_t bitField) {
    send(0, {targetBlockId}, bitField);
}

BluetoothDataBlock::BluetoothDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 6}}) {}

void BluetoothDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records) OnBLEDirectLink(r.u8(0));
        break;
    case 3:
        for (const Record r : records) OnBLEPower(r.u8(0));
        break;
    case 5: OnBLEMacAddr(frame.Data()); break;
    }
}

CertificationDataBlock::CertificationDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 0}, {1, 2}, {2, 0}, {3, 4}}) {}

void CertificationDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records) OnFamilyBus(r.u8(0), r.u8(1));
        break;
    case 3:
        for (const Record r : records) OnBLEDebug(r.u8(0), r.u8(1), r.u8(2), r.u8(3));
        break;
    }
}

FileSystemDataBlock::FileSystemDataBlock(Device& device)
    : DataBlock(device, BlockId, {{0, 0}, {1, 4}, {2, 0}, {3, 8}, {4, 5}, {5, 11}, {6, 10}, {7, 55}, {8, 5}, {9, 55}}) {
}

void FileSystemDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records.first()) OnMemoryInfo(r.u32(0));
        break;
    case 3:
        for (const Record r : records.first()) OnMemoryState(r.u32(0), r.u8(4), r.flag(5), r.u16(6));
        break;
    case 5:
        for (const Record r : records.first())
            OnFileInfo(r.u16(0), r.u32(2), Tools::UInt32ToDateTime(r.u32(6)), r.u8(10));
        break;
    case 7:
        for (const Record r : records.first()) raise_content(OnFileContent, r);
        break;
    case 9:
        for (const Record r : records.first()) raise_content(OnFilePreview, r);
        break;
    }
}

}  // namespace DalvaneAPI::DataBlocks
