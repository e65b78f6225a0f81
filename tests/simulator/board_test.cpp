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

    void link() {
        board.link([this](engine::ByteView frame, bool) { frames.emplace_back(frame.begin(), frame.end()); });
    }
    /// How many frames it sends in that time, at 50 turns a second.
    std::size_t frames_in(double seconds) {
        frames.clear();
        for (const double end = now + seconds; now < end - 1e-6;) board.advance(now += 0.02);
        return frames.size();
    }
    void light(std::uint8_t mode, std::uint8_t phase = 0) {
        board.receive(Message{Id::led_show, {8, 0, 0, 200, 0, 0, 255, mode, phase, 16, 8}}.frame());
    }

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
    EXPECT_EQ(frames_in(2), 120u);
    EXPECT_EQ(frames.at(0),
              (Bytes{0xB3, 0x06, 0x40, 0x01, 0xE8, 0x03, 0x30, 0xF8, 0xF4, 0x01, 0x28, 0x23, 0x6C, 0xEE, 0x57, 0xBA}));
    board.receive(Message{Id::subscribe_at_rate}.u8(64).u8(1).u32(10 << 16).frame());
    EXPECT_EQ(frames_in(2), 20u);

    board.unlink();
    link();
    EXPECT_EQ(frames_in(1), 0u);
}

TEST_F(SimulatedBoard, FindsCommandsAmongNoiseAndIgnoresDamagedOnes) {
    Bytes damaged = subscribe_to_poses;
    damaged[6] = 0xB3;
    board.receive(damaged);
    EXPECT_FALSE(board.is_subscribed(Id::pose));
    board.receive(Bytes{0x00, 0xB3, 0xB3});
    for (const std::uint8_t byte : subscribe_to_poses) board.receive({&byte, 1});
    EXPECT_TRUE(board.is_subscribed(Id::pose));
}

TEST_F(SimulatedBoard, ComesBackFromARebootButNotFromAShutdown) {
    for (const std::uint8_t action : {1, 0}) {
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
    constexpr int a_quarter_through[] = {0, 200, 100, 200, 50, 150, 100};
    for (std::uint8_t mode = 0; const int red : a_quarter_through) {
        light(mode++, 64);
        EXPECT_NEAR(board.leds()[0].r, red, 1) << "mode " << mode - 1;
    }
    board.set_toy(ToyPose{{-14, 1, 10}});
    light(7);
    EXPECT_EQ(LedMatrix::to_text(board.leds()), "XX../X.../..../....");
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
    EXPECT_EQ(table.board().toy().value().position, (engine::Vec3{1, 3, 2}));
    for (const auto& words : std::vector<std::vector<std::string>>{{"toy", "1"},
                                                                   {"toy", "nan", "0", "0", "0", "0"},
                                                                   {"tag", "-1"},
                                                                   {"battery", "101"},
                                                                   {"press", "start"},
                                                                   {"plug", "in"}}) {
        EXPECT_THAT([&] { run(words); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::StartsWith("usage: " + words[0])));
    }
    EXPECT_THROW(run({"shake"}), std::invalid_argument);
}

}  // namespace
}  // namespace sim
