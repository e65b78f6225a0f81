/*
 * Feeds raw events to Input and checks what each following frame shows of them. The feed calls
 * queue events, and step() begins a frame that takes them in order, stopping before one that would
 * hide what came earlier, such as a release right after its press. So one burst of events can take
 * several steps to be seen. The last test checks that the screen's size and safe area are watched
 * as separate parts of the shared state.
 */
#include "engine/input/input.h"

#include <functional>

#include "engine/base/shared_state.h"
#include "engine/input/screen.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

using Inputs = support::WorldTest;

TEST_F(Inputs, AClickWithinOneFrameIsSeenAsAPressAndThenARelease) {
    Input::feed_motion(0, {10, 20});
    Input::feed_button(0, PointerButton::left, true);
    Input::feed_button(0, PointerButton::left, false);
    // The first step takes the move and the press but leaves the release queued; taken together,
    // the button would already be up when the game first looked.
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
    // The press is shown where it happened, at {10, 20}, so the moves after it wait for the next
    // frame.
    step();
    EXPECT_TRUE(Input::pointer().button().pressed);
    EXPECT_EQ(Input::pointer().position, (Vec2{10, 20}));
    step();
    EXPECT_TRUE(Input::pointer().button().held);
    EXPECT_FALSE(Input::pointer().button().released);
    // Both moves fall into one frame and add up: 50 + 50 = 100.
    EXPECT_EQ(Input::pointer().motion, (Vec2{100, 0}));
    step();
    EXPECT_TRUE(Input::pointer().button().released);
    EXPECT_EQ(Input::pointer().position, (Vec2{110, 20}));
    EXPECT_EQ(Input::pointer().motion, Vec2{}) << "the move was seen in its own frame";
}

TEST_F(Inputs, HotKeysRestWhileTextIsTyped) {
    Input::feed_key(find_key("H").value(), true);
    step();
    EXPECT_TRUE(Input::hot_key(Key::h));
    Input::set_typing(true);
    // No step lies between: typing silences the hot key at once, though its press still belongs to
    // this frame.
    EXPECT_FALSE(Input::hot_key(Key::h));
}

TEST_F(Inputs, AnyInputBringsTheFullFrameRateBackForAMoment) {
    Clock::set_calm_frame_rate(30);
    step();
    EXPECT_TRUE(Clock::calm());
    Input::feed_key(Key::a, true);
    step();
    // Still at the full rate a frame after the key was seen, since a stir lasts for stir_hold and
    // not for one frame.
    step();
    EXPECT_FALSE(Clock::calm());
    run_for(Clock::stir_hold + 0.05);
    EXPECT_TRUE(Clock::calm());
}

TEST_F(Inputs, KeysTextAndTheWheelLastAFrameAndWhatFollowsARelease) {
    // The release waits for the next frame, and what came after it waits with it.
    Input::feed_text("a");
    Input::feed_wheel({0, 1});
    Input::feed_wheel({0, 1});
    Input::feed_key(Key::a, true);
    Input::feed_key(Key::a, false);
    Input::feed_text("b");
    step();
    // A first press counts as repeated too, so code that follows repeats need not ask for pressed
    // as well.
    EXPECT_TRUE(Input::pressed(Key::a) && Input::held(Key::a) && Input::repeated(Key::a) && Input::any_fed());
    EXPECT_EQ(Input::text(), "a");
    // Two turns in one frame add up.
    EXPECT_EQ(Input::wheel(), (Vec2{0, 2}));
    step();
    EXPECT_TRUE(Input::released(Key::a) && !Input::held(Key::a) && !Input::pressed(Key::a));
    EXPECT_EQ(Input::text(), "b");
    EXPECT_EQ(Input::wheel(), (Vec2{}));
    step();
    EXPECT_FALSE(Input::released(Key::a) || Input::any_fed());
    EXPECT_EQ(Input::text(), "");

    // The system's key repeat: a press while held is a repeat alone.
    Input::feed_key(Key::b, true);
    step();
    Input::feed_key(Key::b, true);
    step();
    EXPECT_TRUE(Input::held(Key::b) && Input::repeated(Key::b) && !Input::pressed(Key::b));
    step();
    EXPECT_TRUE(Input::held(Key::b) && !Input::repeated(Key::b));

    EXPECT_EQ(find_key("A"), Key::a);
    EXPECT_EQ(find_key("7"), Key::digit7);
    // Names match whatever their case.
    EXPECT_EQ(find_key("Page_Up"), Key::page_up);
    EXPECT_EQ(find_key("delete"), Key::delete_);
    EXPECT_EQ(find_key("77"), std::nullopt);
}

TEST_F(Inputs, AnotherFingerCountsWhileItIsDownAndOnlyWithMultiTouch) {
    Input::feed_motion(1, {5, 5});
    Input::feed_button(1, PointerButton::left, true);
    Input::feed_motion(1, {15, 5});
    step();
    // The mouse keeps place 0 even when only a finger was fed, so the finger is at 1.
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_TRUE(Input::pointers()[1].button().pressed);
    EXPECT_EQ(Input::pointers()[1].position, (Vec2{5, 5}));
    step();
    EXPECT_EQ(Input::pointers()[1].motion, (Vec2{10, 0}));
    Input::feed_button(1, PointerButton::left, false);
    step();
    // A lifted finger stays listed for the frame that shows its release and is gone in the next.
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_TRUE(Input::pointers()[1].button().released);
    step();
    EXPECT_EQ(Input::pointers().size(), 1u);

    // The mouse moves without a button; a finger that is up does not.
    Input::feed_motion(0, {0, 0});
    step();
    Input::feed_motion(0, {3, 4});
    Input::feed_motion(2, {9, 9});
    Input::feed_motion(2, {19, 9});
    step();
    EXPECT_EQ(Input::pointer().motion, (Vec2{3, 4}));
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_EQ(Input::pointers()[1].motion, (Vec2{}));
    step();

    Input::set_multi_touch(false);
    // With multi-touch off, this press and move are dropped when fed. Queued, the move would have
    // to wait for a later frame, and the mouse's move behind it.
    Input::feed_button(3, PointerButton::left, true);
    Input::feed_motion(3, {9, 9});
    Input::feed_motion(0, {1, 2});
    step();
    EXPECT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointer().position, (Vec2{1, 2})) << "a finger that does not count holds nothing back";
    EXPECT_FALSE(Input::multi_touch());
}

/// So that a test that leaves the screen otherwise fails by the part's name.
TEST(ScreenState, TheSizeAndTheSafeAreaAreWatchedApart) {
    const Vec2 size = Screen::size();
    const Rect safe_area = Screen::safe_area();
    // Until a window gives its own, the size that the app's window opens at by default, and all of it safe.
    EXPECT_EQ(size, (Vec2{1280, 720}));
    EXPECT_EQ(safe_area, Rect::from_min_max({}, size));
    const std::pair<const char*, std::function<void(bool changed)>> parts[] = {
        {"the screen's size",
         [&](bool changed) {
             // Dividing by 1 puts the width back. The safe area is set again afterwards because
             // set_size resets it to the whole screen, which would show as a change in the other
             // part.
             Screen::set_size(static_cast<int>(size.x) / (changed ? 2 : 1), static_cast<int>(size.y));
             Screen::set_safe_area(safe_area);
         }},
        {"the screen's safe area",
         [&](bool changed) { Screen::set_safe_area(changed ? Rect{0, 0, 10, 10} : safe_area); }},
    };
    for (const auto& [name, set] : parts) {
        const SharedState before = read_shared_state();
        ASSERT_TRUE(before.contains(name)) << name;
        set(true);
        const SharedState changed = read_shared_state();
        set(false);
        for (const auto& [part, fingerprint] : before) {
            // Holds for every part: the one that was set must change and no other may.
            EXPECT_EQ(changed.at(part) != fingerprint, part == std::string(name)) << name << " and " << part;
        }
        EXPECT_EQ(read_shared_state(), before) << name << " put back";
    }

    // A window shrunk to nothing is a pixel, which the screen's parts can still be divided by.
    Screen::set_size(0, -3);
    EXPECT_EQ(Screen::size(), (Vec2{1, 1}));
    EXPECT_EQ(Screen::safe_area(), Rect::from_min_max({}, {1, 1}));
    // The size goes first, since setting it replaces the safe area.
    Screen::set_size(static_cast<int>(size.x), static_cast<int>(size.y));
    Screen::set_safe_area(safe_area);
}

}  // namespace
}  // namespace engine
