#include <gmock/gmock.h>

#include <functional>

#include "engine/base/yaml.h"

namespace engine {
namespace {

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
    for (const auto& [read, message] : cases) EXPECT_THAT(mistake_of(read), testing::StartsWith(message));
    EXPECT_EQ(data["size"].items()[0].name_or("a size"), "item 1 of size");
    EXPECT_EQ(Value(2).name_or("a size"), "a size");
}

}  // namespace
}  // namespace engine
