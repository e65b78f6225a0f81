#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace engine::ui {

class Font;

/// A text read into characters, ready to be broken into lines. Lengths are in ems.
class Paragraph {
public:
    struct Character {
        char32_t code;
        float advance;
        std::size_t byte;            ///< Where it starts in the text.
        std::optional<Color> color;  ///< Of the innermost colour tag.
    };

    struct Line {
        std::size_t begin, end;  ///< Characters, without the spaces at its end.
        float width;
        bool splits_word = false;
    };

    /// Invalid UTF-8 is logged.
    Paragraph(std::string text, bool rich_text, const Font& font);

    bool is_of(const std::string& text, bool rich_text) const { return text == text_ && rich_text == rich_text_; }
    const std::vector<Character>& characters() const { return characters_; }

    /// At least one. A line ends at a line feed, or after the last space or hyphen that fits, or failing that anywhere.
    std::vector<Line> lines(float width) const;
    /// The start of `line` that is no wider than this.
    Line cut(Line line, float width) const;

private:
    Line line_of(std::size_t begin, std::size_t end) const;

    std::string text_;
    bool rich_text_;
    std::vector<Character> characters_;
};

}  // namespace engine::ui
