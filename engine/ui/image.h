#pragma once

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class Quads;

/// Draws a sprite times its colour; without a sprite, just the colour.
///
///     Image: {sprite: art/ui/panel.svg}
///     Image: {sprite: art/ui/star.svg, keep_aspect: true, touchable: false}
///     Image: {sprite: art/ui/ring.svg, mode: filled, fill: clockwise, fill_amount: 0.3}
class Image final : public Graphic {
public:
    enum class Mode {
        simple,
        sliced,  ///< The sprite's border, if it has one, is not stretched.
        tiled,
        filled,  ///< Only `fill_amount` of it shows.
    };
    /// The circular ones begin at the top.
    enum class Fill { rightwards, leftwards, upwards, downwards, clockwise, anticlockwise };

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> override_sprite;  ///< Shown instead, when there is one.
    Mode mode = Mode::sliced;
    Fill fill = Fill::rightwards;
    float fill_amount = 1;     ///< 0..1.
    bool keep_aspect = false;  ///< Fits the sprite into the middle of the area.
    float sprite_scale = 1;    ///< Canvas units to a pixel of a border or tile.

    static void describe(Describe<Image>& type);

    void paint(const Brush& brush) const override;
    /// What it draws, for use as a mask.
    Quads shape(const Brush& brush, Color tint) const;
};

}  // namespace engine::ui
