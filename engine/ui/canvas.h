#pragma once

#include <optional>

#include "engine/ui/box.h"

namespace engine::ui {

/// The root of a tree of boxes. It makes its object's `Box` cover the screen, and scales it. A canvas inside another
/// keeps its own size, and only lifts its tree out of the outer one's order and masks.
///
///     Box: {}
///     Canvas: {order: 10}
class Canvas final : public Element {
public:
    int order = 0;                    ///< Higher ones are drawn later and touched first.
    Vec2 reference_size{1440, 1080};  ///< In canvas units.
    /// 0 keeps the reference's width and 1 its height. Without one, all of the reference always shows.
    std::optional<float> match;

    static void describe(Describe<Canvas>& type);

    /// `match`, or which of 0 and 1 holds on this screen.
    float effective_match() const;
    /// Pixels to a canvas unit.
    float scale() const;
    /// The outermost canvas around this one, or itself.
    const Canvas& root() const;

private:
    friend Stage;
    void on_loaded() override { cover_screen(); }
    void on_enable() override;
    void on_disable() override;
    void cover_screen();
};

}  // namespace engine::ui
