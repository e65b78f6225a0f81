/*
 * Drives a simulated board over its wire as a host would: commands go in as bytes through receive,
 * and the frames that come back are collected and compared. link installs the callback that fills
 * frames, and a board without a link tells nothing. Answers to a request arrive within receive
 * itself, while what depends on a rate, a pause or a reboot needs frames_in to move time on. The
 * last two tests need no wire: one derives identities from names, the other feeds text commands to
 * a Tabletop.
 */
#include <gmock/gmock.h>

#include "simulator/board/board_lines.h"

namespace sim {
namespace {

using engine::Bytes;
using wire::Id;
using wire::Message;

/// A board with nothing but a wire on it.
class SimulatedBoard : public testing::Test {
protected:
    SimulatedBoard() { link(); }

    // Copies each frame, so frames owns its bytes. It is called again where a test has lost the
    // link.
    void link() {
        board.link([this](engine::ByteView frame, bool) { frames.emplace_back(frame.begin(), frame.end()); });
    }
    /// How many frames it sends in that time, at 50 turns a second.
    std::size_t frames_in(double seconds) {
        frames.clear();
        // now carries on from call to call, so time does not run back. The 1e-6 absorbs the
        // rounding of repeated 0.02 steps: a second must be 50 turns, not 51.
        for (const double end = now + seconds; now < end - 1e-6;) board.advance(now += 0.02);
        return frames.size();
    }
    void light(std::uint8_t mode, std::uint8_t phase = 0) {
        board.receive(Message{Id::led_show, {8, 0, 0, 200, 0, 0, 255, mode, phase, 16, 8}}.frame());
    }

    // Asks for id 0x40, 0x01 at 60 Hz. The rate is little-endian 16.16 fixed point, so 00 00 3C 00
    // is 60 << 16.
    const Bytes subscribe_to_poses{0xB3, 0x06, 0x03, 0x03, 0x40, 0x01, 0x00, 0x00, 0x3C, 0x00, 0xC6, 0xCA};
    Board board{"Test"};
    std::vector<Bytes> frames;
    double now = 0;
};

TEST_F(SimulatedBoard, StreamsOnlyWhatIsSubscribedAtTheRateAskedFor) {
    board.set_toy(ToyPose{{1, 0.5f, -2}, 90, -45});
    board.press(Button::cross);
    EXPECT_EQ(frames_in(1), 0u);

    board.receive(subscribe_to_poses);
    // 120 frames in 100 turns, so some turns must send more than one.
    EXPECT_EQ(frames_in(2), 120u);
    // After four header bytes come x, z and y in thousandths and two angles in hundredths, as
    // little-endian 16-bit numbers: 1 is 1000 or E8 03, -2 is -2000 or 30 F8, and -45 is -4500 or
    // 6C EE.
    EXPECT_EQ(frames.at(0),
              (Bytes{0xB3, 0x06, 0x40, 0x01, 0xE8, 0x03, 0x30, 0xF8, 0xF4, 0x01, 0x28, 0x23, 0x6C, 0xEE, 0x57, 0xBA}));
    // A second request for an id replaces its rate: 10 Hz for 2 seconds gives 20, with nothing
    // left of the 60 Hz.
    board.receive(Message{Id::subscribe_at_rate}.u8(64).u8(1).u32(10 << 16).frame());
    EXPECT_EQ(frames_in(2), 20u);

    // Subscriptions end with the link, so the new one starts silent.
    board.unlink();
    link();
    EXPECT_EQ(frames_in(1), 0u);
}

TEST_F(SimulatedBoard, FindsCommandsAmongNoiseAndIgnoresDamagedOnes) {
    Bytes damaged = subscribe_to_poses;
    // Puts the byte that starts a frame in the middle of one, whose last two bytes then no longer
    // fit its contents.
    damaged[6] = 0xB3;
    board.receive(damaged);
    EXPECT_FALSE(board.is_subscribed(Id::pose));
    // After two false starts the good frame comes one byte at a time, so the board must keep
    // unfinished input between calls.
    board.receive(Bytes{0x00, 0xB3, 0xB3});
    for (const std::uint8_t byte : subscribe_to_poses) board.receive({&byte, 1});
    EXPECT_TRUE(board.is_subscribed(Id::pose));
}

TEST_F(SimulatedBoard, ComesBackFromARebootButNotFromAShutdown) {
    for (const std::uint8_t action : {1, 0}) {
        // The second round needs this, as the reboot in the first dropped the link.
        link();
        board.receive(Message{Id::power}.u8(action).frame());
        EXPECT_FALSE(board.is_linked() || board.is_reachable());
        frames_in(2);
        EXPECT_EQ(board.is_reachable(), action == 1);
    }
    board.plug();
    EXPECT_TRUE(board.is_reachable());
}

TEST_F(SimulatedBoard, ShapesItsLightAsEachModeSays) {
    // Indexed by mode. Phase 64 of 256 is a quarter of the cycle, so of a full red of 200 a mode
    // may show 50, 100 or 150.
    constexpr int a_quarter_through[] = {0, 200, 100, 200, 50, 150, 100};
    for (std::uint8_t mode = 0; const int red : a_quarter_through) {
        light(mode++, 64);
        EXPECT_NEAR(board.leds()[0].r, red, 1) << "mode " << mode - 1;
    }
    // Mode 7 follows the toy. The text has rows of four from LED 0 on, so LEDs 0, 1 and 4 are lit
    // here.
    board.set_toy(ToyPose{{-14, 1, 10}});
    light(7);
    EXPECT_EQ(LedMatrix::to_text(board.leds()), "XX../X.../..../....");
}

/// A frame from the board: what kind of message it is, and its records.
struct Heard {
    Id id;
    Bytes payload;

    bool operator==(const Heard&) const = default;
};

// Bit 0x40 of the second byte means a header of 6 bytes instead of 4. The last two bytes of a
// frame are not payload and are cut off.
Heard heard_in(const Bytes& frame) {
    const std::size_t start = (frame.at(1) & 0x40) ? 6 : 4;
    return {wire::id_of(frame.at(2), frame.at(3)), Bytes(frame.begin() + start, frame.end() - 2)};
}

TEST_F(SimulatedBoard, TellsOfTheMagnetAndTheTagOnSubscriptionAndOnEachChange) {
    // Subscribing to the magnet tells its state at once, {0, 0} while no toy is there.
    board.receive(Message{Id::subscribe}.u8(4).u8(35).frame());
    board.receive(Message{Id::subscribe}.u8(18).u8(9).frame());
    ASSERT_EQ(frames.size(), 1u) << "no tag, so nothing to tell of it";
    EXPECT_EQ(heard_in(frames[0]).payload, (Bytes{0, 0}));

    frames.clear();
    board.set_toy(ToyPose{{1, 0.5f, -2}});
    board.set_toy(ToyPose{{2, 0.5f, -2}});
    board.set_tag(catapult_tag);
    // Swapping tags sends two frames, one for the old tag going and one for the new: with one for
    // the magnet and one for the catapult, that makes 4.
    board.set_tag(wand_tag);
    ASSERT_EQ(frames.size(), 4u) << "a moving toy is no new magnet";
    EXPECT_EQ(heard_in(frames[0]).payload, (Bytes{0, 1}));
    // Product id at 5, status at 17: the catapult comes, goes, and the wand comes.
    const auto tag_of = [&](std::size_t i) {
        return std::pair{heard_in(frames[i]).payload.at(5), heard_in(frames[i]).payload.at(17)};
    };
    EXPECT_EQ(tag_of(1), (std::pair<std::uint8_t, std::uint8_t>{catapult_tag, 1}));
    EXPECT_EQ(tag_of(2), (std::pair<std::uint8_t, std::uint8_t>{catapult_tag, 0}));
    EXPECT_EQ(tag_of(3), (std::pair<std::uint8_t, std::uint8_t>{wand_tag, 1}));
    EXPECT_EQ(frames_in(1), 0u);

    board.receive(Message{Id::tag_mode}.u8(255).u8(0).frame());
    EXPECT_EQ(frames_in(1), 5u) << "periodic tags come at 5 Hz";
}

TEST_F(SimulatedBoard, NamesTheAttributesOfEachToyOfTheStarterPack) {
    const std::pair<std::uint32_t, std::string_view> toys[] = {
        {wand_tag, "Wand"}, {spaceship_tag, "Spaceship"}, {catapult_tag, "Catapult"}};
    for (const auto& [product, name] : toys) {
        board.set_tag(product);
        const std::uint64_t uid = 0x04'A1'B2'C3'00'00'00 + product;
        // The tag must be chosen first, as the request below does not say which one it means.
        board.receive(Message{Id::choose_tag}.u32(0x4E55).u32(product).u64(uid).frame());
        frames.clear();
        board.receive(Message{Id::request}.u8(18).u8(11).frame());
        ASSERT_EQ(frames.size(), 1u);
        const Heard heard = heard_in(frames[0]);
        ASSERT_EQ(heard.id, Id::tag_attributes);
        // Byte 0 is the length of the name, which starts at byte 3: "Wand" gives 4 and fills bytes
        // 3 to 6.
        EXPECT_EQ(heard.payload.at(0), name.size());
        EXPECT_EQ(engine::text_of(heard.payload).substr(3, name.size()), name);
    }
}

TEST_F(SimulatedBoard, KeepsANameAndAKeyThatItIsGiven) {
    const Identity::Key first_key = board.identity().keys.at(0);
    EXPECT_TRUE(std::ranges::any_of(first_key, [](std::uint8_t byte) { return byte != 0; }));

    Identity::Key new_key{};
    new_key[31] = 7;
    board.receive(Message{Id::key}.u8(0).field(new_key, 32).frame());
    board.receive(Message{Id::name}.field(engine::bytes_of("Zoë's board"), 40).frame());
    EXPECT_EQ(board.identity().keys.at(0), new_key);
    EXPECT_EQ(board.identity().name, "Zoë's board");

    frames.clear();
    board.receive(Message{Id::request}.u8(1).u8(9).frame());
    ASSERT_EQ(frames.size(), 1u);
    // 11 characters but 12 bytes, since ë takes two in UTF-8.
    EXPECT_EQ(engine::text_of(heard_in(frames[0]).payload).substr(0, 12), "Zoë's board");
}

TEST_F(SimulatedBoard, PlaysTheStepsStoredUnderEitherKindOfIdAndTellsOfItsPlayers) {
    board.receive(Message{Id::subscribe}.u8(4).u8(45).frame());
    // Packs one step into 11 bytes. Each bit of leds is one LED: 0x0001 is LED 0 and 0x8000 is LED
    // 15.
    const auto step = [](std::uint16_t leds, std::uint8_t red, std::uint8_t green) {
        return Message{Id::led_show}.u8(0).u16(leds).u8(red).u8(green).u8(0).u8(255).u8(1).u8(0).u8(16).u8(8).payload;
    };
    Message narrow{Id::led_store};
    narrow.u8(1).field(step(0x0001, 255, 0), 11);
    Message wide{Id::led_store_wide};
    // 300 does not fit the single byte that the narrow message has for an id.
    wide.u16(300).field(step(0x8000, 0, 255), 11);
    board.receive(narrow.frame());
    board.receive(wide.frame());
    EXPECT_EQ(LedMatrix::to_text(board.leds()), "..../..../..../....");

    frames.clear();
    board.receive(Message{Id::led_play}.u8(2).u8(1).u8(1).u8(1).frame());
    board.receive(Message{Id::led_play_wide}.u8(3).u16(300).u16(300).u8(1).frame());
    EXPECT_EQ(LedMatrix::to_text(board.leds()), "X.../..../..../...X");
    EXPECT_EQ(board.leds()[0].r, 255);
    EXPECT_EQ(board.leds()[15].g, 255);
    ASSERT_EQ(frames.size(), 2u);
    // The player's number, then 1 while it plays and 0 once it has stopped.
    EXPECT_EQ(heard_in(frames[0]).payload, (Bytes{2, 1}));
    EXPECT_EQ(heard_in(frames[1]).payload, (Bytes{3, 1}));

    frames_in(1.5);
    EXPECT_EQ(LedMatrix::to_text(board.leds()), "..../..../..../....");
    ASSERT_EQ(frames.size(), 2u) << "each player stops after its one round";
    EXPECT_EQ(heard_in(frames[0]).payload.at(1), 0);
}

TEST_F(SimulatedBoard, TakesAFirmwareBlockOnlyWhenItIsTheHostsTurn) {
    const auto block = [](std::uint8_t state, engine::ByteView data = {}) {
        return Message{Id::firmware_block}.u8(state).u16(0).u16(1).u8(data.size()).field(data, 48).frame();
    };
    const Bytes image_size = Message{}.u32(96).payload;
    board.receive(block(8, image_size));
    // State 7 opens the upgrade. The board then waits for Firmware::pace before it asks for state
    // 8, and refuses a block that comes before it has asked.
    board.receive(block(7));
    board.receive(block(8, image_size));
    ASSERT_EQ(frames_in(Firmware::pace + 0.01), 1u) << "it asks, after a pause";
    EXPECT_EQ(heard_in(frames[0]).payload.at(0), 8);
    board.receive(block(5, image_size));
    EXPECT_EQ(board.firmware().refused(), (std::vector<std::string>{"block 0 of state 8, with no upgrade open",
                                                                    "block 0 of state 8, while it was still asking",
                                                                    "block 0 of state 5, while it awaited state 8"}));

    frames.clear();
    board.receive(block(8, image_size));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(heard_in(frames[0]), (Heard{Id::firmware_progress, {5, 0, 0, 0}}));
    // 100 bytes at 48 a block take three: 48, 48 and 4. The host may send state 5 once they are
    // out, and the unchanged count of refusals below shows that it was taken.
    EXPECT_EQ(frames_in(Firmware::pace * 3 + 0.01), 3u) << "a greeting of 100 bytes, one block at a time";
    board.receive(block(5));
    EXPECT_EQ(board.firmware().refused().size(), 3u) << "the host's turn has come";
}

TEST(BoardIdentity, FollowsFromTheName) {
    EXPECT_EQ(Identity("One").keys, Identity("One").keys);
    EXPECT_NE(Identity("One").keys, Identity("Two").keys);
    EXPECT_NE(Identity("One").mac, Identity("Two").mac);
}

TEST(BoardLines, SayWhatIsAllowed) {
    Tabletop table;
    const auto run = [&](std::vector<std::string> words) { run_board_line(table, words); };
    run({"toy", "1", "2", "3", "-90", "45"});
    // The third number is the height, so 1 2 3 becomes x 1, y 3, z 2.
    EXPECT_EQ(table.board().toy().value().position, (engine::Vec3{1, 3, 2}));
    // Each line breaks a rule of its command, such as a missing or extra word, a number that is
    // not finite, a charge above 100 or a byte not written as two bare hex digits.
    for (const auto& words : std::vector<std::vector<std::string>>{{"toy", "1"},
                                                                   {"toy", "nan", "0", "0", "0", "0"},
                                                                   {"tag", "-1"},
                                                                   {"battery", "101"},
                                                                   {"press", "start"},
                                                                   {"send", "B3", "4"},
                                                                   {"send", "0xB3"},
                                                                   {"noise", "-1"},
                                                                   {"plug", "in"}}) {
        EXPECT_THAT([&] { run(words); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::StartsWith("usage: " + words[0])));
    }
    EXPECT_THROW(run({"shake"}), std::invalid_argument);
}

}  // namespace
}  // namespace sim
