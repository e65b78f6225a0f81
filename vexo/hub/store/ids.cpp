/*
 * Judges whether a string may serve as an id, a date or a name, takes paths and numbers apart, and
 * moves unreadable files away. The checks build on is_safe_id, to which the backend and gallery
 * ones add their own limits.
 */
#include "vexo/hub/store/ids.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/base/files.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"

namespace vexo {

bool is_safe_id(std::string_view id) {
    // A name with a leading dot is hidden, and could be one of the file writer's own.
    return engine::is_safe_name(id) && !id.starts_with('.') && id.find_first_of("?#%") == std::string_view::npos;
}

bool is_backend_user_id(std::string_view id) {
    // A profile lies at the family folder plus the guid, so the id "users" would fall on the
    // folder of the children's own files.
    return is_safe_id(id) && !Profiles::user_id_is_local(id) && id != "users" && id != "registrations" &&
           id != KWS::file_name;
}

bool is_backend_family_id(std::string_view id) {
    // Family folders lie beside "avatars" at the top of the data folder, and a plain file of that
    // name would stand where the folder must go.
    return is_safe_id(id) && !Profiles::family_id_is_local(id) && id != "avatars" &&
           !engine::file_exists(Paths::family_folder(std::string(id)));
}

bool is_date(std::string_view text) {
    // Compares the form alone: the lengths must match, but a month of 99 passes.
    return std::ranges::equal(text, Dates::date_format_string, [](char c, char wanted) {
        return wanted == '-' || wanted == '_' ? c == wanted : c >= '0' && c <= '9';
    });
}

bool is_gallery_name(std::string_view name) {
    return is_safe_id(name) && std::ssize(name) >= Gallery::utc_date_length();
}

// " 42 " gives 42, while "4 2", "42x" and a number too large for an int give nothing.
std::optional<int> parse_decimal(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    // For text of blanks alone, npos + 1 wraps to 0 and leaves it empty. The test that follows
    // must come before remove_prefix, whose search would otherwise find nothing.
    text = text.substr(0, text.find_last_not_of(blanks) + 1);
    if (text.empty()) return std::nullopt;
    text.remove_prefix(text.find_first_not_of(blanks));

    int number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc{} && end == text.end() ? std::optional(number) : std::nullopt;
}

// Without a slash, npos + 1 is 0 and the whole text is the name.
std::string file_name(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

std::string file_stem(std::string_view path) {
    const std::string name = file_name(path);
    return name.substr(0, name.rfind('.'));
}

bool set_aside(const std::string& path, const std::string& folder, std::string_view what) {
    engine::log_error("cannot read {} {}: moving it to {}", what, path, folder);
    return move_aside(path, folder);
}

bool move_aside(const std::string& path, const std::string& folder) {
    // A name already taken gets "~" until it is free: "a.json", "a.json~", "a.json~~". Files set
    // aside earlier are thus kept.
    std::string target = folder + "/" + file_name(path);
    // Whatever stands there, be it no file, or a link that leads nowhere.
    const auto taken = [](const std::string& place) {
        std::error_code error;
        return std::filesystem::symlink_status(place, error).type() != std::filesystem::file_type::not_found;
    };
    while (taken(target)) target += "~";
    engine::make_folder(folder);
    return engine::move_path(path, target);
}

}  // namespace vexo
