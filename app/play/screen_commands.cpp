// The script lines that touch, type and look.

#include <cstdio>
#include <sstream>

#include "app/play/command.h"
#include "app/play/player.h"
#include "app/play/screen_reader.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/window.h"
#include "engine/scene/type.h"
#include "engine/ui/events/event_system.h"

namespace app {
namespace {

using engine::Input;
using engine::Vec2;

/// Seconds for which a finger waits for its target to appear and come to rest.
constexpr double patience = 3;
constexpr int drag_frames = 12;

/// An object's name, a "label" as shown or in English, or shares of the screen from its bottom left, as in 0.5,0.5.
std::optional<Vec2> find_target(const Line::Word& target) {
    if (target.quoted) {
        if (const std::optional<Vec2> point = find_label(target.text)) return point;
        for (const std::string& translation : translations_of(target.text)) {
            if (const std::optional<Vec2> point = find_label(translation)) return point;
        }
    }
    std::istringstream numbers(target.text);
    Vec2 share;
    char comma = 0;
    if (numbers >> share.x >> comma >> share.y && comma == ',') return share * engine::Screen::size();
    return find_named(target.text);
}

Vec2 press_on(Player& player, const Line::Word& target) {
    std::optional<Vec2> point;
    const auto is_at_rest = [&] {
        const std::optional<Vec2> before = std::exchange(point, find_target(target));
        return before && point && distance(*before, *point) < 1;
    };
    if (!player.wait_until(is_at_rest, patience) && !point) {
        throw std::runtime_error(fmt::format("no touch reaches \"{}\": it is missing, hidden or covered", target.text));
    }
    Input::feed_motion(0, *point);
    player.step();
    Input::feed_button(0, engine::PointerButton::left, true);
    player.step(2);
    return *point;
}

void lift(Player& player) {
    Input::feed_button(0, engine::PointerButton::left, false);
    player.step(2);
}

void tap(Player& player, const Line& line) {
    press_on(player, line.arguments[0]);
    lift(player);
}

/// In pixels, with y up.
void drag(Player& player, const Line& line) {
    const Vec2 travel{line.real(1), line.real(2)};
    const Vec2 start = press_on(player, line.arguments[0]);
    for (int frame = 1; frame <= drag_frames; ++frame) {
        Input::feed_motion(0, start + travel * static_cast<float>(frame) / drag_frames);
        player.step();
    }
    lift(player);
}

void stroke(Player& player, std::optional<engine::Key> key, const std::string& text) {
    if (key) Input::feed_key(*key, true);
    if (!text.empty()) Input::feed_text(text);
    player.step();
    if (key) Input::feed_key(*key, false);
    player.step();
}

/// As on a keyboard, a letter also presses its key.
void type(Player& player, const Line& line) {
    const std::string text = line.rest();
    for (std::size_t start = 0, end = 0; start < text.size(); start = end) {
        ++end;
        while (end < text.size() && (text[end] & 0xC0) == 0x80) ++end;
        const std::string character = text.substr(start, end - start);
        stroke(player, engine::find_key(character), character);
    }
}

void key(Player& player, const Line& line) {
    const std::optional<engine::Key> found = engine::find_key(line.text(0));
    if (!found) throw std::runtime_error(fmt::format("there is no key \"{}\"", line.text(0)));
    stroke(player, found, {});
}

void screen(Player&, const Line&) {
    for (const ReadText& read : readable_texts()) {
        fmt::print("text     \"{}\"{}\n", read.text, read.overflows ? " (overflows)" : "");
    }
    for (const engine::Ref<engine::ui::Control>& control : engine::ui::event_system().reachable_controls()) {
        fmt::print("{:<8} {}{}\n", control->type().name(), control->object().path(),
                   control->interactable ? "" : " (disabled)");
    }
    std::fflush(stdout);
}

/// With a window, sizes it anew as a person's drag of its border does, and lets a frame pass, at which the screen takes
/// the size that the window got.
void window(Player& player, const Line& line) {
    if (!engine::resize_window(line.integer(0), line.integer(1)))
        throw std::runtime_error("there is no window: run with --window");
    player.step();
}

const Commands commands{
    {"tap TARGET", tap}, {"drag TARGET DX DY", drag}, {"type TEXT...", type},
    {"key K", key},      {"screen", screen},          {"window WIDTH HEIGHT", window},
};

}  // namespace
}  // namespace app
