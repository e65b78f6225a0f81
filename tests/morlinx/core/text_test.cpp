/*
 * Checks number parsing, text cleaning, UTF conversion, the indenting text builder and the CSV
 * grid, mostly as tables of input and expected output. Many rows hold malformed or borderline
 * input and pin the exact result, so a change in tolerance shows up here.
 */
#include <gmock/gmock.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "morlinx/core/text/string_extensions.h"
#include "morlinx/core/text/texts.h"
#include "morlinx/core/text/texts_grid.h"
#include "morlinx/core/text/utf16.h"

namespace zun {
namespace {

using namespace StringExtensions;

TEST(StringExtensions, ParsesNumbersAndTheirLimits) {
    // A fallback that is no row's real result, so a 7 in the table means that parsing failed.
    constexpr int fails = 7;
    const struct {
        const char* text;
        float as_float;
        int as_int;
        bool like_float, like_int;
    } cases[] = {
        {"12", 12, 12, true, true},
        {" +3 ", 3, 3, true, true},
        {"1.5", 1.5f, fails, true, true},
        {"", fails, 0, true, true},
        {"max", FLT_MAX, INT_MAX, true, true},
        {"min", -FLT_MAX, INT_MIN, true, true},
        {"-inf", -INFINITY, fails, true, false},
        {"Inf", fails, fails, false, false},
        {"NaN", 0, fails, true, true},
        {"-", fails, fails, true, false},
        {"ax", fails, fails, true, true},
        {"12b", fails, fails, false, false},
        {"3000000000", 3e9f, fails, true, true},
    };
    // The Like checks are looser than the parsers: "ax" passes both, yet neither parser accepts
    // it. The words are case sensitive, so "-inf" is read and "Inf" is not. 3000000000 is past
    // INT_MAX and fits the float alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToFloat(c.text, fails), c.as_float);
        EXPECT_EQ(ToInt(c.text, fails), c.as_int);
        EXPECT_EQ(LikeFloat(c.text), c.like_float);
        EXPECT_EQ(LikeInt(c.text), c.like_int);
    }
    EXPECT_EQ(AsString(engine::Vec4{0.1f, FLT_MAX, -INFINITY, 2}), "( 0.1, max, -inf, 2 )");
    EXPECT_EQ(AsString(INT_MIN), "min");
}

TEST(StringExtensions, CleansTexts) {
    EXPECT_EQ(Unquote(R"(""a"b")"), "a\"b");
    EXPECT_EQ(Unquote(R"("")"), "");
    // Works on whole characters: à and é share their first UTF-8 byte, so removing é byte by byte
    // would damage the à.
    EXPECT_EQ(CleanFrom("à-b_é", "-_é"), "àb");
    EXPECT_THAT(URLNoCache("a/b"), testing::MatchesRegex(R"(a/b\?nch=[0-9]{14})"));
    EXPECT_THAT(URLNoCache("a/b?x=1"), testing::StartsWith("a/b?x=1&nch="));
}

TEST(Utf16, ConvertsEveryLengthAndReplacesWhatIsMalformed) {
    EXPECT_EQ(to_utf16("aé€\U0001F600"), u"aé€\U0001F600");
    EXPECT_EQ(to_utf8(u"aé€\U0001F600"), "aé€\U0001F600");
    // The last and first code points of each length.
    EXPECT_EQ(to_utf8(u"\x7F\u0080\u07FF\u0800\uFFFF\U00010000"), "\x7F\u0080\u07FF\u0800\uFFFF\U00010000");
    // Five bad bytes give three marks: a stray continuation byte, an overlong pair and a sequence
    // cut short. The "!" after them survives.
    EXPECT_EQ(to_utf16("\x80\xC0\xAF\xE2\x82!"), u"\uFFFD\uFFFD\uFFFD!");
    EXPECT_EQ(to_utf16("\xF4\x8F\xBF\xBF \xF4\x90\x80\x80"), u"\U0010FFFF \uFFFD")
        << "the last code point, and past it";
    EXPECT_EQ(to_utf8(u"\xD83D!"), "\uFFFD!");
}

TEST(Texts, IndentsLinesOnly) {
    Texts texts;
    (++ ++texts).ln("{0}-{1}-{0}", 1, "b");
    // The indent is still 2 here, but w adds no tabs. Three decrements then take it below zero,
    // which also means no tabs.
    texts.w("y");
    (-- -- --texts).ln("{z}");
    EXPECT_ANY_THROW(texts.ln("{1}", 1));
    EXPECT_FALSE(texts.inject("/no/such/file"));
    EXPECT_EQ(texts.ToString(), "\t\t1-b-1\ny{z}\n");
}

TEST(Texts, DecodesEscapes) {
    EXPECT_EQ(Texts::GetStringFromUnicode(R"(\u00e9\U0041 \ud83d\uDE00 \\u0042 \u12 \u-123\)"),
              "éA \U0001F600 \\B \\u12 \\u-123\\");
}

TEST(TextsGrid, SplitsALine) {
    // A trailing comma adds no field, but a trailing carriage return does. Doubled quotes inside a
    // field are kept here, whereas the grid below turns them into one.
    const std::pair<const char*, std::vector<std::string>> lines[] = {
        {"a,,b c", {"a", "", "b c"}},      {",a,", {"", "a"}},         {R"("x,y",z)", {"x,y", "z"}},
        {R"("a""b"c)", {R"(a""b)", "c"}},  {"a\r", {"a", ""}},         {R"("",b)", {R"("")", "b"}},
        {R"("open,b)", {R"("open)", "b"}}, {R"("a"")", {"a", R"(")"}}, {"", {}},
    };
    for (const auto& [line, fields] : lines) EXPECT_EQ(TextsGrid::SplitCsvLine(line), fields) << line;
}

TEST(TextsGrid, KeepsItsTableWhenALoadFails) {
    TextsGrid grid;
    EXPECT_EQ(grid.Item(5, 5), "");
    const engine::WebResponse response{.body = "a,\"b\"\"\"\nc"};
    grid.loaded(&response);
    // A null response stands for a failed load and leaves the table and its ready state alone.
    grid.loaded(nullptr);
    EXPECT_TRUE(grid.isReady() && grid.cols == 2 && grid.rows == 2);
    EXPECT_EQ(grid.Item(0, 1), "b\"");
    EXPECT_EQ(grid.Item(1, 0), "c");
    EXPECT_EQ(grid.Item(2, 2), std::nullopt);
    EXPECT_THROW(grid.Item(3, 0), std::out_of_range);
}

}  // namespace
}  // namespace zun
