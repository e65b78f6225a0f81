/*
 * Reads whole numbers from typed text and dropdown labels; anything left over after the digits
 * fails the parse.
 */
#include "ar_texturing/developer/boards.h"

#include <charconv>

namespace ar::boards {

std::optional<int> parse_integer(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc{} && end == text.end() ? std::optional(number) : std::nullopt;
}

std::optional<int> size_in_option(const engine::ui::Dropdown& dropdown, int index) {
    const std::string_view text = dropdown.options.at(index).text;
    // Without a colon, npos + 1 wraps to 0 and the whole text is parsed.
    return parse_integer(text.substr(text.find(':') + 1));
}

}  // namespace ar::boards
