#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace engine {

/// The text with each byte that `needs_escape` written as "%XX".
inline std::string percent_escaped(std::string_view text, bool (*needs_escape)(unsigned char)) {
    std::string escaped;
    for (const unsigned char c : text) {
        if (needs_escape(c)) {
            escaped += fmt::format("%{:02X}", c);
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

}  // namespace engine
