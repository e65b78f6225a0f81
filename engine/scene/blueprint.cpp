/*
 * Turns YAML data into a tree of `Blueprint`s with templates, parameters and overrides worked in.
 * `Reader` goes round in a circle: a file's arguments are bound into its data, the object is read,
 * and a `use` in it opens the next file. An object's template is finished before its own keys are
 * laid over it, so the outer file has the last word. Children and components are matched by key,
 * which lets an override change, replace or remove what a template gave. The list of open files,
 * shared by the whole recursion, stops a template that leads back to itself.
 */
#include "engine/scene/blueprint.h"

#include <algorithm>

#include "engine/base/yaml.h"
#include "engine/scene/codec.h"
#include "engine/scene/layers.h"
#include "engine/scene/parameters.h"

namespace engine::detail {
namespace {

/// What an object's data may give besides its components.
constexpr std::string_view object_keys[] = {"use",    "with",     "name",     "tag",   "layer",
                                            "active", "position", "rotation", "scale", "children"};

/// A component's type, or a mistake that suggests from the types and the object's own keys alike.
const Type& component_type(std::string_view name, const Value& where) {
    if (const Type* type = find_type(name)) return *type;
    std::vector<std::string_view> known(std::begin(object_keys), std::end(object_keys));
    for (const Type* type : all_types()) known.push_back(type->name());
    where.fail(fmt::format("unknown component or setting '{}'{}", name, suggest(name, known)));
}

// Written in place of a child's or component's data, the text "remove" takes away what the
// template gave.
bool is_removal(const Value& value) { return value.is_text() && value.as_text() == "remove"; }

template <class Item>
[[noreturn]] void fail_unknown(const Value& where, std::string_view key, const std::vector<Item>& items) {
    std::vector<std::string_view> keys;
    for (const Item& item : items) keys.push_back(item.key);
    where.fail(fmt::format("there is no '{}' here{}", key, suggest(key, keys)));
}

template <class Item>
void remove_item(std::vector<Item>& items, std::string_view key, const Value& where) {
    // Where no key matches, nothing has been erased, so the suggestion can draw on all the items.
    if (std::erase_if(items, [&](const Item& item) { return item.key == key; }) == 0) fail_unknown(where, key, items);
}

/// The templates that an object's arguments pass through, from the one that it uses down its chain of `use`.
struct Chain {
    std::string first;                    ///< The template that the author named.
    std::vector<std::string> parameters;  ///< Those declared along the way.
};

class Reader {
public:
    Blueprint read_file(const std::string& path, const Value& arguments, Source wanted_by, Chain chain = {}) {
        // If a uses b and b uses a, the list holds a and b when a is wanted again, and the error
        // points at the `use` that asked. A template used twice side by side is fine, since its
        // path is taken off after each reading.
        if (std::ranges::find(open_files_, path) != open_files_.end()) {
            throw ContentError(wanted_by, fmt::format("the template '{}' includes itself", path));
        }
        if (chain.first.empty()) chain.first = path;
        open_files_.push_back(path);
        // The root is named after the last part of the path: "props/crate" gives "crate". Without
        // a slash `find_last_of` gives `npos`, which plus 1 wraps to 0 and keeps the whole path.
        Blueprint root = read_root(content_yaml(template_file(path), wanted_by), arguments,
                                   path.substr(path.find_last_of('/') + 1), std::move(chain));
        open_files_.pop_back();
        return root;
    }

    Blueprint read_root(const Value& data, const Value& arguments, std::string name, Chain chain = {}) {
        Blueprint root = read_object(bind(data, arguments, chain), std::move(name), std::move(chain));
        // Added after the object is read, so a chain of templates lists the innermost file first
        // and the one that started it last.
        root.files.push_back(data.source().file);
        return root;
    }

private:
    /// Works the arguments in. Those that this file does not declare go on to the template that it uses; one that
    /// no template of the chain declares is refused with a suggestion from all of them.
    static Value bind(const Value& data, const Value& arguments, Chain& chain) {
        // The values under `params` are the defaults. With `size: 1` declared, an argument `size:
        // 3` makes it 3, while an undeclared `colour` goes on to the template in `use`, or is
        // refused if there is none.
        const auto declared = data["params"].entries();
        std::vector<Value::Entry> parameters(declared.begin(), declared.end()), passed_on, body;
        for (const Value::Entry& parameter : parameters) chain.parameters.push_back(parameter.key);
        for (const Value::Entry& argument : arguments.entries()) {
            const auto parameter = std::ranges::find(parameters, argument.key, &Value::Entry::key);
            if (parameter != parameters.end()) {
                parameter->value = argument.value;
            } else if (data.find("use")) {
                passed_on.push_back(argument);
            } else {
                const std::vector<std::string_view> known(chain.parameters.begin(), chain.parameters.end());
                argument.value.fail(
                    fmt::format("{} has no parameter '{}'{}", chain.first, argument.key, suggest(argument.key, known)));
            }
        }

        // `params` has done its work here; left in, `lay_over` would take it for a component and
        // refuse it.
        std::ranges::copy_if(data.entries(), std::back_inserter(body),
                             [](auto& entry) { return entry.key != "params"; });
        const Value bound = with_parameters(Value::map(std::move(body)), Value::map(std::move(parameters)));
        // Without arguments passed on, the next template's are this file's own, and their chain begins there.
        if (passed_on.empty()) chain = {};
        // Arguments passed on join the file's `with`, from where `read_object` hands them to the
        // next template.
        return passed_on.empty() ? bound : merged(bound, Value::map({{"with", Value::map(std::move(passed_on))}}));
    }

    /// `chain` is that of the arguments that its file passes on to the template that it uses.
    Blueprint read_object(const Value& data, std::string key, Chain chain = {}) {
        Blueprint object;
        if (const Value* base = data.find("use")) {
            object = read_file(base->as_text(), data["with"], base->source(), std::move(chain));
        }
        // Set after the template is read, so the key replaces the template's file name and any
        // name its root gave. A child `door` that uses "props/gate" is called door, unless a
        // `name` beside the `use` says otherwise; that changes the name alone, and overrides still
        // find it by key.
        object.key = object.name = std::move(key);
        lay_over(object, data);
        return object;
    }

    // Touches just the keys that the data gives; everything else stays as the template left it.
    void lay_over(Blueprint& object, const Value& data) {
        for (const auto& [key, value] : data.entries()) {
            // Already followed by `read_object` before this call.
            if (key == "use") continue;
            if (key == "with") {
                if (!data.find("use")) value.fail("'with' needs a 'use' beside it");
            } else if (key == "name") {
                object.name = value.as_text();
            } else if (key == "tag") {
                object.tag = value.as_text();
            } else if (key == "layer") {
                object.layer = layer_from_data(value);
            } else if (key == "active") {
                object.active = value.as_bool();
            } else if (key == "position") {
                object.position = value.as_vec3();
            } else if (key == "rotation") {
                object.rotation = decode<Quat>(value);
            } else if (key == "scale") {
                object.scale = value.as_vec3();
            } else if (key == "children") {
                for (const auto& [path, child] : value.entries()) lay_child(object, path, child);
            } else {
                lay_component(object, key, value);
            }
        }
    }

    // A path leads down one child per step: "body/arm" finds `body` and lays the data over its
    // `arm`. Each step before the last must exist already, while the last may add a child. For a
    // child that exists, a `use` in the data replaces it whole in its old place, and data without
    // one is laid over it.
    void lay_child(Blueprint& parent, std::string_view path, const Value& data) {
        const std::size_t slash = path.find('/');
        const std::string key(path.substr(0, slash));
        // Looked up by key rather than name, so a template may rename a child without breaking the
        // overrides of it.
        const auto existing = std::ranges::find(parent.children, key, &Blueprint::key);
        const bool exists = existing != parent.children.end();

        if (slash != path.npos) {
            if (!exists) fail_unknown(data, key, parent.children);
            lay_child(*existing, path.substr(slash + 1), data);
        } else if (is_removal(data)) {
            remove_item(parent.children, key, data);
        } else if (!exists) {
            parent.children.push_back(read_object(data, key));
        } else if (data.find("use")) {
            *existing = read_object(data, key);
        } else {
            lay_over(*existing, data);
        }
    }

    static void lay_component(Blueprint& object, const std::string& key, const Value& settings) {
        if (is_removal(settings)) return remove_item(object.components, key, settings);

        // "BoxCollider#2" is of the type "BoxCollider"; without a '#' the whole key is the type.
        // The full key tells two components of one type apart.
        const Type& type = component_type(std::string_view(key).substr(0, key.find('#')), settings);
        // The field found is dropped: the lookup is for its complaint about a name the type lacks,
        // made at the setting's own source and before anything is merged.
        for (const auto& [name, value] : settings.entries()) type.field(name, value.source());

        const auto existing = std::ranges::find(object.components, key, &Blueprint::Part::key);
        if (existing == object.components.end()) {
            // A component written without settings is still added if it is new; if it exists,
            // naming it so changes nothing.
            object.components.push_back({key, &type, settings});
        } else if (!settings.is_none()) {
            existing->settings = merged(existing->settings, settings);
        }
    }

    // The paths being read at this moment, outermost first.
    std::vector<std::string> open_files_;
};

}  // namespace

Blueprint read_blueprint(const Value& data, std::string name) { return Reader().read_root(data, {}, std::move(name)); }

Blueprint load_blueprint(const std::string& template_path, Source wanted_by) {
    return Reader().read_file(template_path, {}, wanted_by);
}

// "props/crate" gives "templates/props/crate.yaml".
std::string template_file(std::string_view template_path) { return fmt::format("templates/{}.yaml", template_path); }

}  // namespace engine::detail
