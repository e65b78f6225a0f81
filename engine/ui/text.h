#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Paragraph;

/// UTF-8 text. Pointers pass through it unless it is made `touchable`.
///
///     Text: {text: "$C_._1080$Settings", size: 56, align: left, best_fit: true}
///
/// In data, a text that begins with "$" is a key for the translator, and follows the language. One set from code is
/// shown as it is.
class Text final : public Graphic {
public:
    using Translator = std::function<std::string(std::string_view keyed_text)>;

    float size = 40;  ///< Of the font, in canvas units.
    Place align = Place::center;
    bool wrap = true;
    /// Shrinks, down to `min_size`, until it fits its area; what is still too much ends in an ellipsis.
    bool best_fit = false;
    float min_size = 20;
    bool rich_text = true;  ///< Obeys `<color=#rrggbb>` and hides `<b>`, `<i>` and `<size>`. Off for names.
    float line_spacing = 1;
    float outline = 0;  ///< Its width, in canvas units.
    Color outline_color = Color::black;
    Axes auto_size = Axes::none;  ///< Keeps its box as large as the text.

    Text();
    ~Text() override;
    static void describe(Describe<Text>& type);

    /// Every keyed text is translated anew, so call it again when the language changes. Without a translator, a keyed
    /// text shows what follows its second "$".
    static void set_translator(Translator translator);

    /// As translated, and with its tags.
    const std::string& text() const;
    void set_text(std::string text);
    /// As data would: a text that begins with "$" follows the language.
    void set_keyed_text(std::string text);
    /// As it is read on the screen: without tags, and with invalid bytes replaced.
    std::string plain_text() const;

    /// At full size, without wrapping.
    float preferred_width() const;
    /// At full size, wrapped to the width that it has now.
    float preferred_height() const;
    /// Whether some of it is cut off, or sticks out of its area.
    bool overflows() const;
    /// From the left of a single line to the character that starts at this byte.
    float advance_to(std::size_t byte) const;

    void paint(const Brush& brush) const override;

private:
    void arrange(int axis) override;
    Paragraph& paragraph() const;

    std::string key_;
    mutable std::string text_;
    mutable int translation_ = 0;  ///< Which translator made `text_`.
    mutable std::unique_ptr<Paragraph> paragraph_;
};

}  // namespace engine::ui
