#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Ids and names, and the checks that they pass before they become part of a path.
namespace vexo {

/// It can stand as it is in a file's path and in an address's.
bool is_safe_id(std::string_view id);
/// Safe, and not to be mistaken for an id made on the device or for one of the hub's own files.
bool is_backend_user_id(std::string_view id);
bool is_backend_family_id(std::string_view id);

/// Of the form "2024-03-05_14-07-09-42".
bool is_date(std::string_view text);
/// Safe, and long enough to hold a date.
bool is_gallery_name(std::string_view name);

/// A whole 32-bit number, with nothing but blanks around it.
std::optional<int> parse_decimal(std::string_view text);
/// The last name of a path.
std::string file_name(std::string_view path);
/// The same, up to its last dot.
std::string file_stem(std::string_view path);

/// Moves a file that cannot be read into `folder`: out of the way of what would send or delete it, and still there for
/// someone to rescue. `what` names it in the log. False when it is still in the way.
bool set_aside(const std::string& path, const std::string& folder, std::string_view what);
/// The same without a word, for a caller that says why.
bool move_aside(const std::string& path, const std::string& folder);

/// Of the first record with that id, or -1.
template <class Record>
int index_of(const std::vector<Record>& records, const std::string& id, std::string Record::* field) {
    const auto found = std::ranges::find(records, id, field);
    return found == records.end() ? -1 : static_cast<int>(found - records.begin());
}

}  // namespace vexo
