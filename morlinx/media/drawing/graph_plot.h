#pragma once

#include <memory>

#include "engine/base/color.h"
#include "engine/ui/raw_image.h"

/// Plots a value on the raw image of its object: a bar for each camera's render, from left to right and round again.
///
///     Graph_Plot: {min: -1, max: 1, fg: green, bg: black}
class Graph_Plot : public engine::Component {
public:
    engine::Ref<engine::ui::RawImage> raw_image;
    std::shared_ptr<engine::Texture> texture;  ///< As large as the image was at the start.
    int x = 0;                                 ///< The column that is drawn next.
    engine::Color fg = engine::Color::white, bg = engine::Color::black;
    float value = 0;  ///< Drawing clamps it to the range.
    float min = 0, max = 0;

    static void describe(engine::Describe<Graph_Plot>& type);

    /// Of the image's tint.
    void set_alpha(float alpha);

private:
    void on_start() override;
    void draw_column();
};
