/*
 * Turns a string into glyph quads in steps: text() resolves a key, paragraph() caches the parsed
 * characters, a Setting picks the size and the lines, place_characters gives each character a pen
 * position, and add_glyphs fetches the glyphs from the font's shared atlas. Measuring goes through
 * the same Setting as painting. Advances and line widths are in ems and become canvas units when
 * multiplied by the size.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/describe.h"
#include "engine/ui/quads.h"
#include "engine/ui/stage.h"
#include "engine/ui/typography/font.h"
#include "engine/ui/typography/paragraph.h"
#include "engine/ui/typography/utf8.h"

namespace engine::ui {
namespace {

constexpr float unlimited = std::numeric_limits<float>::infinity();
constexpr char32_t ellipsis = 0x2026;
/// In ems. The baseline lies so that capitals stand in the middle of their line.
constexpr float line_height = 1.2f, baseline_depth = 0.94f;

Text::Translator translator;
// Counts the changes of translator. It starts at 1 so that a text marked with 0 is out of date at
// once.
int translation = 1;

/// A paragraph as it lies in an area.
struct Setting {
    float size;
    std::vector<Paragraph::Line> lines;
    bool shortened = false;  ///< An ellipsis follows the last line.

    // Needs at least one line, as an empty range has no maximum.
    float width() const { return std::ranges::max(lines, {}, &Paragraph::Line::width).width * size; }
    float height(const Text& text) const {
        // Line spacing stretches only the steps between lines: 3 lines of size 10 with a spacing
        // of 1.5 take (1 + 2 * 1.5) * 1.2 * 10 = 48.
        return (1 + static_cast<float>(lines.size() - 1) * text.line_spacing) * line_height * size;
    }
    bool fits(const Text& text, Vec2 room) const { return width() <= room.x + 0.5f && height(text) <= room.y + 0.5f; }
};

Setting set_at(float size, const Text& text, const Paragraph& paragraph, float width) {
    return {size, paragraph.lines(text.wrap ? width / size : unlimited)};
}

Setting set_in(Vec2 room, const Text& text, const Paragraph& paragraph) {
    Setting setting = set_at(text.size, text, paragraph, room.x);
    if (!text.best_fit) return setting;

    // A floor of 1 keeps the size, by which widths are divided, from reaching zero.
    const float least = std::max(text.min_size, 1.0f);
    const auto splits_word = [&] { return std::ranges::any_of(setting.lines, &Paragraph::Line::splits_word); };
    while (setting.size > least && (!setting.fits(text, room) || splits_word())) {
        // Rounding down makes every step smaller than the last, so the loop ends: 40 goes to 38,
        // 36, 34. The lines are broken anew each time, since a smaller size fits more ems into the
        // same width.
        setting = set_at(std::max(least, std::floor(setting.size * 0.95f)), text, paragraph, room.x);
    }
    if (setting.fits(text, room)) return setting;

    // Even the least size was too large, so lines are dropped from the end, though the first one
    // stays whatever its height.
    while (setting.lines.size() > 1 && setting.height(text) > room.y) {
        setting.lines.pop_back();
        setting.shortened = true;
    }
    setting.shortened = setting.shortened || setting.width() > room.x;
    if (setting.shortened) {
        // In ems, with space set aside for the ellipsis.
        const float width = room.x / setting.size - stage().font().advance(ellipsis);
        for (Paragraph::Line& line : setting.lines) {
            // Wrapped lines already keep to the width, so only the last must make way for the
            // ellipsis. Unwrapped ones can each be too long.
            if (!text.wrap || &line == &setting.lines.back()) line = paragraph.cut(line, width);
        }
    }
    return setting;
}

struct PlacedCharacter {
    char32_t code;
    Vec2 pen;
    Color color;
};

std::vector<PlacedCharacter> place_characters(const Text& text, const Paragraph& paragraph, const Setting& setting) {
    const Rect area = text.area();
    const Vec2 align = fraction_of(text.align);
    const float height = setting.height(text);
    // From the bottom of the aligned block up to its top, then down to the first baseline. One
    // line of size 20 in the middle of a height of 100 is 24 high, so its baseline is at 38 + 24 -
    // 18.8 = 43.2.
    float baseline = area.y + (area.height - height) * align.y + height - baseline_depth * setting.size;

    std::vector<PlacedCharacter> placed;
    for (const Paragraph::Line& line : setting.lines) {
        const bool has_ellipsis = setting.shortened && &line == &setting.lines.back();
        const float width = (line.width + (has_ellipsis ? stage().font().advance(ellipsis) : 0)) * setting.size;
        Vec2 pen{area.x + (area.width - width) * align.x, baseline};
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Paragraph::Character& character = paragraph.characters()[i];
            // The text's alpha is taken out here and multiplied in below, so that it counts once
            // for characters with and without a colour of their own.
            Color color = character.color.value_or(text.color.with_alpha(1));
            color.a *= text.color.a;
            placed.push_back({character.code, pen, color});
            pen.x += character.advance * setting.size;
        }
        if (has_ellipsis) placed.push_back({ellipsis, pen, text.color});
        baseline -= line_height * text.line_spacing * setting.size;
    }
    return placed;
}

/// Moves the baselines of upright text onto whole pixels.
void snap_to_pixels(std::vector<PlacedCharacter>& characters, const Mat4& to_screen) {
    const float scale = to_screen.at(1, 1), offset = to_screen.position().y;
    if (to_screen.at(1, 0) != 0 || scale == 0) return;
    for (PlacedCharacter& character : characters) {
        // Rounds on the screen and converts back: at a scale of 2 and an offset of 0.3, a pen at
        // 10.2 lies at 20.7, moves to 21 and becomes 10.35.
        character.pen.y = (std::round(character.pen.y * scale + offset) - offset) / scale;
    }
}

/// The outline if it has a width, and otherwise the letters. False when the atlas ran out of room.
bool add_glyphs(Quads& quads, std::span<const PlacedCharacter> characters, float size, float outline,
                Color outline_color, const Brush& brush) {
    // Glyphs are requested in half-pixel sizes, so that nearly equal sizes share them. Size 30 at
    // a canvas scale of 1.5 asks for 45 pixels.
    const float pixels =
        std::max(0.5f, std::round(2 * size * brush.canvas_scale * quads.magnification(brush.canvas_scale)) / 2);
    // Canvas units to a glyph pixel; dividing by it turns the outline's width into pixels.
    const float unit = size / pixels;
    for (const PlacedCharacter& character : characters) {
        const std::optional<Font::Glyph> glyph = stage().font().glyph(character.code, pixels, outline / unit);
        if (!glyph) return false;
        Color color = outline > 0 ? outline_color.with_alpha(outline_color.a * character.color.a) : character.color;
        color.a *= brush.alpha;
        quads.add(
            Rect::from_min_max(character.pen + glyph->pixels.min() * unit, character.pen + glyph->pixels.max() * unit),
            glyph->uv, color);
    }
    return true;
}

}  // namespace

Text::Text() { touchable = false; }

Text::~Text() = default;

void Text::set_translator(Translator replacement) {
    translator = std::move(replacement);
    // Makes every keyed text look itself up again when it is next read.
    ++translation;
}

const std::string& Text::text() const {
    if (!key_.empty() && translation_ != translation) {
        // The translator gets the whole key. Without one, what follows the second '$' is shown:
        // "$play$Play" gives "Play". With no second '$', the search result wraps round to 0 and
        // the key is shown as it is.
        text_ = translator ? translator(key_) : key_.substr(key_.find('$', 1) + 1);
        translation_ = translation;
    }
    return text_;
}

void Text::set_text(std::string text) {
    // Without this, the next change of translator would overwrite the literal text.
    key_.clear();
    text_ = std::move(text);
}

void Text::set_keyed_text(std::string text) {
    if (!text.starts_with('$')) return set_text(std::move(text));
    key_ = std::move(text);
    translation_ = 0;
}

Paragraph& Text::paragraph() const {
    // Rebuilt only when the string or the markup setting has changed. A reference from an earlier
    // call does not survive that.
    if (!paragraph_ || !paragraph_->is_of(text(), rich_text)) {
        paragraph_ = std::make_unique<Paragraph>(text(), rich_text, stage().font());
    }
    return *paragraph_;
}

std::string Text::plain_text() const {
    std::string plain;
    for (const Paragraph::Character& character : paragraph().characters()) append_character(plain, character.code);
    return plain;
}

float Text::preferred_width() const { return set_at(size, *this, paragraph(), unlimited).width(); }

// Reads the current width, so the width must be settled first, as it is in the stage's order of
// axes.
float Text::preferred_height() const { return set_at(size, *this, paragraph(), area().width).height(*this); }

bool Text::overflows() const {
    const Setting setting = set_in(area().size(), *this, paragraph());
    // Without best_fit nothing is shortened, so the size has to be compared as well.
    return setting.shortened || !setting.fits(*this, area().size());
}

// Measures as if everything stood on one line at the full size.
float Text::advance_to(std::size_t byte) const {
    float advance = 0;
    for (const Paragraph::Character& character : paragraph().characters()) {
        if (character.byte < byte) advance += character.advance;
    }
    return advance * size;
}

void Text::arrange(int axis) {
    if (includes(auto_size, axis)) own_box().set_length(axis, axis == 0 ? preferred_width() : preferred_height());
}

void Text::paint(const Brush& brush) const {
    // The size is a divisor further on.
    if (size <= 0) return;
    const Setting setting = set_in(area().size(), *this, paragraph());
    std::vector<PlacedCharacter> characters = place_characters(*this, paragraph(), setting);
    snap_to_pixels(characters, object().local_to_world());

    Font& font = stage().font();
    const auto try_to_draw = [&] {
        Quads quads(object());
        // The outline goes in first, so that the letters of the whole text lie above it.
        if (outline > 0 && !add_glyphs(quads, characters, setting.size, outline, outline_color, brush)) return false;
        if (!add_glyphs(quads, characters, setting.size, 0, {}, brush)) return false;
        quads.texture = font.atlas();
        quads.draw(brush.painter);
        return true;
    };
    if (try_to_draw()) return;
    // What was painted earlier may still wait to be drawn from the atlas, so it must go out before
    // the atlas is cleared. The second try starts with fresh quads; if it fails too, this text is
    // not drawn.
    brush.painter.flush();
    font.clear_atlas();
    try_to_draw();
}

void Text::describe(Describe<Text>& type) {
    type.extends<Graphic>();
    // A copy takes these two as they are: through `text`, a key would be lost and a name could become one.
    type.field("key", &Text::key_);
    type.field("literal", &Text::text_);
    type.property("text", &Text::text, &Text::set_keyed_text).not_copied();
    type.field("size", &Text::size);
    type.field("align", &Text::align);
    type.field("wrap", &Text::wrap);
    type.field("best_fit", &Text::best_fit);
    type.field("min_size", &Text::min_size);
    type.field("rich_text", &Text::rich_text);
    type.field("line_spacing", &Text::line_spacing);
    type.field("outline", &Text::outline);
    type.field("outline_color", &Text::outline_color);
    type.field("auto_size", &Text::auto_size);
    type.property("overflows", &Text::overflows);
    // The translator is shared by all texts and would otherwise outlive the world it was set for.
    type.on_new_world([] { set_translator({}); });
}
ENGINE_TYPE(Text);

}  // namespace engine::ui
