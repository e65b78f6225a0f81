#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The hub's records as JSON. Unknown keys are ignored, and a missing or null one leaves its field's default.
/// The keys of every record are listed in json.cpp.
namespace vexo {

/// One object without white space, its keys in the order of the fields.
template <class Record>
std::string to_json(const Record& record);

/// What to do about a value of the wrong type.
enum class WrongType { refuse, ignore };

/// Nothing unless the text is a JSON object.
template <class Record>
std::optional<Record> from_json(std::string_view text, WrongType wrong_type = WrongType::refuse);

/// How much of a list reached us. What is missing from one may be deleted only when it is `complete`.
enum class Listing {
    failed,   ///< No JSON object came, or it held something else in the list's place.
    absent,   ///< An object came without the list.
    partial,  ///< Some records were skipped.
    complete,
};

/// Replaces `records` by the list under `key`. A record of the wrong form, or with an id that cannot name a file, is
/// logged and skipped.
template <class Record>
Listing list_from_json(std::string_view text, const char* key, std::vector<Record>& records);

}  // namespace vexo
