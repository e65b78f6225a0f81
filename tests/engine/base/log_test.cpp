#include "engine/base/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// The line as it is written once these two are known, a pin of four digits and a token with "/" in it.
std::string logged(std::string_view line) {
    mask_in_log("4821");
    mask_in_log("tok-3f9a/b+Zx=");
    std::string heard;
    const Subscription listening = on_log_line().subscribe([&](LogLevel, std::string_view text) { heard = text; });
    log_line(LogLevel::info, line);
    return heard;
}

TEST(Log, MasksASecretInEveryFormThatJsonOrAnAddressGivesIt) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"pin 4821.", "pin ***."},
        {"pin4821 and 4821th", "pin*** and ***th"},
        {R"({"note":"\u0034\u0038\u0032\u0031"})", R"({"note":"***"})"},
        {R"({"note":"48\u00321"})", R"({"note":"***"})"},
        {"/players/%34%382%31/x", "/players/***/x"},
        {"Bearer tok-3f9a/b+Zx=", "Bearer ***"},
        {R"({"token":"tok-3f9a\/b+Zx="})", R"({"token":"***"})"},
        {"?token=tok-3f9a%2Fb%2BZx%3D&", "?token=***&"},
        {"/find?q=pin%204821", "/find?q=pin ***"},
        {R"(\u0074\u006f\u006b-3f9a\/b+Zx\u003D)", "***"},
        // What is no secret stays as it was, escapes and all.
        {"14821, 48210 and a%20b at 2024-01-02_14-82-10-00", "14821, 48210 and a%20b at 2024-01-02_14-82-10-00"},
        {R"({"name":"\u004dia"})", R"({"name":"\u004dia"})"},
    };
    for (const auto& [line, written] : cases) EXPECT_EQ(logged(line), written) << line;
    // Only what prints is spelled out.
    EXPECT_EQ(unescaped(R"(%7E%7F%20%1F\u0020\u001f\/%4x%2)"), R"(~%7F %1F \u001f/%4x%2)");
    EXPECT_EQ(unescaped(R"(cut short by the end: \u41)"), R"(cut short by the end: \u41)");
}

}  // namespace
}  // namespace engine
