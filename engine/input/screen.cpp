#include "engine/input/screen.h"

#include <algorithm>

namespace engine {
namespace {

int screen_width = 1280, screen_height = 720;
Rect screen_safe_area{0, 0, 1280, 720};

}  // namespace

int Screen::width() { return screen_width; }
int Screen::height() { return screen_height; }
Rect Screen::safe_area() { return screen_safe_area; }

void Screen::set_size(int width, int height) {
    screen_width = std::max(width, 1);
    screen_height = std::max(height, 1);
    screen_safe_area = Rect::from_min_max({}, size());
}

void Screen::set_safe_area(Rect area) { screen_safe_area = area; }

}  // namespace engine
