#include "morlinx/core/text/texts.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "morlinx/core/containers/checked_index.h"
#include "morlinx/core/files/files.h"
#include "morlinx/core/text/utf16.h"

namespace zun {
namespace {

constexpr std::size_t escape_length = 6;

std::optional<char16_t> escape_at_front(std::string_view text) {
    if (text.size() < escape_length || !(text.starts_with("\\u") || text.starts_with("\\U"))) return std::nullopt;
    const char* const end = text.data() + escape_length;
    unsigned unit = 0;
    if (std::from_chars(text.data() + 2, end, unit, 16).ptr != end) return std::nullopt;
    return static_cast<char16_t>(unit);
}

}  // namespace

Texts::Texts(int n) { sb.reserve(checked_size(n)); }

Texts& Texts::operator++() {
    ++indent;
    return *this;
}

Texts& Texts::operator--() {
    indent = std::max(indent - 1, 0);
    return *this;
}

std::string Texts::ind() {
    std::string tabs(std::max(indent, 0), '\t');
    w(tabs);
    return tabs;
}

void Texts::ln(std::string_view s) {
    ind();
    w(s);
    ln();
}

bool Texts::inject(std::string_view filepath) {
    const auto text = try_load_text(filepath);
    if (text) w(*text);
    return text.has_value();
}

bool Texts::Save(const std::string& path, bool createpath) const { return SaveText(path, sb, createpath); }

std::string Texts::GetStringFromUnicode(std::string_view data) {
    std::string decoded;
    while (!data.empty()) {
        // Neighbouring escapes are converted together, since two of them can make one character.
        std::u16string units;
        for (; const auto unit = escape_at_front(data); data.remove_prefix(escape_length)) units += *unit;
        decoded += to_utf8(units);

        const std::string_view plain = data.substr(0, data.find('\\', 1));
        decoded += plain;
        data.remove_prefix(plain.size());
    }
    return decoded;
}

}  // namespace zun
