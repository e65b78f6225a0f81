#include "engine/base/log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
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

bool is_word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

/// The forms in which a text can stand in JSON or in an address: as it is, with "/" escaped, and percent-encoded.
std::vector<std::string> forms_of(std::string_view secret) {
    std::vector<std::string> forms{std::string(secret)};
    std::string escaped, encoded;
    for (const char c : secret) {
        if (c == '/') escaped += '\\';
        escaped += c;
        if (is_word_character(c) || std::string_view("-._~").find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    for (std::string* form : {&escaped, &encoded}) {
        if (std::ranges::find(forms, *form) == forms.end()) forms.push_back(std::move(*form));
    }
    return forms;
}

void mask(std::string& text, const std::string& secret) {
    constexpr std::string_view mask_text = "***";
    const bool anywhere = secret.size() >= anywhere_length;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        const std::size_t end = at + secret.size();
        const bool word =
            (at == 0 || !is_word_character(text[at - 1])) && (end == text.size() || !is_word_character(text[end]));
        if (anywhere || word) {
            text.replace(at, secret.size(), mask_text);
            at += mask_text.size();
        } else {
            at = end;
        }
    }
}

}  // namespace

void log_line(LogLevel level, std::string_view text) {
    static constexpr std::string_view prefixes[] = {"", "warning: ", "error: ", "exception: "};
    std::string masked(text);
    {
        Secrets& known = secrets();
        const std::lock_guard lock(known.mutex);
        for (const std::string& secret : known.texts) mask(masked, secret);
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
    for (std::string& form : forms_of(secret)) {
        if (std::ranges::find(known.texts, form) != known.texts.end()) continue;
        const auto place =
            std::ranges::find_if(known.texts, [&](const std::string& t) { return t.size() < form.size(); });
        known.texts.insert(place, std::move(form));
    }
}

}  // namespace engine
