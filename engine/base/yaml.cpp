/*
 * Turns YAML text into a tree of `Value`s, each carrying a `Source` with its file, its line and
 * the key or list place it stood under, so that errors can point there. `parse_yaml` hands the
 * root node to `convert`, which recurses through lists itself and through maps by way of
 * `convert_map`. Interned names and parsed content files stay in function-local statics, each
 * behind its own mutex.
 */
#include "engine/base/yaml.h"

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "engine/base/files.h"

namespace engine {
namespace {

/// File names and the names of what is written in them.
const std::string* intern(std::string_view text) {
    static std::mutex mutex;
    // A set's elements stay where they are as it grows, so the pointers handed out remain valid
    // and equal texts share one.
    static std::set<std::string, std::less<>> texts;
    const std::lock_guard lock(mutex);
    const auto found = texts.find(text);
    return &*(found != texts.end() ? found : texts.emplace(text).first);
}

Value convert(const YAML::Node& node, Source source, int depth);

Value convert_map(const YAML::Node& node, const std::string* file, int depth) {
    std::vector<Value::Entry> entries;
    for (const auto& pair : node) {
        // A value's own mark lies on a later line when it is a block or empty; its key is where one would look.
        if (!pair.first.IsScalar())
            throw ContentError({file, pair.first.Mark().line + 1}, "a key must be a plain text");
        const std::string& key = pair.first.Scalar();
        const Source source{file, pair.first.Mark().line + 1, intern(key)};
        if (std::ranges::find(entries, key, &Value::Entry::key) != entries.end()) {
            throw ContentError(source, fmt::format("'{}' is given twice", key));
        }
        entries.push_back({key, convert(pair.second, source, depth + 1)});
    }
    return Value::map(std::move(entries));
}

Value convert(const YAML::Node& node, Source source, int depth) {
    // yaml-cpp resolves an alias to the anchored node itself, so a cycle would recurse without
    // end. The root has depth 0, and depth 201 is refused.
    if (depth > 200) throw ContentError(source, "an alias leads back into its own anchor");

    // A null node takes none of the branches below and stays a default `Value`.
    Value value;
    if (node.IsScalar()) {
        // yaml-cpp tags a quoted scalar "!", so "12" in quotes stays text while a plain 12 goes
        // through `Value::scalar`.
        const bool quoted = node.Tag() == "!";
        value = quoted ? Value(node.Scalar()) : Value::scalar(node.Scalar());
    } else if (node.IsSequence()) {
        std::vector<Value> items;
        // The items of a list within a list are named for their list's place, such as "item 1 of item 3 of points".
        const std::string* list_name = source.item == 0 ? source.name : intern(source.written_name());
        for (const auto& item : node) {
            const int place = static_cast<int>(items.size()) + 1;
            items.push_back(convert(item, {source.file, item.Mark().line + 1, list_name, place}, depth + 1));
        }
        value = Value::list(std::move(items));
    } else if (node.IsMap()) {
        value = convert_map(node, source.file, depth);
    }
    return value.with_source(source);
}

}  // namespace

Value parse_yaml(std::string_view text, std::string_view file) {
    try {
        return convert(YAML::Load(std::string(text)), {intern(file), 1}, 0);
    } catch (const YAML::Exception& error) {
        throw ContentError({intern(file), error.mark.line + 1}, error.msg);
    }
}

Value read_yaml(const std::string& path) {
    const auto text = read_text(path);
    if (!text) throw ContentError({}, fmt::format("cannot read {}", path));
    return parse_yaml(*text, path);
}

const Value& content_yaml(std::string_view relative_path, Source wanted_by) {
    static std::mutex mutex;
    static std::map<std::string, Value, std::less<>> parsed;
    // Held while reading and parsing too, so two threads cannot parse the same file twice. A
    // failure throws before `emplace`, and the next call tries again.
    const std::lock_guard lock(mutex);
    if (const auto found = parsed.find(relative_path); found != parsed.end()) return found->second;

    const std::string name = fmt::format("content/{}", relative_path);
    const auto text = read_text(content_path(relative_path));
    if (!text) throw ContentError(wanted_by, fmt::format("there is no {}", name));
    return parsed.emplace(relative_path, parse_yaml(*text, name)).first->second;
}

}  // namespace engine
