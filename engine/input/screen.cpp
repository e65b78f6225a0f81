/*
 * Keeps the screen's size and safe area in file-local variables behind the static accessors, and
 * gives fingerprints of both to the shared state watch through a reader registered during static
 * initialization. Set the size before the safe area, because `set_size` resets the safe area to
 * the whole screen.
 */
#include "engine/input/screen.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/base/shared_state.h"

namespace engine {
namespace {

int screen_width = 1280, screen_height = 720;
Rect screen_safe_area{0, 0, 1280, 720};

/// Of a value's bytes, which it must fill with no padding.
template <class T>
std::uint64_t fingerprint_of(const T& value) {
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(&value), sizeof value});
}

void read_screen(SharedState& state) {
    state["the screen's size"] = fingerprint_of(std::array{screen_width, screen_height});
    state["the screen's safe area"] = fingerprint_of(screen_safe_area);
}

[[maybe_unused]] const bool watched = (watch_shared_state(read_screen), true);

}  // namespace

int Screen::width() { return screen_width; }
int Screen::height() { return screen_height; }
Rect Screen::safe_area() { return screen_safe_area; }

void Screen::set_size(int width, int height) {
    // Neither side goes below 1, so `aspect()` cannot divide by zero: 0 x 0 becomes 1 x 1.
    screen_width = std::max(width, 1);
    screen_height = std::max(height, 1);
    screen_safe_area = Rect::from_min_max({}, size());
}

void Screen::set_safe_area(Rect area) { screen_safe_area = area; }

}  // namespace engine
