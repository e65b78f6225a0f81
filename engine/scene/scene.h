#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// Owns a list of root objects. A scene named "Game" is the file Game.yaml, anywhere under content/scenes.
class Scene final : public Entity {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    /// Its place in the `scenes` of content/project.yaml, or -1.
    int index() const;
    std::vector<Ref<Object>> roots() const;

private:
    friend detail::Lifecycle;
    friend Object;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

/// A load or unload that was asked for. One asked for during a frame happens after it; otherwise at once.
class SceneChange {
public:
    SceneChange() = default;
    explicit SceneChange(std::shared_ptr<const bool> done) : done_(std::move(done)) {}

    bool done() const { return !done_ || *done_; }
    Wait operator co_await() const {
        return until([change = *this] { return change.done(); });
    }

private:
    std::shared_ptr<const bool> done_;
};

enum class LoadMode {
    single,    ///< Replaces every loaded scene, and becomes the active one. Persistent objects stay.
    additive,  ///< Joins the loaded scenes.
};

/// An unknown or faulty scene throws here, and changes nothing.
SceneChange load_scene(std::string_view name, LoadMode mode = LoadMode::single);
SceneChange load_scene(int index, LoadMode mode = LoadMode::single);
/// Nothing happens when it is not loaded.
SceneChange unload_scene(std::string_view name);

/// Where new objects go.
Scene& active_scene();
void set_active_scene(Scene& scene);
/// Empty unless it is loaded.
Ref<Scene> find_scene(std::string_view name);
/// In the order loaded, without the persistent objects' own.
std::vector<Ref<Scene>> loaded_scenes();
/// Of every scene file, sorted.
std::vector<std::string> scene_names();

// Searches. They look through the persistent objects and then the loaded scenes, depth first: keep what they find.

std::vector<Ref<Object>> root_objects();
/// By name, or by a path whose first name may lie at any depth.
Ref<Object> find_object(std::string_view path, Inactive inactive = Inactive::skip);
std::vector<Ref<Object>> find_tagged(std::string_view tag);

template <class T>
Ref<T> find_component(Inactive inactive = Inactive::skip) {
    for (const Ref<Object>& root : root_objects()) {
        if (inactive == Inactive::skip && !root->active()) continue;
        if (Ref<T> found = root->get_in_children<T>(inactive)) return found;
    }
    return {};
}

template <class T>
std::vector<Ref<T>> find_components(Inactive inactive = Inactive::skip) {
    std::vector<Ref<T>> found;
    for (const Ref<Object>& root : root_objects()) {
        if (inactive == Inactive::skip && !root->active()) continue;
        for (const Ref<T>& component : root->get_all_in_children<T>(inactive)) found.push_back(component);
    }
    return found;
}

}  // namespace engine
