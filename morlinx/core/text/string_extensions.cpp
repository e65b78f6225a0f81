#include "morlinx/core/text/string_extensions.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "engine/base/random.h"
#include "morlinx/core/text/utf16.h"

namespace zun::StringExtensions {
namespace {

template <class Number>
struct Token {
    std::string_view text;
    Number value;
};

using Floats = std::numeric_limits<float>;
using Ints = std::numeric_limits<int>;
constexpr Token<float> float_tokens[] = {
    {"-inf", -Floats::infinity()}, {"inf", Floats::infinity()}, {"min", Floats::lowest()}, {"max", Floats::max()}};
constexpr Token<int> int_tokens[] = {{"min", Ints::min()}, {"max", Ints::max()}};

std::string_view without_ends(std::string_view s, std::string_view characters) {
    const std::size_t first = s.find_first_not_of(characters);
    return first == s.npos ? "" : s.substr(first, s.find_last_not_of(characters) + 1 - first);
}

/// Decimal with a point, whatever the locale; a sign and surrounding white space are allowed.
template <class Number>
std::optional<Number> parse(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || std::isinf(value)) return std::nullopt;
    return value;
}

template <class Number, std::size_t N>
bool parse_with_tokens(std::string_view text, const Token<Number> (&tokens)[N], Number& v) {
    const auto token = std::ranges::find(tokens, text, &Token<Number>::text);
    const auto parsed = token != std::end(tokens) ? token->value : parse<Number>(text);
    v = parsed && !std::isnan(*parsed) ? *parsed : 0;
    return parsed.has_value();
}

template <class Tokens>
bool may_become_number(std::string_view text, const Tokens& tokens) {
    const auto holds_text = [text](const auto& token) { return token.text.find(text) != text.npos; };
    return std::ranges::any_of(tokens, holds_text) || parse<float>(text);
}

template <class Number, std::size_t N>
std::string print_with_tokens(Number v, const Token<Number> (&tokens)[N]) {
    const auto token = std::ranges::find(tokens, v, &Token<Number>::value);
    return token != std::end(tokens) ? std::string(token->text) : fmt::format("{}", v);
}

}  // namespace

std::string URLNoCache(std::string_view url) {
    const int first = engine::rng().range(1'000'000, 8'000'000);
    const int second = engine::rng().range(1'000'000, 8'000'000);
    return fmt::format("{}{}nch={}{}", url, url.find('?') == url.npos ? '?' : '&', first, second);
}

std::string Unquote(std::string_view s) { return std::string(without_ends(s, "\"")); }

std::string CleanFrom(std::string_view s, std::string_view from) {
    std::u16string units = to_utf16(s);
    for (const char16_t unwanted : to_utf16(from)) std::erase(units, unwanted);
    return to_utf8(units);
}

std::string CleanPath(std::string_view s) { return replaced(s, "\\", "/"); }

bool AsFloat(std::string_view i, float& v) { return parse_with_tokens(i, float_tokens, v); }

float ToFloat(std::string_view i, float def) {
    float v = 0;
    return AsFloat(i, v) ? v : def;
}

bool AsInt(std::string_view i, int& v) { return parse_with_tokens(i, int_tokens, v) || i.empty(); }

int ToInt(std::string_view i, int def) {
    int v = 0;
    return AsInt(i, v) ? v : def;
}

bool LikeFloat(std::string_view i) { return may_become_number(i, float_tokens); }
bool LikeInt(std::string_view i) { return may_become_number(i, int_tokens); }

std::string AsString(float v) { return print_with_tokens(v, float_tokens); }
std::string AsString(int v) { return print_with_tokens(v, int_tokens); }

std::string AsString(engine::Vec3 v) {
    return fmt::format("( {}, {}, {} )", AsString(v.x), AsString(v.y), AsString(v.z));
}

std::string AsString(engine::Vec4 v) {
    return fmt::format("( {}, {}, {}, {} )", AsString(v.x), AsString(v.y), AsString(v.z), AsString(v.w));
}

std::string AsString(engine::Quat q) { return AsString(engine::Vec4{q.x, q.y, q.z, q.w}); }

std::string_view trimmed(std::string_view s) { return without_ends(s, " \t\n\v\f\r"); }

std::string replaced(std::string_view s, std::string_view what, std::string_view with) {
    std::string result;
    for (std::size_t at; !what.empty() && (at = s.find(what)) != s.npos; s.remove_prefix(at + what.size())) {
        result.append(s.substr(0, at)).append(with);
    }
    return result.append(s);
}

}  // namespace zun::StringExtensions
