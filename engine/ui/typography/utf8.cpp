/*
 * Converts between UTF-8 and code points, and builds capitals and a test for blankness on that.
 * Malformed input becomes the replacement character and reading goes on, so the loops here move
 * forward by at least a byte each time.
 */
#include "engine/ui/typography/utf8.h"

#include <bit>
#include <clocale>
#include <cwctype>

namespace engine::ui {
namespace {

/// By the number of bytes that follow the first.
constexpr char32_t least_character[] = {0, 0x80, 0x800, 0x10000};

/// It knows all of Unicode, whatever the user's locale is.
locale_t unicode() {
    static const locale_t locale = [] {
        const locale_t found = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        // Should the system lack that locale, the plain C one stands in, and then characters
        // outside ASCII may not be classified.
        return found ? found : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return locale;
}

}  // namespace

char32_t read_character(std::string_view text, std::size_t& byte) {
    const auto first = static_cast<unsigned char>(text[byte++]);
    if (first < 0x80) return first;
    // The leading ones of the first byte count the whole sequence: 0xE2 has three, so two bytes
    // follow. A stray continuation byte gives 0 and is refused below.
    const auto following = static_cast<std::size_t>(std::countl_one(first) - 1);
    if (following < 1 || following > 3 || byte + following > text.size()) return replacement_character;

    // The bytes E2 82 AC leave 0x2, 0x02 and 0x2C, which join to 0x20AC.
    char32_t character = first & (0x3Fu >> following);
    for (const char next : text.substr(byte, following)) {
        if ((next & 0xC0) != 0x80) return replacement_character;
        character = character << 6 | (next & 0x3F);
    }
    const bool is_surrogate = character >= 0xD800 && character <= 0xDFFF;
    // This refuses overlong forms, such as C0 80 for 0, as well as surrogates. `byte` has moved
    // past the first byte alone by then, so reading resumes at the second.
    if (character < least_character[following] || character > 0x10FFFF || is_surrogate) return replacement_character;
    byte += following;
    return character;
}

void append_character(std::string& text, char32_t character) {
    int following = 3;
    while (character < least_character[following]) --following;
    // For two following bytes the shift gives 0x3FE0, and the cast keeps its low byte, 0xE0.
    const unsigned marker = following == 0 ? 0 : 0xFF80u >> following;
    text += static_cast<char>(marker | character >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

std::string to_upper(std::string_view text) {
    std::string capitals;
    for (std::size_t byte = 0; byte < text.size();)
        append_character(capitals, towupper_l(read_character(text, byte), unicode()));
    return capitals;
}

bool is_blank(std::string_view text) {
    // These are looked for by hand, as iswspace_l may not count spaces that forbid a line break.
    constexpr std::u32string_view unbroken_spaces = U"\u00A0\u2007\u202F";
    for (std::size_t byte = 0; byte < text.size();) {
        const char32_t character = read_character(text, byte);
        if (!iswspace_l(character, unicode()) && unbroken_spaces.find(character) == unbroken_spaces.npos) return false;
    }
    return true;
}

}  // namespace engine::ui
