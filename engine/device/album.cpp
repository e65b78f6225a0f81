/*
 * Stores videos in a folder per album and works out where the pictures folder is. The chosen
 * folder belongs to the current world, and while it is empty `pictures_folder` falls back to the
 * data folder. `users_pictures_folder` only looks the desktop's setting up; a caller has to pass
 * it to `use_pictures_folder` for it to count.
 */
#include "engine/device/album.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/files.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct Albums final : System {
    std::string folder;
};

std::string environment_or(const char* variable, std::string fallback) {
    // A variable that is set but empty counts as unset.
    const char* value = std::getenv(variable);
    return value && *value ? value : std::move(fallback);
}

std::string free_path(const std::string& folder, const std::string& name) {
    constexpr std::string_view slot = "{0}";
    const std::size_t at = name.find(slot);
    if (at == name.npos) return folder + '/' + name;
    // With "ride{0}.mp4" and ride0.mp4 already there, this gives ride1.mp4.
    for (int number = 0;; ++number) {
        std::string path = fmt::format("{}/{}{}{}", folder, name.substr(0, at), number, name.substr(at + slot.size()));
        if (!file_exists(path)) return path;
    }
}

}  // namespace

void use_pictures_folder(std::string folder) { world().system<Albums>().folder = std::move(folder); }

std::string pictures_folder() {
    const std::string& chosen = world().system<Albums>().folder;
    return chosen.empty() ? data_folder() + "/Pictures" : chosen;
}

std::string users_pictures_folder() {
    // The line reads XDG_PICTURES_DIR="$HOME/Bilder", or has an absolute path.
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"", home_variable = "$HOME";
    const std::string home = environment_or("HOME", data_folder());
    const std::string settings = environment_or("XDG_CONFIG_HOME", home + "/.config") + "/user-dirs.dirs";
    std::istringstream lines(read_text(settings).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(key)) continue;
        // The key has 18 characters and the closing quote of the example is at 30, which leaves
        // the 12 of $HOME/Bilder.
        std::string folder = line.substr(key.size(), line.rfind('"') - key.size());
        if (folder.starts_with(home_variable)) folder.replace(0, home_variable.size(), home);
        if (folder.starts_with('/')) return folder;
    }
    return home + "/Pictures";
}

AlbumPermission save_video_to_album(const std::string& path, const std::string& album, const std::string& name) {
    // An unreadable file, a refused name and a failed write all come back as `Denied`.
    const std::optional<Bytes> bytes = read_bytes(path);
    const bool saved = bytes && is_safe_name(album) && is_safe_name(name) &&
                       write_file(free_path(pictures_folder() + '/' + album, name), *bytes);
    return saved ? AlbumPermission::Granted : AlbumPermission::Denied;
}

}  // namespace engine
