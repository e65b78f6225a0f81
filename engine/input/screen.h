#pragma once

#include "engine/base/geometry.h"

namespace engine {

/// The size of what is drawn, with or without a window. Pixels count from the bottom left. 1280 x 720 at first.
class Screen {
public:
    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static float aspect() { return size().x / size().y; }
    /// The part that no notch or bar covers.
    static Rect safe_area();

    /// For the window and the options. The safe area becomes the whole screen.
    static void set_size(int width, int height);
    static void set_safe_area(Rect area);
};

}  // namespace engine
