#include "vexo/hub/backend/redaction.h"

#include <regex>

#include "engine/base/log.h"

namespace vexo {

std::string redacted(std::string text, std::span<const std::string> secrets) {
    constexpr std::size_t max_length = 400;
    constexpr const char* mask = "***";

    // Wide enough for a secret that begins in the part that is kept.
    text.resize(std::min(text.size(), 16 * max_length));
    // JSON and addresses may spell any character otherwise.
    text = engine::unescaped(text);
    for (std::string secret : secrets) {
        std::erase(secret, '\\');
        if (secret.empty()) continue;
        for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), mask);
    }
    if (text.size() > max_length) {
        const std::size_t word = text.find_last_of(" \",", max_length);
        text = text.substr(0, word == std::string::npos ? 0 : word) + "...";
    }

    static const std::regex secret_value(
        R"re(((?:token|password|pin|sig|signature|key|secret|mail)"\s*:\s*)("[^"]*"?|[^,}]*))re", std::regex::icase);
    static const std::regex address_or_key(R"([^\s"']*(@|%40)[^\s"']*|[\w+/=%.-]{32,})");
    return std::regex_replace(std::regex_replace(text, secret_value, std::string("$1") + mask), address_or_key, mask);
}

}  // namespace vexo
