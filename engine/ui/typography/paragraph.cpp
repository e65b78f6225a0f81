/*
 * Turns a text into a flat list of characters with their widths and colours, and then breaks that
 * list into lines. Tags and UTF-8 are dealt with once, in the constructor, so breaking needs no
 * font and can be repeated for other widths. Lines are index ranges into the list, and both
 * wrapping and cutting finish them through the same trimming step.
 */
#include "engine/ui/typography/paragraph.h"

#include "engine/base/log.h"
#include "engine/ui/typography/font.h"
#include "engine/ui/typography/utf8.h"

namespace engine::ui {
namespace {

/// Moves past the tag at `byte`, if there is a known one.
bool read_tag(std::string_view text, std::size_t& byte, std::vector<Color>& colors) {
    const std::size_t end = text[byte] == '<' ? text.find('>', byte) : text.npos;
    // Returning false leaves `byte` where it was, so the "<" is then read and shown as an ordinary
    // character.
    if (end == text.npos) return false;
    const std::string_view tag = text.substr(byte + 1, end - byte - 1);
    // In "color=#ff0000" the name is "color" and the value starts one past it, at the "#";
    // "size=30" is hidden by its name alone.
    const std::string_view name = tag.substr(0, tag.find('='));
    if (name == "color" && name != tag) {
        const std::optional<Color> color = Color::parse(tag.substr(name.size() + 1));
        if (!color) return false;
        colors.push_back(*color);
    } else if (name == "/color") {
        if (!colors.empty()) colors.pop_back();
    } else if (const auto bare = name.substr(name.starts_with('/')); bare != "b" && bare != "i" && bare != "size") {
        return false;
    }
    byte = end + 1;
    return true;
}

}  // namespace

Paragraph::Paragraph(std::string text, bool rich_text, const Font& font)
    : text_(std::move(text)), rich_text_(rich_text) {
    std::vector<Color> colors;
    std::string readable;
    bool valid = true;
    for (std::size_t byte = 0; byte < text_.size();) {
        if (rich_text && read_tag(text_, byte, colors)) continue;
        const std::size_t start = byte;
        char32_t code = read_character(text_, byte);
        // An invalid byte is consumed alone, while a genuine U+FFFD in the text takes three bytes
        // and is no error.
        valid = valid && !(code == replacement_character && byte == start + 1);
        if (code == '\r') continue;
        if (code < ' ' && code != '\n') code = ' ';
        append_character(readable, code);
        characters_.push_back({code, code == '\n' ? 0 : font.advance(code), start, {}});
        if (!colors.empty()) characters_.back().color = colors.back();
    }
    if (!valid) log_warning("Invalid UTF-8 in the text \"{}\"", readable);
}

Paragraph::Line Paragraph::line_of(std::size_t begin, std::size_t end) const {
    while (end > begin && characters_[end - 1].code == ' ') --end;
    // The width is summed after trimming, so spaces at the end do not shift a line that is aligned
    // by it.
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) width += characters_[i].advance;
    return {begin, end, width};
}

std::vector<Paragraph::Line> Paragraph::lines(float width) const {
    constexpr float rounding = 1e-3f;
    std::vector<Line> lines;
    std::size_t begin = 0, last_break = 0;
    float pen = 0;
    for (std::size_t i = 0; i < characters_.size();) {
        const Character& character = characters_[i];
        // A space may stick out, since it is trimmed anyway. Requiring `i > begin` puts at least
        // one character on a line, without which a width below one character would loop forever.
        const bool too_wide = character.code != ' ' && i > begin && pen + character.advance > width + rounding;
        if (character.code != '\n' && !too_wide) {
            pen += character.advance;
            ++i;
            if (character.code == ' ' || character.code == '-') last_break = i;
            continue;
        }
        const bool at_feed = character.code == '\n', at_break = !at_feed && last_break > begin;
        // With a width of 4 and advances of 1, "ab cde" overflows at "d". The break after the
        // space is 3, so the line is "ab" and reading resumes at "c".
        lines.push_back(line_of(begin, at_break ? last_break : i));
        lines.back().splits_word = !at_feed && !at_break;
        begin = i = at_feed ? i + 1 : at_break ? last_break : i;
        pen = 0;
    }
    // What remains is a line even if empty, as for an empty text or after a final line feed.
    lines.push_back(line_of(begin, characters_.size()));
    return lines;
}

Paragraph::Line Paragraph::cut(Line line, float width) const {
    while (line.end > line.begin && line.width > width) line.width -= characters_[--line.end].advance;
    return line_of(line.begin, line.end);
}

}  // namespace engine::ui
