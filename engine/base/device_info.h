#pragma once

#include <string>

/// What the platform tells about the machine that the program runs on.
namespace engine {

struct DeviceIdentity {
    /// The same at every start, and no clue to the machine's own id: it is salted with the program's name, so ask for
    /// it only after `name_folders_for`.
    std::string unique_id;
    std::string model;
    std::string name;
    std::string type;  ///< "Unknown", "Handheld", "Console" or "Desktop".
};

const DeviceIdentity& device_identity();

/// The user's locale, from LC_ALL, LC_MESSAGES or LANG. With none of them set, English in no country.
struct DeviceLocale {
    std::string language;       ///< "fr"
    std::string language_name;  ///< In English: "French", or "Unknown".
    std::string country;        ///< "CA", or empty.
};

DeviceLocale device_locale();

}  // namespace engine
