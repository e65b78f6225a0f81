/*
 * Checks how frames are built and how the stream parser finds them again in a flow of bytes. The
 * parser tests feed a loopback device and watch its button events, mostly with the same bytes cut
 * into pieces of several sizes, since where a piece ends must not change the result. The cases
 * cover what it skips, when it gives up on a long frame, what it reports on a bad CRC, and that it
 * goes on after a subscriber's exception.
 */
#include <gtest/gtest.h>

#include "tests/protocol/loopback_device.h"
#include "tests/protocol/recorder.h"

namespace DalvaneAPI {
namespace {

using support::hex;

// In the first byte, 01 announces an error code, 02 data, 04 a CRC, 08 a packet number and 40 a
// record count. Without a payload the data bit is cleared, so 02 goes out as 00. 4A is 40 + 08 +
// 02: the count "01 00", the data FF and then the packet number 09, with no CRC.
TEST(Frame, CarriesTheFieldsThatItsBitsAnnounce) {
    EXPECT_EQ(Tools::CRC_16_ccitt(engine::bytes_of("123456789")), 0x31C3);
    EXPECT_EQ(Frame(0x06, 3, 1, hex("20 01")).Content(), hex("06 03 01 20 01 AE 77"));
    EXPECT_EQ(Frame(0x02, 4, 37, std::nullopt).Content(), hex("00 04 25"));
    EXPECT_EQ(Frame(0x4A, 5, 11, hex("FF"), 1, 9).Content(), hex("4A 05 0B 01 00 FF 09"));

    Frame used(0x4E, 5, 11, hex("FF 01"), 2, 9);
    used.Drop();
    EXPECT_EQ(used, Frame());
}

// In the bad CRC case, the three records contain a complete press of button 7; it stays unheard
// because the frame is dropped as a whole. In the packet number case, the two B3 after the data
// belong to the frame and must not be taken for the start of a new one.
TEST(StreamParser, FindsTheSameFramesHoweverTheBytesAreCut) {
    const struct {
        const char* what;
        const char* bytes;
        const char* buttons;
    } cases[] = {
        {"noise first", "00 FF B3 02 04 01 02 01", "2 1"},
        {"two frames", "B3 02 04 01 02 01 B3 02 04 01 02 00", "2 1; 2 0"},
        {"an unknown block costs four bytes", "B3 00 08 00 B3 02 04 01 03 01", "3 1"},
        {"an unknown sub id does too", "B3 06 04 08 B3 02 04 01 03 01", "3 1"},
        {"a bad CRC drops a frame whole", "B3 46 04 01 03 00 B3 02 04 01 07 01 00 00 B3 02 04 01 03 01", "3 1"},
        {"packet number and error code", "B3 0B 04 01 04 01 B3 B3 B3 02 04 01 05 01", "4 1; 5 1"},
        {"no records", "B3 42 04 01 00 00 B3 02 04 01 06 01", "6 1"},
        {"no data bit", "B3 40 04 01 B3 02 04 01 07 01", "7 1"},
        {"a message of size 0 has no count", "B3 42 04 25 B3 02 04 01 08 01", "refresh; 8 1"},
    };
    for (const auto& [what, text, buttons] : cases) {
        const Bytes bytes = hex(text);
        // A new device for each size, so that no half-read frame carries over into the next run.
        for (std::size_t piece = 1; piece <= bytes.size(); ++piece) {
            support::LoopbackDevice device;
            support::Recorder heard;
            heard.listen(device.Event().OnButtonEvent);
            heard.listen(device.Event().OnMagnetLocalizationRefresh, "refresh");
            for (std::size_t at = 0; at < bytes.size(); at += piece)
                device.feed(ByteView(bytes).subspan(at, std::min(piece, bytes.size() - at)));
            EXPECT_EQ(heard.take(), buttons) << what << ", in pieces of " << piece;
        }
    }
}

TEST(StreamParser, TrustsALongFrameOnlyUntilAShortOneChecksOutInsideIt) {
    using support::board_frame;
    const Bytes too_many = hex("B3 42 04 01 FF FF");  // 65535 records, which would take many minutes to arrive
    const Bytes press = board_frame(4, 1, {2, 1});
    const Bytes unchecked_press = hex("B3 02 04 01 03 01");

    // A press without a CRC lies inside the data, where it must not be taken for a frame. The
    // payload has 2 + 6 + 300 = 308 bytes, which is 154 records of two bytes.
    Bytes whole = pack(Bytes{7, 1}, unchecked_press, Bytes(300));
    const Bytes long_and_whole = board_frame(4, 1, whole, static_cast<std::uint16_t>(whole.size() / 2));

    // A short frame begins in the last bytes of a long one, whose CRC then fails.
    Bytes cut = pack(Bytes(298), Bytes{0xB3, 0x06});
    const Bytes short_one = board_frame(4, 1, {5, 1});
    Bytes long_and_failing = board_frame(4, 1, cut, static_cast<std::uint16_t>(cut.size() / 2));
    const ByteView header_rest = ByteView(short_one).subspan(2, 2);
    // Were the true CRC "04 01" by chance, the long frame would be valid and the case would test
    // nothing.
    ASSERT_FALSE(std::ranges::equal(ByteView(long_and_failing).last(2), header_rest));
    std::ranges::copy(header_rest, long_and_failing.end() - 2);

    const struct {
        const char* what;
        Bytes bytes;
        const char* buttons;
    } cases[] = {
        {"a good frame ends a long one", pack(too_many, press, board_frame(4, 1, {3, 1})), "2 1; 3 1"},
        {"so does a short one with a count", pack(too_many, board_frame(4, 1, {2, 1, 3, 1}, 2)), "2 1"},
        // 124 records with a count, an error code and a CRC are 257 bytes, one more than a short frame.
        {"an error code counts in the length", pack(hex("B3 47 04 01 7C 00"), press), "2 1"},
        {"a frame without a CRC does not", pack(too_many, unchecked_press, unchecked_press), ""},
        {"nor does another long one, which hides none", pack(too_many, hex("B3 46 04 01 FF FF"), press), "2 1"},
        {"a long frame that is whole is taken whole", pack(long_and_whole, press), "7 1; 2 1"},
        {"a short frame begun inside a long one outlives it",
         pack(long_and_failing, ByteView(short_one).subspan(4), press), "5 1; 2 1"},
    };
    for (const auto& [what, bytes, buttons] : cases) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, bytes.size()}) {
            support::LoopbackDevice device;
            support::Recorder heard;
            heard.listen(device.Event().OnButtonEvent);
            // Failed CRCs are printed, so the output is caught to keep the test log quiet. Each
            // capture must be ended before the next one starts.
            testing::internal::CaptureStdout();
            for (std::size_t at = 0; at < bytes.size(); at += piece)
                device.feed(ByteView(bytes).subspan(at, std::min(piece, bytes.size() - at)));
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(heard.take(), buttons) << what << ", in pieces of " << piece;
        }
    }
}

TEST(StreamParser, AnnouncesValidFramesAndReportsABadCrc) {
    support::LoopbackDevice device;
    std::vector<Bytes> payloads;
    const auto listening = device.OnFrameInterpreted.subscribe([&](const Frame& frame, const std::string& time) {
        payloads.push_back(frame.Data());
        EXPECT_EQ(time.size(), std::string("hh.mm.ss.ffffff").size());
    });

    testing::internal::CaptureStdout();
    // The first frame has its CRC bytes swapped, 77 AE for AE 77. It is reported once on stdout
    // and never announced, so only one payload is noted.
    device.feed(hex("B3 06 03 01 20 01 77 AE B3 06 03 01 20 01 AE 77"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "<<DalvaneAPI.StreamParser::Parse>> CRC check invalid\n");
    EXPECT_EQ(payloads, std::vector<Bytes>{hex("20 01")});
}

TEST(StreamParser, GoesOnAfterASubscriberHasThrown) {
    support::LoopbackDevice device;
    std::vector<int> buttons;
    const auto listening = device.Event().OnButtonEvent.subscribe([&](int button, int) {
        buttons.push_back(button);
        if (button == 2) throw std::runtime_error("clumsy");
    });
    // The exception comes out of feed(), yet button 3, which arrived in the same bytes behind the
    // failing event, must not be lost.
    EXPECT_THROW(device.feed(hex("B3 02 04 01 02 01 B3 02 04 01 03 01")), std::runtime_error);
    device.feed(hex("B3 02 04 01 04 01"));
    EXPECT_EQ(buttons, (std::vector{2, 3, 4}));
}

}  // namespace
}  // namespace DalvaneAPI
