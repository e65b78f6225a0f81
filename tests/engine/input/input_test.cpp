#include "engine/input/input.h"

#include "tests/support/world_test.h"

namespace engine {
namespace {

using Inputs = support::WorldTest;

TEST_F(Inputs, AClickWithinOneFrameIsSeenAsAPressAndThenARelease) {
    Input::feed_motion(0, {10, 20});
    Input::feed_button(0, PointerButton::left, true);
    Input::feed_button(0, PointerButton::left, false);
    step();
    EXPECT_TRUE(Input::pointer().button().pressed);
    EXPECT_EQ(Input::pointer().position, (Vec2{10, 20}));
    step();
    EXPECT_TRUE(Input::pointer().button().released);
    step();
    EXPECT_FALSE(Input::pointer().button().released);
}

TEST_F(Inputs, AFlickWithinOneFrameIsSeenAsAPressAMoveAndThenARelease) {
    Input::feed_motion(0, {10, 20});
    Input::feed_button(0, PointerButton::left, true);
    Input::feed_motion(0, {60, 20});
    Input::feed_motion(0, {110, 20});
    Input::feed_button(0, PointerButton::left, false);
    step();
    EXPECT_TRUE(Input::pointer().button().pressed);
    EXPECT_EQ(Input::pointer().position, (Vec2{10, 20}));
    step();
    EXPECT_TRUE(Input::pointer().button().held);
    EXPECT_FALSE(Input::pointer().button().released);
    EXPECT_EQ(Input::pointer().motion, (Vec2{100, 0}));
    step();
    EXPECT_TRUE(Input::pointer().button().released);
    EXPECT_EQ(Input::pointer().position, (Vec2{110, 20}));
}

TEST_F(Inputs, HotKeysRestWhileTextIsTyped) {
    Input::feed_key(find_key("H").value(), true);
    step();
    EXPECT_TRUE(Input::hot_key(Key::h));
    Input::set_typing(true);
    EXPECT_FALSE(Input::hot_key(Key::h));
}

TEST_F(Inputs, AnyInputBringsTheFullFrameRateBackForAMoment) {
    Clock::set_calm_frame_rate(30);
    step();
    EXPECT_TRUE(Clock::calm());
    Input::feed_key(Key::a, true);
    step();
    step();
    EXPECT_FALSE(Clock::calm());
    run_for(Clock::stir_hold + 0.05);
    EXPECT_TRUE(Clock::calm());
}

}  // namespace
}  // namespace engine
