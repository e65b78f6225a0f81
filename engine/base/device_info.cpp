/*
 * Gathers the machine's identity from `uname` and system files, and the user's locale from
 * environment variables. The identity is read once and kept, while the locale is worked out anew
 * at each call.
 */
#include "engine/base/device_info.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <string_view>

#include "engine/base/files.h"
#include "engine/base/sha1.h"

namespace engine {
namespace {

std::string first_line_of(const std::string& path) {
    const std::string text = read_text(path).value_or("");
    // Without a line break `find` gives `npos`, and `substr` then keeps the whole text. An
    // unreadable file gives an empty line, for which the caller has a substitute.
    return text.substr(0, text.find('\n'));
}

DeviceIdentity read_identity() {
    utsname system{};
    uname(&system);
    const std::string model = first_line_of("/sys/class/dmi/id/product_name");
    const std::string machine_id = first_line_of("/etc/machine-id");
    // The hash covers the program's name, a space and the machine id, or the host name where there
    // is no id. A change to this text would change the id on existing machines.
    return {
        .unique_id = sha1_hex(bytes_of(program_name() + " " + (machine_id.empty() ? system.nodename : machine_id))),
        .model = model.empty() ? std::string(system.sysname) + " " + system.machine : model,
        .name = system.nodename,
        .type = "Desktop",
    };
}

/// Such as "fr_CA".
std::string_view locale_name() {
    // The first variable that is set and not empty decides, so LC_ALL overrides the other two.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view setting = value;
        // Cuts the encoding and modifier: "fr_CA.UTF-8" becomes "fr_CA".
        const std::string_view name = setting.substr(0, setting.find_first_of(".@"));
        return name == "C" || name == "POSIX" ? "en" : name;
    }
    return "en";
}

std::string name_of_language(std::string_view code) {
    constexpr std::pair<std::string_view, const char*> names[] = {
        {"ar", "Arabic"},     {"cs", "Czech"},   {"da", "Danish"},    {"de", "German"},  {"el", "Greek"},
        {"en", "English"},    {"es", "Spanish"}, {"fi", "Finnish"},   {"fr", "French"},  {"it", "Italian"},
        {"ja", "Japanese"},   {"ko", "Korean"},  {"nb", "Norwegian"}, {"nl", "Dutch"},   {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"sv", "Swedish"},   {"tr", "Turkish"}, {"zh", "Chinese"},
    };
    for (const auto& [known, name] : names) {
        if (known == code) return name;
    }
    return "Unknown";
}

}  // namespace

const DeviceIdentity& device_identity() {
    // The first call fixes the id, so a later change of the program's name does not reach it.
    static const DeviceIdentity identity = read_identity();
    return identity;
}

DeviceLocale device_locale() {
    const std::string name(locale_name());
    const std::size_t separator = name.find('_');
    const std::string language = name.substr(0, separator);
    // `npos + 1` wraps to 0, so without the test a plain "fr" would also become the country.
    return {language, name_of_language(language), separator == std::string::npos ? "" : name.substr(separator + 1)};
}

}  // namespace engine
