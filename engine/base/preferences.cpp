/*
 * Holds the preferences as one JSON object in memory and rewrites the whole file after a change.
 * Reads and writes both go through `store()`, which loads the file on demand. The setters share
 * `set`, which ends in `write_if_due`; the `changed` flag and the count of open batches decide
 * there whether the disk is touched.
 */
#include "engine/base/preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using nlohmann::json;

struct Store {
    std::string path;
    json values;
    bool changed = false;
    int open_batches = 0;
};

/// Read at first use, and again when the data folder has changed.
Store& store() {
    static Store store;
    if (std::string path = data_folder() + "/preferences.json"; path != store.path) {
        const std::optional<std::string> text = read_text(path);
        // Parsing without exceptions turns broken JSON into a discarded value, which the object
        // check below catches as well.
        store.values = json::parse(text.value_or(""), nullptr, false);
        if (!store.values.is_object()) {
            if (text) log_error("{} holds no preferences: starting again from none", path);
            store.values = json::object();
        }
        store.path = std::move(path);
        store.changed = false;
    }
    return store;
}

void write_if_due() {
    Store& s = store();
    if (!s.changed || s.open_batches > 0) return;
    // A failed write leaves `changed` set, so the next change or closing batch tries again. Text
    // that is not valid UTF-8 would make `dump` throw; `replace` writes a substitute character
    // instead.
    s.changed = !write_file(s.path, s.values.dump(1, ' ', false, json::error_handler_t::replace));
}

// A missing key gives a shared null, which fails the type checks of the getters and so leads to
// their fallback.
const json& get(std::string_view key) {
    static const json missing;
    const json& values = store().values;
    const auto found = values.find(key);
    return found == values.end() ? missing : *found;
}

void set(std::string_view key, json value) {
    // JSON compares 1 and 1.0 as equal, yet `get_float` refuses an integer. Storing 1.0f over an
    // integer 1 must therefore count as a change.
    if (const json& old = get(key); old == value && old.is_number_float() == value.is_number_float()) return;
    store().values[key] = std::move(value);
    store().changed = true;
    write_if_due();
}

}  // namespace

bool Preferences::has(std::string_view key) { return store().values.contains(key); }

int Preferences::get_int(std::string_view key, int fallback) {
    const json& value = get(key);
    // Unsigned is asked first because `is_number_integer` is true for both kinds. A stored
    // 3000000000 does not fit an `int` and gives the fallback.
    const bool fits = value.is_number_unsigned()
                          ? std::in_range<int>(value.get<std::uint64_t>())
                          : value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
    return fits ? value.get<int>() : fallback;
}

float Preferences::get_float(std::string_view key, float fallback) {
    const json& value = get(key);
    // An integer written by hand, such as 2, is no float here and gives the fallback.
    const bool fits = value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
    return fits ? value.get<float>() : fallback;
}

std::string Preferences::get_text(std::string_view key, std::string_view fallback) {
    const json& value = get(key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void Preferences::set_int(std::string_view key, int value) { set(key, value); }
void Preferences::set_float(std::string_view key, float value) { set(key, value); }
void Preferences::set_text(std::string_view key, std::string_view value) { set(key, value); }

void Preferences::remove(std::string_view key) {
    if (store().values.erase(key) > 0) store().changed = true;
    write_if_due();
}

Preferences::Batch::Batch() { ++store().open_batches; }

Preferences::Batch::~Batch() {
    --store().open_batches;
    write_if_due();
}

}  // namespace engine
