#include "engine/base/log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

std::atomic<LogLevel> console_level = LogLevel::info;

/// Shorter secrets are masked only as whole words.
constexpr std::size_t anywhere_length = 8;

struct Secrets {
    std::mutex mutex;
    std::vector<std::string> texts;  ///< Longest first, so that a secret inside another is not masked half.
};

Secrets& secrets() {
    // Destructors of statics log too.
    static auto& immortal = *new Secrets;
    return immortal;
}

/// A short secret counts only where it is not part of a longer run of its kind: a pin of four digits is masked in
/// "pin4821", but "14821" is another number.
bool same_kind(char a, char b) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    return (digit(a) && digit(b)) || (letter(a) && letter(b));
}

/// Gives true when it masked something.
bool mask(std::string& text, const std::string& secret) {
    constexpr std::string_view mask_text = "***";
    const bool anywhere = secret.size() >= anywhere_length;
    bool masked = false;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        const std::size_t end = at + secret.size();
        const bool word = (at == 0 || !same_kind(text[at - 1], secret.front())) &&
                          (end == text.size() || !same_kind(text[end], secret.back()));
        if (anywhere || word) {
            text.replace(at, secret.size(), mask_text);
            at += mask_text.size();
            masked = true;
        } else {
            at = end;
        }
    }
    return masked;
}

std::optional<unsigned> hex_value(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return error == std::errc{} && end == digits.data() + digits.size() ? std::optional(value) : std::nullopt;
}

/// Each secret as it stands, and then in the line with its escapes undone; the line is written so only where that
/// found one.
void mask_all(std::string& text, const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) mask(text, secret);
    if (text.find_first_of("\\%") == std::string::npos) return;
    std::string plain = unescaped(text);
    bool masked = false;
    for (const std::string& secret : secrets) masked |= mask(plain, secret);
    if (masked) text = std::move(plain);
}

}  // namespace

std::string unescaped(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto spelled = [&](std::size_t skip, std::size_t digits) {
            const auto code =
                at + skip + digits <= text.size() ? hex_value(text.substr(at + skip, digits)) : std::nullopt;
            if (!code || *code < 0x20 || *code > 0x7e) return false;
            plain += static_cast<char>(*code);
            at += skip + digits;
            return true;
        };
        if (text.substr(at, 2) == "\\/") {
            plain += '/';
            at += 2;
        } else if (!(text.substr(at, 2) == "\\u" && spelled(2, 4)) && !(text[at] == '%' && spelled(1, 2))) {
            plain += text[at++];
        }
    }
    return plain;
}

void log_line(LogLevel level, std::string_view text) {
    static constexpr std::string_view prefixes[] = {"", "warning: ", "error: ", "exception: "};
    std::string masked(text);
    {
        Secrets& known = secrets();
        const std::lock_guard lock(known.mutex);
        mask_all(masked, known.texts);
    }
    if (level >= console_level) {
        const std::string line = fmt::format("{}{}\n", prefixes[static_cast<int>(level)], masked);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    on_log_line()(level, masked);
}

Event<LogLevel, std::string_view>& on_log_line() {
    // Destructors of statics log too.
    static auto& immortal = *new Event<LogLevel, std::string_view>;
    return immortal;
}

void set_console_log_level(LogLevel level) { console_level = level; }

void mask_in_log(std::string_view secret) {
    if (secret.empty()) return;
    Secrets& known = secrets();
    const std::lock_guard lock(known.mutex);
    if (std::ranges::find(known.texts, secret) != known.texts.end()) return;
    const auto place =
        std::ranges::find_if(known.texts, [&](const std::string& t) { return t.size() < secret.size(); });
    known.texts.insert(place, std::string(secret));
}

}  // namespace engine
