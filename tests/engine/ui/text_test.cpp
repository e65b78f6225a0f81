/*
 * Checks text from its bytes to its glyphs: decoding UTF-8, reading tags, breaking lines,
 * measuring and fitting, translating, and placing glyphs in the font's atlas. Tests of labels
 * build them with show() and ask the Text component, while tests of lines and glyphs use the
 * stage's font directly. The UTF-8 tests need no world and run without the fixture.
 */
#include "engine/ui/text.h"

#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "engine/ui/box.h"
#include "engine/ui/stage.h"
#include "engine/ui/typography/font.h"
#include "engine/ui/typography/paragraph.h"
#include "engine/ui/typography/utf8.h"
#include "tests/engine/ui/ui_test.h"

namespace engine::ui {
namespace {

using TextTest = UiTest;

TEST_F(TextTest, BreaksLinesAtSpacesFeedsAndInsideOverlongWords) {
    const auto lines_of = [](const std::string& text) {
        const Paragraph paragraph(text, false, stage().font());
        std::vector<std::string> lines;
        // The width is given in advances of the letter o, which keeps the cases independent of the
        // font's measures: five letters fit and a sixth does not.
        for (const Paragraph::Line& line : paragraph.lines(5.5f * stage().font().advance('o'))) {
            lines.push_back(text.substr(line.begin, line.end - line.begin));
        }
        return lines;
    };
    // The space or line feed at which a line breaks belongs to neither line. A word of seven
    // letters is first moved to a line of its own and then cut into five and two. An empty text
    // still has one line.
    EXPECT_THAT(lines_of("oo oo ooo"), testing::ElementsAre("oo oo", "ooo"));
    EXPECT_THAT(lines_of("o\n\no"), testing::ElementsAre("o", "", "o"));
    EXPECT_THAT(lines_of("o ooooooo"), testing::ElementsAre("o", "ooooo", "oo"));
    EXPECT_THAT(lines_of(""), testing::ElementsAre(""));
}

TEST_F(TextTest, GrowsWithItsLinesOrShrinksToFit) {
    show("Label: {Box: {size: [200, 50]}, Text: {text: one two three four five, size: 40}}");
    Text& label = the<Text>("Label");
    EXPECT_NEAR(label.preferred_width(), 455.6f, 0.5f) << "on one line, at the spacing that screens are laid out for";
    // At size 40 a line is 48 high. The 455.6 of the whole text do not fit two lines of 200, so it
    // takes three.
    EXPECT_FLOAT_EQ(label.preferred_height(), 3 * 48);
    label.line_spacing = 0.5f;
    // 48 + 2 x 24 = 96.
    EXPECT_FLOAT_EQ(label.preferred_height(), 2 * 48) << "the first line, then half a line for each further one";
    label.line_spacing = 1;
    EXPECT_TRUE(label.overflows());
    label.best_fit = true;
    // The size of 40 is now only the upper limit: a smaller one makes the words fit into 200 x 50.
    EXPECT_FALSE(label.overflows());
    label.set_text(std::string(500, 'W'));
    // Shrinking has an end, so 500 wide letters overflow even with best_fit on.
    EXPECT_TRUE(label.overflows());
}

TEST_F(TextTest, TagsCanBeSwitchedOffAndBadBytesAreReplaced) {
    show("Label: {Text: {}}");
    Text& label = the<Text>("Label");
    label.set_text("<color=red>a</color> <b>b</b> <x> 1<2");
    // Known tags disappear, but an unknown one and a lone < stay as written.
    EXPECT_EQ(label.plain_text(), "a b <x> 1<2");
    label.rich_text = false;
    EXPECT_EQ(label.plain_text(), label.text());

    label.set_text("é\xC0\xAF😀\xE2\x82");
    // Each bad byte gives a replacement character of its own, also the two that begin a character
    // and break off at the end. The log has one message for all four.
    EXPECT_EQ(label.plain_text(), "é\uFFFD\uFFFD😀\uFFFD\uFFFD");
    EXPECT_EQ(support::logged("Invalid UTF-8"), 1);
}

TEST_F(TextTest, OnlyTextsFromDataFollowTheLanguage) {
    show(R"(Keyed: {Text: {text: "$k$Note"}}, Name: {Text: {text: "$k$"}})");
    // The same characters as in the data, but set from code, which makes them plain text, for
    // instance a name that a player typed.
    the<Text>("Name").set_text("$k$");
    EXPECT_EQ(the<Text>("Keyed").text(), "Note");
    // Both copies are made before the translator is set, so they show that a copy takes over
    // whether its text follows the language.
    const Ref<Object> keyed_copy = instantiate(*canvas->find("Keyed")), name_copy = instantiate(*canvas->find("Name"));

    Text::set_translator([](std::string_view) { return "Bonjour"; });
    // Without a translator, the part after the key was shown; now the translator's answer takes
    // its place.
    EXPECT_EQ(keyed_copy->get<Text>()->text(), "Bonjour");
    EXPECT_EQ(name_copy->get<Text>()->text(), "$k$");
}

TEST_F(TextTest, AFallbackFaceStandsInAndABrokenOneIsLogged) {
    // U+E123 is a private character that stands for one without a glyph. An advance or width equal
    // to its own would mean that the letter was missing too.
    EXPECT_NE(stage().font().advance(U'Ж'), stage().font().advance(U'\uE123'));
    // Not the box that stands for a missing glyph.
    EXPECT_NE(stage().font().glyph(U'明', 20, 0)->pixels.width, stage().font().glyph(U'\uE123', 20, 0)->pixels.width)
        << "a child's name in Chinese";

    const std::string path = data.path() + "/broken.ttf";
    ASSERT_TRUE(write_file(path, "not a font"));
    Font font({path});
    EXPECT_EQ(support::logged("broken.ttf"), 1);
    // A font without a usable face still returns a glyph, an empty one, so callers can read it
    // without a check.
    EXPECT_EQ(font.glyph('a', 20, 0)->pixels.width, 0);
}

TEST_F(TextTest, EachGlyphInTheAtlasHasAnEmptyFrameAndInkWithin) {
    Font& font = stage().font();
    for (const char32_t character : {U'W', U'g', U'é', U'明'}) {
        const Font::Glyph glyph = *font.glyph(character, 31, 0);
        const ByteView texels = font.atlas()->bytes();
        // The width serves for both axes below, so this relies on a square atlas with one byte per
        // texel. The uv are fractions of it, and rounding gives back whole texels.
        const auto size = static_cast<std::size_t>(font.atlas()->width());
        const auto left = static_cast<std::size_t>(std::lround(glyph.uv.x * float(size)));
        const auto bottom = static_cast<std::size_t>(std::lround(glyph.uv.y * float(size)));
        const auto width = static_cast<std::size_t>(glyph.pixels.width),
                   height = static_cast<std::size_t>(glyph.pixels.height);
        int frame = 0, ink = 0;
        for (std::size_t y = bottom; y < bottom + height; ++y) {
            for (std::size_t x = left; x < left + width; ++x) {
                // The outermost ring of texels must be empty, or smooth sampling would draw the
                // rim of one glyph into its neighbour.
                const bool edge = x == left || y == bottom || x + 1 == left + width || y + 1 == bottom + height;
                (edge ? frame : ink) += texels[y * size + x] != 0;
            }
        }
        EXPECT_EQ(frame, 0) << "texels set on the frame of U+" << std::hex << int(character);
        EXPECT_GT(ink, 10) << "U+" << std::hex << int(character);
    }

    // Glyphs too many for one row of the atlas go on to the next, each within it and clear of the others.
    std::vector<Rect> placed;
    for (char32_t character = U'A'; character <= U'Z'; ++character) {
        const Rect uv = font.glyph(character, 150, 0)->uv;
        EXPECT_TRUE(uv.x >= 0 && uv.y >= 0 && uv.max().x <= 1 && uv.max().y <= 1) << "U+" << std::hex << int(character);
        // Compared with all earlier letters, not only the last, since a new row could run into the
        // one below it.
        for (const Rect other : placed) EXPECT_FALSE(uv.overlaps(other)) << "U+" << std::hex << int(character);
        placed.push_back(uv);
    }
    EXPECT_GT(placed.back().y, placed.front().y) << "in more than one row";
}

TEST(Utf8Test, EachLengthBeginsAtItsLeastCharacterAndLongerFormsAreRefused) {
    const std::pair<std::string_view, char32_t> cases[] = {
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
        // A byte that only continues a character, the same characters and their neighbours written in more bytes
        // than they need, a surrogate, and past the last character.
        {"\x80", replacement_character},
        {"\xC1\xBF", replacement_character},
        {"\xE0\x9F\xBF", replacement_character},
        {"\xF0\x8F\xBF\xBF", replacement_character},
        {"\xED\xA0\x80", replacement_character},
        {"\xF4\x90\x80\x80", replacement_character},
    };
    for (const auto& [bytes, character] : cases) {
        // read_character moves this index past what it has read: the whole character if it is
        // valid, but a single byte if not, so that reading resumes at the next byte.
        std::size_t byte = 0;
        EXPECT_EQ(read_character(bytes, byte), character) << std::hex << int(character);
        EXPECT_EQ(byte, character == replacement_character ? 1 : bytes.size()) << std::hex << int(character);
        // Refused bytes cannot be written back, as the replacement character has bytes of its own.
        if (character == replacement_character) continue;
        std::string written;
        append_character(written, character);
        EXPECT_EQ(written, bytes) << std::hex << int(character);
    }
}

TEST(Utf8Test, CapitalsAndBlanksInAnyScript) {
    // Accented letters keep their accents, and Chinese, which has no capitals, stays as it is.
    EXPECT_EQ(to_upper("zoé Ωμέγα саша 小明"), "ZOÉ ΩΜΈΓΑ САША 小明");
    // Besides space and tab, the no-break space and the wide ideographic space count as blank.
    EXPECT_TRUE(is_blank(" \t\u00A0\u3000"));
    EXPECT_FALSE(is_blank(" 小"));
}

}  // namespace
}  // namespace engine::ui
