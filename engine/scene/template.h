#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// Where a new object goes. What is left out stays as in the original, read as a pose relative to the new parent.
struct Placement {
    Ref<Object> parent;            ///< Without one it is a root of the active scene.
    std::optional<Vec3> position;  ///< In the world.
    std::optional<Quat> rotation;  ///< In the world.
    std::optional<bool> active;    ///< False holds every callback back until it is activated.
};

/// A tree of objects described in content/templates, to be instantiated any number of times: see docs/content.md.
/// As a field's value it is the path, such as `kit/cage`, or an object written in place. It may be empty.
class Template {
public:
    Template() = default;

    /// Throws a `ContentError` when it is missing or faulty.
    static Template load(std::string_view path);
    /// Empty when there is no such file.
    static Template find(std::string_view path);
    static Template from_data(const Value& data);

    explicit operator bool() const { return blueprint_ != nullptr; }
    bool operator==(const Template&) const = default;
    /// The name that its root gets: the file's, unless it gives another.
    const std::string& name() const;
    const std::string& tag() const;
    std::vector<Template> children() const;

    /// The root's first `T` with its settings applied, belonging to no object: no callback runs and its references
    /// are empty. Null when the root has none.
    template <class T>
    std::unique_ptr<T> read() const {
        auto is_wanted = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
        return std::unique_ptr<T>(static_cast<T*>(read_component(is_wanted).release()));
    }

    /// Throws when empty.
    const detail::Blueprint& blueprint() const;

private:
    explicit Template(std::shared_ptr<const detail::Blueprint> blueprint) : blueprint_(std::move(blueprint)) {}
    std::unique_ptr<Component> read_component(bool (*is_wanted)(const Component&)) const;

    std::shared_ptr<const detail::Blueprint> blueprint_;
};

/// Every object exists, with its settings, before any callback; active ones are created and enabled on return.
Ref<Object> instantiate(const Template& source, const Placement& placement = {});

/// A copy of a live object with the same name: its children, components and described fields. References and bound
/// calls that point inside the original point inside the copy.
Ref<Object> instantiate(const Object& original, const Placement& placement = {});

}  // namespace engine
