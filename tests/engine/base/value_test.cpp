/*
 * Checks how values read from YAML convert, print and complain. Each case makes a Value by
 * parse_yaml, Value::scalar or a constructor, reads it as some type, and compares the result or
 * the text of the ContentError. The messages are compared word for word because a content author
 * has nothing else to find the mistake by.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "engine/base/yaml.h"

namespace engine {
namespace {

// Gives the error's text, or "no mistake" when nothing was thrown, so a missing error fails as a
// plain text mismatch. Exceptions of other types pass through and fail the test.
std::string mistake_of(const std::function<void()>& read) {
    try {
        read();
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no mistake";
}

/// A value read as what it is not is named as the author wrote it: by its key, and an item by its place in its list.
TEST(Values, AMistakeNamesWhatTheAuthorWrote) {
    const Value data =
        parse_yaml("mass: 3kg\nshots: 2.5\nsize: [2, zero, 2]\npoints:\n  - [0, 0, 0]\n  - [1, 1, no]\n");
    const Value list = parse_yaml("- [1, 2]\n- oops");
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { data["mass"].as_double(); }, "<text>:1: mass must be a number, not '3kg'"},
        {[&] { data["shots"].as_int(); }, "<text>:2: shots must be a whole number, not '2.5'"},
        {[&] { data["size"].as_vec3(); }, "<text>:3: item 2 of size must be a number, not 'zero'"},
        {[&] { data["size"].as_vec2(); }, "<text>:3: size must be 2 numbers, not '[2, zero, 2]'"},
        {[&] { data["points"].items()[1].as_vec3(); },
         "<text>:6: item 3 of item 2 of points must be a number, not 'no'"},
        {[&] { list.items()[1].as_vec2(); }, "<text>:2: item 2 must be 2 numbers, not 'oops'"},
        {[&] { data.as_double(); }, "<text>:1: expected a number, not '{mass: 3kg, shots: 2.5, size: [2, zero, 2], "},
        {[] { Value("made in code").as_double(); }, "expected a number, not 'made in code'"},
    };
    // Only the start is compared, since the message for the whole map quotes a long value.
    for (const auto& [read, message] : cases) EXPECT_THAT(mistake_of(read), testing::StartsWith(message));
    EXPECT_EQ(data["size"].items()[0].name_or("a size"), "item 1 of size");
    // A value made in code has no key or place, so it takes the name offered.
    EXPECT_EQ(Value(2).name_or("a size"), "a size");
}

TEST(Values, ScalarsReadAsWhatTheyLookLikeAndWriteBackAsTheyWere) {
    using Kind = Value::Kind;
    // The number is compared only for numeric kinds, and as 0 or 1 for booleans; for text it means
    // nothing.
    const std::tuple<const char*, Kind, double> scalars[] = {
        {"true", Kind::boolean, 1},     {"false", Kind::boolean, 0},      {"+5", Kind::integer, 5},
        {"-12", Kind::integer, -12},    {"0x1F", Kind::integer, 31},      {"1e3", Kind::number, 1000},
        {"-0.25", Kind::number, -0.25}, {".inf", Kind::number, INFINITY}, {"-.inf", Kind::number, -INFINITY},
        {"nan", Kind::text, 0},         {"12abc", Kind::text, 0},         {"0x", Kind::text, 0},
        {"True", Kind::text, 0},
    };
    for (const auto& [text, kind, number] : scalars) {
        const Value value = Value::scalar(text);
        EXPECT_EQ(value.kind(), kind) << text;
        if (value.is_number()) EXPECT_EQ(value.as_double(), number) << text;
        if (kind == Kind::boolean) EXPECT_EQ(value.as_bool(), number != 0) << text;
        EXPECT_EQ(value.as_text(), text) << "as written";
    }
    // A fraction of zero still makes a whole number, unlike the 2.5 refused above.
    EXPECT_EQ(Value::scalar("3.0").as_int(), 3);
    // 4000000000 is whole but above an int's 2147483647, hence its own message.
    EXPECT_EQ(mistake_of([] { Value::scalar("4000000000").as_int(); }), "expected a smaller number, not '4000000000'");
    EXPECT_EQ(Value(2).as_vec3(), (Vec3{2, 2, 2})) << "one number for every axis";

    EXPECT_EQ(parse_yaml("{a: 1, b: [2, 3.5, {c: x}], d: ~}").to_string(), "{a: 1, b: [2, 3.5, {c: x}], d: null}");
    EXPECT_EQ(Value(Vec3{1, 0.5f, -2}).to_string(), "[1, 0.5, -2]");
    EXPECT_EQ(Value(1.0 / 3).to_string(), "0.3333333");
}

TEST(Values, AnUnknownKeyIsAnsweredWithTheNearestOrWithAllThatThereAre) {
    // "colour" is one letter from "color", and "Colr" differs by a capital and a missing letter.
    // "sz" lacks half of "size", so it gets the list instead.
    const std::pair<const char*, std::string> keys[] = {
        {"colour", "unknown key 'colour'; did you mean 'color'?"},
        {"Colr", "unknown key 'Colr'; did you mean 'color'?"},
        {"sz", "unknown key 'sz'; there are: color, size"},
        {"weight", "unknown key 'weight'; there are: color, size"},
    };
    for (const auto& [key, message] : keys) {
        EXPECT_THAT(mistake_of([&] { parse_yaml(std::string(key) + ": 1").allow_keys({"color", "size"}); }),
                    testing::EndsWith(message));
    }
    EXPECT_EQ(suggest("size", {}), "; there are none");
    const std::vector<std::string> many(41, "name");
    EXPECT_EQ(suggest("other", std::vector<std::string_view>(many.begin(), many.end())), "") << "too many to list";
}

}  // namespace
}  // namespace engine
