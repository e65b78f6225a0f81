#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Small values that last from one run to the next, in "preferences.json" of the data folder. Main thread.
///
/// A change is on the disk when its call returns; hold a `Batch` around many. A key that is missing, or holds another
/// type, reads as the fallback.
class Preferences {
public:
    static bool has(std::string_view key);
    static int get_int(std::string_view key, int fallback = 0);
    static float get_float(std::string_view key, float fallback = 0);
    static std::string get_text(std::string_view key, std::string_view fallback = "");

    static void set_int(std::string_view key, int value);
    static void set_float(std::string_view key, float value);
    static void set_text(std::string_view key, std::string_view value);
    static void remove(std::string_view key);

    /// Changes made while one exists are written once, when the last one ends.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace engine
