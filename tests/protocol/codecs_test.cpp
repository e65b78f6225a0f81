/*
 * Checks the data block codecs in both directions against bytes written out by hand. For decoding,
 * a frame is built from a payload, fed to a loopback device, and the event it raises is compared
 * as text; for encoding, a command is called and the bytes that the device kept are compared. The
 * record sizes that the device reports decide how many records a payload holds, so the size table
 * is checked on its own as well. Numbers are little-endian throughout, and the expected texts
 * depend on how the recorder prints its arguments.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "tests/protocol/loopback_device.h"
#include "tests/protocol/recorder.h"

namespace DalvaneAPI::DataBlocks {
namespace {

using support::board_frame;
using support::hex;
using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

class Codecs : public testing::Test {
protected:
    /// What `event` tells of a frame with these records.
    template <class... Args>
    std::string decoded(engine::Event<Args...>& event, u8 block, u8 sub, const Bytes& payload) {
        // The size also divides the payload below, so this helper is only for messages whose
        // records are not empty. For LED info, size 2, the four bytes "01 0B 02 04" make two
        // records.
        const std::size_t size = device.GetBlockSize(block, sub);
        EXPECT_EQ(payload.size() % size, 0u) << "block " << +block << " sub " << +sub;
        support::Recorder heard, any;
        heard.listen(event);
        // A codec that chooses by sub id raises one event for a frame; these are the RFID block's.
        auto& rfid = device.RFID();
        std::string attributes;
        // Attribute lists are noted by hand as "a list", so that one raised by mistake spoils the
        // comparison with the expected event.
        const auto listing = rfid.OnObjectAttr.subscribe([&](const auto&) { attributes += "a list"; });
        any.listen(rfid.OnInfo);
        any.listen(rfid.OnTagId);
        any.listen(rfid.OnReader);
        any.listen(rfid.OnRfidPower);
        any.listen(rfid.OnObjectId);
        any.listen(rfid.OnObjectAttrError);
        any.listen(rfid.OnProductionFlashStatus);
        any.listen(rfid.OnProductionCount);
        any.listen(rfid.OnProductionConfig);
        // One record goes out without a count, any other number as a list with a count.
        device.feed(board_frame(block, sub, payload, static_cast<u16>(payload.size() / size)));
        const std::string told = heard.take();
        if (block == RFIDDataBlock::BlockId)
            EXPECT_EQ(any.take() + attributes, told) << "only its own, of sub " << +sub;
        return told;
    }

    /// The frame that was just written, without its sync byte and CRC.
    Bytes sent() {
        const Bytes frame = device.take_written();
        // Cuts one byte in front and two at the back, so "B3 06 05 0B FF 63 0E" becomes "06 05 0B
        // FF". It expects one checked frame since the last call: two frames would come back
        // joined, with the first one's CRC still between them. Nothing written gives empty bytes,
        // which the refusal tests rely on.
        return frame.empty() ? frame : Bytes(frame.begin() + 1, frame.end() - 2);
    }

    /// A date as the board packs it, at 23:59:31.
    static u32 date(u32 year, u32 month, u32 day) {
        // From the lowest bit up: 7 bits of years since 1980, 4 of month, 5 of day, 5 of hour, 6
        // of minute and 5 of second. Five bits hold no more than 31, hence the 31 seconds. The
        // year 2024 is stored as 44.
        return (year - 1980) | month << 7 | day << 11 | 23u << 16 | 59u << 21 | 31u << 27;
    }

    // Fills a fixed-size text field with zero bytes; a text longer than the field would be cut to
    // its size.
    static Bytes padded(std::string_view text, std::size_t size) {
        Bytes bytes = pack(text);
        bytes.resize(size);
        return bytes;
    }

    support::LoopbackDevice device;
};

// The board's own tables: the size of one record of each message, by sub id. A sub id that is not listed is no message
// of its block, and a block that is not listed has none.
TEST_F(Codecs, EveryBlockSizesItsRecordsAsTheBoardDoes) {
    // Entries are "sub:size" and must stand in ascending order of sub id, since they are compared
    // as text with a loop that counts upwards. Size 0 is a message that carries no records, which
    // differs from a sub id that is not listed.
    const std::pair<int, std::string_view> tables[] = {
        {0, "0:3 1:0 2:0 3:6 4:0 5:2"},
        {1, "0:0 1:64 2:0 3:2 4:0 5:36 6:0 7:4 8:0 9:40 10:0 11:4 12:1 13:33"},
        {2, "0:0 1:3 2:0 3:4 4:0 5:9 6:0 7:1"},
        {3, "0:0 1:2 2:0 3:6 4:0 5:2 6:0 7:2"},
        {4, "0:0 1:2 2:0 3:0 4:0 5:0 6:0 7:2 32:0 33:0 34:0 35:2 36:0 37:0 38:0 39:0 40:0 41:1 42:0 43:2 44:0 45:2"},
        {5, "0:0 1:2 2:0 3:13 4:0 5:11 6:2 7:12 8:0 9:4 10:0 11:1 12:4 13:13 14:0 15:6 16:0 17:5"},
        {6, "0:1 1:8 2:2 3:7"},
        {7, "0:1 1:4 2:4 3:3 4:15 5:23"},
        {16, "0:1 1:1 2:0 3:1 4:0 5:6"},
        {18, "0:0 1:17 2:2 3:10 4:0 5:2 6:0 7:2 8:2 9:18 10:16 11:1 12:0 13:10 14:0 15:18 16:8 17:32 18:0 19:1"},
        {20, "0:0 1:4 2:0 3:8 4:5 5:11 6:10 7:55 8:5 9:55"},
        {32, "0:0 1:13 2:0 3:14 4:0 5:14 6:0 7:14 8:0 9:13 10:0 11:37 12:0 13:1 14:0 15:12"},
        {33, "0:0 1:13 2:0 3:14 4:0 5:14 6:0 7:14 8:0 9:14 10:0 11:37"},
        {34, "0:0 1:13 2:0 3:14 4:0 5:14 6:0 7:14 10:0 11:37"},
        {35, "0:1 1:13 2:1 3:4"},
        {36, "0:0 1:4 2:8 3:1"},
        {64, "0:0 1:10 2:0 3:13 4:0 5:0 6:0 7:24 8:0 9:0 10:1 11:36"},
        {65, "0:0 1:2 2:1 3:2"},
        {66, "0:1 1:3"},
        {252, "0:1 1:54 2:0 3:60 4:0 5:1 6:0 7:4"},
        {253, "0:0 1:2 2:0 3:4"},
    };
    std::array<std::string, 256> expected;
    for (const auto& [block, table] : tables) {
        std::istringstream entries{std::string(table)};
        for (std::string entry; entries >> entry;) expected[block] += ' ' + entry;
    }
    // Walks all 65536 pairs of block and sub id, so an entry too many fails as surely as a missing
    // one. Blocks without a table expect an empty text.
    for (int block = 0; block < 256; ++block) {
        std::string sizes;
        for (int sub = 0; sub < 256; ++sub) {
            const u8 size = device.GetBlockSize(static_cast<u8>(block), static_cast<u8>(sub));
            if (size != Frame::unknown_size) sizes += ' ' + std::to_string(sub) + ':' + std::to_string(size);
        }
        EXPECT_EQ(sizes, expected[block]) << "block " << block;
    }
}

TEST_F(Codecs, DecodeTracking) {
    auto& magnet = device.Magnet();
    EXPECT_EQ(
        decoded(magnet.OnMagnetLocalization, 64, 1, hex("00 80 FF 7F 00 00 28 23 6C EE 01 00 02 00 03 00 04 00 05 00")),
        "0 [-0.32768, 0.32767, 0] [90, -45]; 1 [1e-05, 2e-05, 3e-05] [0.04, 0.05]");
    // The byte 02 counts as true, as any value but zero should, and "01 01" is the 16-bit number
    // 257.
    EXPECT_EQ(decoded(magnet.OnMagnetToolLocalization, 64, 3, hex("E8 03 00 00 00 00 64 00 00 00 02 01 01")),
              "[0.01, 0, 0] [1, 0] true 257");
    // The first six floats alternate between the first two vectors; the last three form the third.
    EXPECT_EQ(decoded(magnet.OnLocalizationConfig, 64, 11, pack(0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f)),
              "[0, 2, 4] [1, 3, 5] [6, 7, 8]");

    auto& matrix = device.Magnetometer();
    // The same two records serve different codecs. The magnetometer gathers both into one event
    // and leaves out the first byte of each, 7 and 8. The accelerometer reports the first record
    // alone, with both of its leading bytes.
    const Bytes two_readings = pack(u8{7}, u8{0}, 1.f, 2.f, 3.f, u8{8}, u8{2}, 4.f, 5.f, 6.f);
    EXPECT_EQ(decoded(matrix.OnRawData, 32, 3, two_readings), "[0, 2] [[1, 2, 3], [4, 5, 6]]");
    EXPECT_EQ(decoded(matrix.OnSensitivity, 32, 11, pack(u8{9}, 0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f)),
              "[[[0, 1, 2], [3, 4, 5], [6, 7, 8]]]");
    EXPECT_EQ(decoded(device.Accelerometer().OnCalibratedData, 33, 5, two_readings), "7 0 [1, 2, 3]");
    EXPECT_EQ(decoded(device.Accelerometer().OnOffset, 33, 9, two_readings), "7 0 [1, 2, 3]");
    // Block 34 has no message 9, although blocks 32 and 33 do.
    EXPECT_EQ(device.GetBlockSize(34, 9), Frame::unknown_size);
    EXPECT_EQ(decoded(device.Thermometer().OnInfo, 35, 1, pack(u8{1}, 1.f, 2.f, 3.f, u8{2}, 4.f, 5.f, 6.f)),
              "[1, 2] [[1, 2, 3], [4, 5, 6]]");
}

TEST_F(Codecs, DecodeEventsAndSystemMessages) {
    // Each signed byte is divided by 128, so 80 gives exactly -1, while the highest value, 7F,
    // stops at 127/128 = 0.9921875.
    EXPECT_EQ(decoded(device.Event().OnJoystickEvent, 4, 7, hex("80 7F")), "[-1, 0.9921875]");
    EXPECT_EQ(decoded(device.Power().OnBatteryStatus, 2, 5, pack(u8{3}, 1.5f, 2.5f)), "true 1.5 2.5");
    // Listens to a neighbouring event of the same block, to show that a codec does not run on from
    // one message into the next.
    support::Recorder next_case;
    next_case.listen(device.LED().OnLEDPosition);
    // The low four bits stand for R, G, B and W in that order: 0B is 1 + 2 + 8, hence "RGW", and
    // 04 is "B". Each record raises an event of its own.
    EXPECT_EQ(decoded(device.LED().OnLEDInfo, 5, 1, hex("01 0B 02 04")), "1 RGW; 2 B");
    EXPECT_EQ(next_case.take(), "") << "the LEDs' kinds are no positions";
    // Pairs are split into two lists, the first bytes [1, 3] and the second bytes [2, 4].
    EXPECT_EQ(decoded(device.Protocol().OnProtocolSupported, 0, 5, hex("01 02 03 04")), "[1, 3] [2, 4]");
    EXPECT_EQ(decoded(device.FileSystem().OnMemoryState, 20, 3, pack(u32{70000}, u8{1}, u8{0}, u16{300})),
              "70000 1 false 300");

    // The year 2023 had no 29 February, and a packed 0 has month 0 and day 0. Both give an empty
    // date, yet the rest of the record is still reported.
    EXPECT_EQ(decoded(device.Error().OnLog, 6, 3,
                      pack(date(2024, 2, 29), u8{1}, u16{2}, date(2023, 2, 29), u8{3}, u16{4}, u32{0}, u8{5}, u16{6})),
              "2024-2-29T23:59:31 1 2; no-date 3 4; no-date 5 6");
}

// Each field at its own offset and with a value of its own, so that a record size or an offset off by one shows.
TEST_F(Codecs, DecodeEveryFieldFromItsPlace) {
    const Bytes one_to_six = pack(1.f, 2.f, 3.f, 4.f, 5.f, 6.f);
    const Bytes matrix = pack(0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f);
    EXPECT_EQ(decoded(device.Event().OnButtonEvent, 4, 1, hex("05 01")), "5 1");
    EXPECT_EQ(decoded(device.Event().OnMagnetEvent, 4, 35, hex("07 01")), "7 1");
    EXPECT_EQ(decoded(device.Event().OnSystemEvent, 4, 41, hex("09")), "9");
    EXPECT_EQ(decoded(device.Event().OnStorageEvent, 4, 43, hex("02 03")), "2 3");
    EXPECT_EQ(decoded(device.Event().OnLEDEvent, 4, 45, hex("FF 01")), "255 1");
    // The bytes "10 0E" are 0x0E10, which is 3600; read in the other order they would give 4110.
    EXPECT_EQ(decoded(device.Power().OnBatteryInfo, 2, 1, hex("50 10 0E")), "80 3600");
    EXPECT_EQ(decoded(device.Power().OnBatteryStateOfCharge, 2, 3, hex("50 10 0E 01")), "80 3600 true");
    // Two single bytes and then a 32-bit number: "03 01 00 00" is 3 + 256 = 259.
    EXPECT_EQ(decoded(device.Protocol().OnProtocolVersion, 0, 3, hex("01 02 03 01 00 00")), "1 2 259");
    EXPECT_EQ(decoded(device.Error().OnLastError, 6, 1, pack(date(2024, 3, 1), u8{1}, u16{2}, u8{3})),
              "2024-3-1T23:59:31 1 2 3");
    EXPECT_EQ(decoded(device.Diagnostic().OnDiagnostic, 7, 1, hex("01 02 03 04")), "1 2 3 4");
    EXPECT_EQ(decoded(device.Diagnostic().OnPinState, 7, 3, hex("05 01 02")), "5 513");
    // Three single bytes and a block of 20, together the 23 bytes of the record. The 9 marks where
    // the block starts.
    EXPECT_EQ(decoded(device.Diagnostic().OnBusTransmit, 7, 5, pack(hex("01 02 03 09"), Bytes(19))),
              "1 2 3 [9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]");
    EXPECT_EQ(decoded(device.Bluetooth().OnBLEDirectLink, 16, 1, hex("01")), "1");
    EXPECT_EQ(decoded(device.Bluetooth().OnBLEPower, 16, 3, hex("04")), "4");
    EXPECT_EQ(decoded(device.Bluetooth().OnBLEMacAddr, 16, 5, hex("01 02 03 04 05 06")), "[1, 2, 3, 4, 5, 6]");
    EXPECT_EQ(decoded(device.Certification().OnFamilyBus, 253, 1, hex("01 02")), "1 2");
    EXPECT_EQ(decoded(device.Certification().OnBLEDebug, 253, 3, hex("01 02 03 04")), "1 2 3 4");
    EXPECT_EQ(decoded(device.FileSystem().OnMemoryInfo, 20, 1, pack(u32{70000})), "70000");
    EXPECT_EQ(decoded(device.FileSystem().OnFileInfo, 20, 5, pack(u16{7}, u32{9000}, date(2023, 12, 24), u8{2})),
              "7 9000 2023-12-24T23:59:31 2");
    EXPECT_EQ(decoded(device.Magnet().OnMagnetEstimation, 64, 7, one_to_six), "[1, 2, 3] [4, 5, 6]");
    // The magnetometer drops the leading index byte and gives a list of vectors even for one
    // record, where the accelerometer further down keeps the index and gives a plain vector.
    EXPECT_EQ(decoded(device.Magnetometer().OnPosition, 32, 1, pack(u8{1}, 1.f, 2.f, 3.f)), "[[1, 2, 3]]");
    EXPECT_EQ(decoded(device.Magnetometer().OnOffset, 32, 9, pack(u8{1}, 4.f, 5.f, 6.f)), "[[4, 5, 6]]");
    EXPECT_EQ(decoded(device.Magnetometer().OnMagnetoOptions, 32, 13, hex("03")), "3");
    EXPECT_EQ(decoded(device.Magnetometer().OnEarthField, 32, 15, pack(1.f, 2.f, 3.f)), "[1, 2, 3]");
    EXPECT_EQ(decoded(device.Perturbation().OnState, 65, 1, hex("01 02")), "1 2");
    EXPECT_EQ(decoded(device.Perturbation().OnMap, 65, 3, hex("01 02 03 04")), "[1, 3] [2, 4]");
    // The 16-bit 9 sits between 64-bit fields without padding: 2 + 6 * 8 + 2 + 8 = 60 bytes.
    EXPECT_EQ(decoded(device.Firmware().OnUpgradeStatus, 252, 3,
                      pack(u8{1}, u8{2}, u64{3}, u64{4}, u64{5}, u64{6}, u64{7}, u64{8}, u16{9}, u64{10})),
              "1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(decoded(device.Firmware().OnUpgradeFlashLockState, 252, 5, hex("01")), "true");
    // The 16-bit field starts at the odd offset 1: "02 01" is 0x0102, which is 258.
    EXPECT_EQ(decoded(device.Firmware().OnUpgradeProcessACK, 252, 7, hex("01 02 01 03")), "1 258 3");
    EXPECT_EQ(decoded(device.Accelerometer().OnPosition, 33, 1, pack(u8{1}, 1.f, 2.f, 3.f)), "1 [1, 2, 3]");
    EXPECT_EQ(decoded(device.Accelerometer().OnSensitivity, 33, 11, pack(u8{1}, matrix)),
              "1 [[0, 1, 2], [3, 4, 5], [6, 7, 8]]");
    EXPECT_EQ(decoded(device.Accelerometer().OnCompensatedData, 33, 7, pack(u8{7}, u8{1}, 1.f, 2.f, 3.f)),
              "7 1 [1, 2, 3]");
    EXPECT_EQ(decoded(device.Gyroscope().OnRawData, 34, 3, pack(u8{7}, u8{1}, 1.f, 2.f, 3.f)), "7 1 [1, 2, 3]");
    EXPECT_EQ(decoded(device.IMU().OnOrientation, 66, 1, hex("01 02 03")), "true 2 3");
    EXPECT_EQ(decoded(device.Thermometer().OnMeasure, 35, 3, pack(1.5f, 2.5f)), "[1.5, 2.5]");
    EXPECT_EQ(decoded(device.Pressure().OnInfo, 36, 1, pack(u16{5}, u16{6})), "5 6");
    // Records of one byte are gathered into a single list, not told one by one.
    EXPECT_EQ(decoded(device.Pressure().OnData, 36, 3, hex("01 02")), "[1, 2]");
    // The low half of FA is A, which is 2 + 8 and so "GW"; the high half is ignored.
    EXPECT_EQ(decoded(device.LED().OnLEDInfo, 5, 1, hex("03 FA")), "3 GW") << "four channels, whatever the rest says";
    EXPECT_EQ(decoded(device.LED().OnLEDPosition, 5, 3, pack(u8{1}, 1.f, 2.f, 3.f)), "1 [1, 2, 3]");
    support::Recorder next_case;
    next_case.listen(device.ProductInfo().OnActiveArea);
    EXPECT_EQ(decoded(device.ProductInfo().OnFabricationDate, 1, 3, hex("01 02")), "1 2");
    EXPECT_EQ(next_case.take(), "") << "a date is no active area";
    EXPECT_EQ(decoded(device.ProductInfo().OnActiveArea, 1, 5, pack(one_to_six, 7.f, 8.f, 9.f)),
              "[1, 2, 3] [4, 5, 6, 7, 8, 9]");
    EXPECT_EQ(decoded(device.ProductInfo().OnDatetime, 1, 7, pack(date(2024, 3, 1))), "2024-3-1T23:59:31");
    EXPECT_EQ(decoded(device.ProductInfo().OnAssemblyDate, 1, 11, pack(date(2023, 1, 2))), "2023-1-2T23:59:31");
    EXPECT_EQ(decoded(device.RFID().OnInfo, 18, 1, pack(u8{1}, 1.f, 2.f, 3.f, 4.f)), "1 [1, 2, 3, 4]");
    EXPECT_EQ(decoded(device.RFID().OnTagId, 18, 3, pack(u8{1}, u64{2}, u8{3})), "1 2 3");
    EXPECT_EQ(decoded(device.RFID().OnReader, 18, 5, hex("01 02")), "1 2");
    EXPECT_EQ(decoded(device.RFID().OnRfidPower, 18, 7, hex("03 04")), "3 4");
    EXPECT_EQ(decoded(device.RFID().OnProductionConfig, 18, 13, pack(u32{1}, u32{2}, u8{3}, u8{4})), "1 2 3 4");
    EXPECT_EQ(decoded(device.RFID().OnProductionFlashStatus, 18, 15, pack(u32{1}, u32{2}, u64{3}, u8{4}, u8{5})),
              "1 2 3 4 5");
    EXPECT_EQ(decoded(device.RFID().OnProductionCount, 18, 17, pack(u32{1}, u32{2}, u64{3}, u64{4}, u64{5})),
              "1 2 3 4 5");
}

TEST_F(Codecs, DecodeTheBoardsIdentity) {
    auto& info = device.ProductInfo();
    const Bytes description = pack(u64{1}, hex("00 00 02 00 01 00 05 00"), padded("ABCDEFGHIJKLMNOPQRST", 20),
                                   u64{1234}, padded("AB\xE9", 20));
    support::Recorder next_case;
    next_case.listen(info.OnFabricationDate);
    EXPECT_EQ(decoded(info.OnDescription_stringArr, 1, 1, description),
              R"(["0.0.0.1", "5.1.2.0", "ABCDEFGHIJKLMNOPQRST", "1234", "AB?"])");
    EXPECT_EQ(next_case.take(), "") << "a description is no date";
    // The user name, unlike the description's text, keeps characters beyond ASCII.
    EXPECT_EQ(decoded(info.OnUsername, 1, 9, padded("Zoë", 40)), "Zoë");
    // 1 << 40 needs more than 32 bits, so a field read too narrowly would give 0.
    EXPECT_EQ(decoded(device.RFID().OnObjectId, 18, 9, pack(u8{1}, u32{2}, u32{3}, u64{1} << 40, u8{1})),
              "1 2 3 1099511627776 1");
}

TEST_F(Codecs, DecodeAttributeListsWithoutReadingPastTheirEnd) {
    using Attributes = RFIDDataBlock::Attributes;
    std::vector<Attributes> lists;
    const auto listening = device.RFID().OnObjectAttr.subscribe([&](const Attributes& list) { lists.push_back(list); });

    // Exactly two bytes that start with 00 are an error code, here 3, and raise no list; the
    // subscription above stays active and would have noted one.
    EXPECT_EQ(decoded(device.RFID().OnObjectAttrError, 18, 11, hex("00 03")), "3");
    // An attribute is a data length, two more bytes and then the data. The first payload holds one
    // with two data bytes and one with none. A lone 00 gives no list at all, which is not the same
    // as the empty list of an empty payload. In the third, the second attribute announces 9 data
    // bytes but only AA follows, so it is dropped and the one before it is kept.
    for (const Bytes& payload : {hex("02 01 00 AA BB 00 05 07"), hex("00"), hex("00 05 07 09 01 00 AA"), Bytes()}) {
        device.feed(board_frame(18, 11, payload, static_cast<u16>(payload.size())));
    }
    using List = Attributes::value_type;
    EXPECT_EQ(lists, (std::vector<Attributes>{List{{2, 1, 0, hex("AA BB")}, {0, 5, 7, {}}}, std::nullopt,
                                              List{{0, 5, 7, {}}}, List{}}));
}

TEST_F(Codecs, EncodeCommands) {
    device.LED().StopAll();
    EXPECT_EQ(device.take_written(), hex("B3 06 05 0B FF 63 0E"));
    device.Power().SendPowerCommand(0);
    EXPECT_EQ(device.take_written(), hex("B3 06 02 07 00 6E D0"));
    device.Firmware().StartUpgrade();
    EXPECT_EQ(device.take_written(), pack(hex("B3 16 FC 01 07 00 00 01 00 00"), Bytes(48), hex("1C E3")));
    // The frequency goes out as a 32-bit number in units of 1/65536: 0.5 is 32768, the bytes "00
    // 80 00 00".
    device.Request().Subscribe_w_freq(32, 3, 0.5f);
    EXPECT_EQ(sent(), hex("06 03 03 20 03 00 80 00 00"));

    // The type of the sequence id picks the message: an 8-bit id goes to sub id 07 and a 16-bit
    // one to 0D, with the same 11 bytes of settings behind it. A plain int in place of the
    // explicit type could not say which is meant.
    device.LED().Set_Sequence(u8{1}, LEDConfig());
    EXPECT_EQ(sent(), hex("06 05 07 01 00 FF FF FF FF FF FF 02 00 10 18"));
    device.LED().Set_Sequence(u16{1}, LEDConfig());
    EXPECT_EQ(sent(), hex("06 05 0D 01 00 00 FF FF FF FF FF FF 02 00 10 18"));
    // The last argument is left out here, and its default goes out as the final 01.
    device.LED().Play(3, u8{1}, u8{2});
    EXPECT_EQ(sent(), hex("06 05 09 03 01 02 01"));
    device.LED().Play(3, u16{1}, u16{0x102}, 0);
    EXPECT_EQ(sent(), hex("06 05 0F 03 01 00 02 01 00"));
    // Two players make a list: 46 in place of 06, then the count "02 00", then 6 bytes for each
    // player with the middle two numbers widened to 16 bits.
    device.LED().Play(std::array<ExtendedLEDSequencePlayer, 2>{{{1, 2, 3, 4}, {5, 6, 7, 8}}});
    EXPECT_EQ(sent(), hex("46 05 0F 02 00 01 02 00 03 00 04 05 06 00 07 00 08"));
}

TEST_F(Codecs, RefuseWhatDoesNotFitItsField) {
    auto& info = device.ProductInfo();
    // Forty bytes fill the field exactly, with no room left for a closing zero, and are accepted;
    // one more is refused and nothing is written.
    EXPECT_TRUE(info.Set_Device_Name(std::string(40, 'a')));
    EXPECT_EQ(sent(), pack(hex("06 01 09"), Bytes(40, 'a')));
    EXPECT_FALSE(info.Set_Device_Name(std::string(41, 'a')));
    // The key message has 33 bytes, one of them the index, so 31 key bytes do not fill it.
    info.SaveKey(0, Bytes(31));
    device.Firmware().Upgrade(5, 0, 1, 49, Bytes(64), 22);
    EXPECT_EQ(sent(), Bytes());
    // The handshake announces 0x31 = 49 bytes, while its record has room for 48, so no event is
    // raised.
    EXPECT_EQ(decoded(device.Firmware().OnBlockHandshake, 252, 1, pack(hex("04 00 00 01 00 31"), Bytes(48))), "");
}

TEST(LEDConfig, RoundsToEvenAndKeepsItsValueWhenOneIsOutOfRange) {
    LEDConfig step(LEDConfig::MATRIX_GROUP::SINGLE, 0x1234, {1, 2, 3}, 4, LEDConfig::MATRIX_INTENSITY_MODE::ON, 0.5f,
                   15, 0.0625f);
    // 15 was accepted by the constructor, so the limit itself is allowed. NaN needs care in such a
    // check, since each ordered comparison with it is false and a test for "too low or too high"
    // lets it through.
    EXPECT_THROW(step.set_Frequency(15.01f), std::out_of_range);
    EXPECT_THROW(step.set_Duration(0), std::out_of_range);
    EXPECT_THROW(step.set_PhaseDiff(NAN), std::out_of_range);
    // Compared after the three refusals, so a setter that stored its value before throwing would
    // show here. The 16-bit 0x1234 goes out low byte first.
    EXPECT_EQ(pack(step.ToArray()), hex("09 34 12 01 02 03 04 01 80 F0 00"));
    // 0.3125 is 2.5 eighths, midway between two steps; the even one, 2, is taken and gives 0.25.
    step.set_Duration(0.3125f);
    EXPECT_EQ(step.Duration(), 0.25f);
}

TEST(LEDConfig, NamedColoursGoToTheBoardAsTheirOwnChannels) {
    using Colour = LEDDataBlock::LEDColor;
    Bytes sent;
    // Relies on the colours being numbered without gaps from 0 to MAGENTA. The nine triples are
    // joined in that order, so a swapped channel or a changed number shows; a colour added after
    // MAGENTA is not reached.
    for (int colour = 0; colour <= static_cast<int>(Colour::MAGENTA); ++colour)
        sent = pack(sent, LEDDataBlock::LED_RGB_Colors.at(static_cast<Colour>(colour)));
    EXPECT_EQ(sent, hex("FF FF FF FF 00 00 FF 80 00 FF FF 00 00 FF 00 00 FF FF 00 00 FF 7F 00 FF FF 00 FF"));
}

}  // namespace
}  // namespace DalvaneAPI::DataBlocks
