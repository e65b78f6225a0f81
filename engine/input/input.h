#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace engine {

// clang-format off
enum class Key {
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    left, right, up, down, home, end, page_up, page_down,
    space, enter, escape, tab, backspace, delete_, shift, control, alt, plus, minus, backquote,
    count
};
// clang-format on

/// "h", "7", "f1", "page_up", "delete"; in either case.
std::optional<Key> find_key(std::string_view name);

/// A finger counts as the left button.
enum class PointerButton { left, right, middle, count };

/// The mouse, or one finger. Positions are pixels from the bottom left of the screen.
struct Pointer {
    struct Button {
        bool held = false;
        bool pressed = false, released = false;  ///< In this frame; never both.
    };

    int id = 0;  ///< 0 is the mouse, and whichever finger came down first.
    Vec2 position;
    Vec2 motion;  ///< Since the last frame.
    Button buttons[static_cast<int>(PointerButton::count)];

    const Button& button(PointerButton which = PointerButton::left) const { return buttons[static_cast<int>(which)]; }
};

/// The keyboard and pointers as they stand in this frame. Main thread.
class Input {
public:
    static bool held(Key key);
    /// It went down, or came up, in this frame.
    static bool pressed(Key key);
    static bool released(Key key);
    /// Pressed, or repeated because it is held: for editing text.
    static bool repeated(Key key);
    /// Pressed, and not while text is being typed.
    static bool hot_key(Key key) { return pressed(key) && !typing(); }
    /// UTF-8 typed in this frame.
    static const std::string& text();

    /// Set by the UI while a text field has the focus.
    static bool typing();
    static void set_typing(bool typing);

    /// Pointer 0, which always exists.
    static const Pointer& pointer();
    /// Pointer 0 and the other fingers that are down or were lifted in this frame.
    static std::span<const Pointer> pointers();
    /// Notches of the wheel in this frame; y is positive away from the user.
    static Vec2 wheel();
    /// Whether anything was fed for this frame, or waits to be: a key, text, a touch or its move, the wheel.
    static bool any_fed();

    /// When off, only the first finger counts.
    static bool multi_touch();
    static void set_multi_touch(bool enabled);

    // For the window and the script driver. What is fed is seen from the next `read_input` stage on, in order; a
    // second change of one key or button waits for the frame after, so that no press is lost.

    static void feed_key(Key key, bool down);
    static void feed_text(std::string text);
    static void feed_motion(int pointer_id, Vec2 position);
    static void feed_button(int pointer_id, PointerButton button, bool down);
    static void feed_wheel(Vec2 notches);
};

}  // namespace engine
