#include "vexo/hub/store/save_document.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace vexo {
namespace {

using nlohmann::json;

bool is_int32(const json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

// The game keeps its session id as a signed 64-bit number.
bool is_int64(const json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max();
    return value.is_number_integer();
}

bool is_float(const json& value) {
    return value.is_number() && std::isfinite(value.get<double>()) &&
           std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

bool is_text(const json& value) {
    return value.is_string() && value.get_ref<const std::string&>().find('\0') == std::string::npos;
}

bool is_table(const json& document, const char* name, bool (*is_value)(const json&)) {
    const json table = document.value(name, json());
    if (!table.is_object()) return false;
    const json keys = table.value("m_keys", json()), values = table.value("m_values", json());
    return keys.is_array() && values.is_array() && keys.size() == values.size() && std::ranges::all_of(keys, is_text) &&
           std::ranges::all_of(values, is_value);
}

}  // namespace

bool is_save_document(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object()) return false;
    const auto session = document.find("saved_session_id"), user = document.find("current_user_id");
    return session != document.end() && is_int64(*session) && user != document.end() && is_text(*user) &&
           is_table(document, "int_data", is_int32) && is_table(document, "float_data", is_float) &&
           is_table(document, "string_data", is_text);
}

}  // namespace vexo
