#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace zun {

/// Builds a text of indented lines.
class Texts {
public:
    std::string sb;  ///< The text so far.
    int indent = 0;  ///< Tabs before each line.

    /// Reserves room for `n` characters.
    explicit Texts(int n = 0);

    Texts& operator++();
    /// Stops at no indentation.
    Texts& operator--();

    /// Appends the indentation, and returns it.
    std::string ind();
    /// Ends the line.
    void ln() { sb += '\n'; }
    /// A whole indented line.
    void ln(std::string_view s);
    void w(std::string_view s) { sb += s; }

    /// "{0}", "{1}" and so on stand for the arguments. A placeholder without one throws, and nothing is appended.
    template <class First, class... Rest>
    void ln(std::string_view format, const First& a, const Rest&... rest) {
        ln(fmt::vformat(format, fmt::make_format_args(a, rest...)));
    }
    template <class First, class... Rest>
    void w(std::string_view format, const First& a, const Rest&... rest) {
        w(fmt::vformat(format, fmt::make_format_args(a, rest...)));
    }

    const std::string& ToString() const { return sb; }
    /// Empties the text; the indentation stays.
    void reset() { sb.clear(); }

    /// Appends a file's text. False when it cannot be read.
    bool inject(std::string_view filepath);
    bool Save(const std::string& path, bool createpath = false) const;

    /// Decodes each escape of a backslash, "u" or "U", and four hexadecimal digits.
    static std::string GetStringFromUnicode(std::string_view data);
};

}  // namespace zun
