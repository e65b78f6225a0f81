#pragma once

#include "engine/base/color.h"
#include "engine/ui/element.h"

namespace engine {
class Painter;
}

namespace engine::ui {

/// What a graphic is painted with.
struct Brush {
    Painter& painter;
    float alpha;         ///< Of the groups and controls above it.
    float canvas_scale;  ///< Pixels to a canvas unit.
};

/// Something drawn in its area. Parents are drawn before their children, and siblings in order.
class Graphic : public Element {
public:
    Color color = Color::white;
    bool touchable = true;  ///< Whether its area stops pointers, however transparent it is.

    static void describe(Describe<Graphic>& type);

    void set_alpha(float alpha) { color.a = alpha; }
    virtual void paint(const Brush& brush) const = 0;
};

}  // namespace engine::ui
