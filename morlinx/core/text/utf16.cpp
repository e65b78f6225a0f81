#include "morlinx/core/text/utf16.h"

#include <bit>
#include <cstdint>

namespace zun {
namespace {

constexpr char32_t replacement = 0xFFFD;
constexpr char32_t first_high_surrogate = 0xD800;
constexpr char32_t first_low_surrogate = 0xDC00;
constexpr char32_t first_supplementary = 0x10000;

/// The smallest code point that takes one, two, three and four bytes.
constexpr char32_t smallest_of_length[] = {0, 0x80, 0x800, first_supplementary};

bool is_surrogate(char32_t c) { return c >= first_high_surrogate && c < 0xE000; }
bool is_low_surrogate(char32_t c) { return is_surrogate(c) && c >= first_low_surrogate; }

/// Removes one code point from the front of a text that is not empty.
char32_t take_code_point(std::string_view& text) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return replacement;

    char32_t c = lead & 0x7F >> length;
    for (int i = 1; i < length; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80) return replacement;
        c = c << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return c < smallest_of_length[length - 1] || c > 0x10FFFF || is_surrogate(c) ? replacement : c;
}

void append_utf8(std::string& text, char32_t c) {
    int following = 3;
    while (c < smallest_of_length[following]) --following;
    const unsigned lead_bits = following == 0 ? 0 : 0xFF80 >> following;
    text += static_cast<char>(lead_bits | c >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (c >> 6 * following & 0x3F));
}

}  // namespace

std::u16string to_utf16(std::string_view utf8) {
    std::u16string units;
    while (!utf8.empty()) {
        const char32_t c = take_code_point(utf8);
        if (c < first_supplementary) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(first_high_surrogate + ((c - first_supplementary) >> 10));
            units += static_cast<char16_t>(first_low_surrogate + (c & 0x3FF));
        }
    }
    return units;
}

std::string to_utf8(std::u16string_view utf16) {
    std::string text;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (is_surrogate(c) && !is_low_surrogate(c) && i + 1 < utf16.size() && is_low_surrogate(utf16[i + 1])) {
            c = first_supplementary + ((c - first_high_surrogate) << 10 | (utf16[++i] - first_low_surrogate));
        }
        append_utf8(text, is_surrogate(c) ? replacement : c);
    }
    return text;
}

}  // namespace zun
