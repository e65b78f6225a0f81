/*
 * Finds scenes by name or number, and objects across everything loaded. Scene files are listed
 * once, and each is parsed into a blueprint when first asked for. Loading and unloading hand a
 * closure to the Lifecycle, which also holds the loaded scenes, the active one and the persistent
 * objects. Object searches go through the persistent roots first and then the scenes in their
 * stored order.
 */
#include "engine/scene/scene.h"

#include <map>

#include "engine/base/files.h"
#include "engine/base/yaml.h"
#include "engine/scene/lifecycle.h"

namespace engine {
namespace {

using detail::Blueprint;
using detail::Lifecycle;

struct SceneFile {
    std::string path;  ///< Under the content folder.
    // Empty until the scene is first asked for, then kept. If reading throws, it stays empty and
    // the next request tries again.
    std::optional<Blueprint> blueprint;
};

std::map<std::string, SceneFile, std::less<>>& scene_files() {
    static auto files = [] {
        std::map<std::string, SceneFile, std::less<>> found;
        for (const std::string& path : list_files_recursively(content_path("scenes"))) {
            if (!path.ends_with(".yaml")) continue;
            // The key drops folder and ending: 'caves/deep.yaml' becomes 'deep'. Of two files with
            // the same name in different folders, the one listed later wins.
            const std::string file = path.substr(path.find_last_of('/') + 1);
            found[file.substr(0, file.rfind('.'))].path = "scenes/" + path;
        }
        return found;
    }();
    return files;
}

const Blueprint& scene_blueprint(std::string_view name) {
    const auto found = scene_files().find(name);
    if (found == scene_files().end()) {
        std::vector<std::string_view> names;
        for (const auto& [known, file] : scene_files()) names.push_back(known);
        throw ContentError({}, fmt::format("unknown scene '{}'{}", name, suggest(name, names)));
    }

    SceneFile& file = found->second;
    if (!file.blueprint) {
        const Value& data = content_yaml(file.path);
        data.allow_keys({"use", "with", "params", "children"});
        file.blueprint = detail::read_blueprint(data, found->first);
    }
    // The reference stays valid, since map entries do not move and the blueprint is not replaced
    // once set. The closure in load_scene relies on this.
    return *file.blueprint;
}

// A scene's number is its position in this list, counted from 0.
std::span<const Value> numbered_scenes() { return content_yaml("project.yaml")["scenes"].items(); }

}  // namespace

int Scene::index() const {
    for (int index = 0; const Value& name : numbered_scenes()) {
        if (name.as_text() == name_) return index;
        ++index;
    }
    // A scene can be loaded by name without being in the numbered list.
    return -1;
}

std::vector<Ref<Object>> Scene::roots() const {
    std::vector<Ref<Object>> roots;
    for (const auto& root : roots_) roots.emplace_back(*root);
    return roots;
}

SceneChange load_scene(std::string_view name, LoadMode mode) {
    // Read before the change is requested, so an unknown name or bad content throws straight at
    // the caller.
    const Blueprint& blueprint = scene_blueprint(name);
    return Lifecycle::get().change_scenes([&blueprint, mode] { Lifecycle::get().load(blueprint, mode); });
}

SceneChange load_scene(int index, LoadMode mode) {
    if (index < 0 || index >= std::ssize(numbered_scenes())) {
        throw std::out_of_range(fmt::format("there is no scene number {}", index));
    }
    return load_scene(numbered_scenes()[index].as_text(), mode);
}

SceneChange unload_scene(std::string_view name) {
    // The name is copied, so the closure does not depend on the caller's text. The scene is looked
    // up when the closure runs, and a name that is not loaded does nothing.
    return Lifecycle::get().change_scenes([name = std::string(name)] {
        if (const Ref<Scene> scene = find_scene(name)) Lifecycle::get().unload(*scene);
    });
}

Scene& active_scene() { return *Lifecycle::get().active_scene; }
void set_active_scene(Scene& scene) { Lifecycle::get().active_scene = &scene; }

Ref<Scene> find_scene(std::string_view name) {
    for (const auto& scene : Lifecycle::get().scenes) {
        if (scene->name() == name) return *scene;
    }
    return {};
}

std::vector<Ref<Scene>> loaded_scenes() {
    std::vector<Ref<Scene>> scenes;
    for (const auto& scene : Lifecycle::get().scenes) scenes.emplace_back(*scene);
    return scenes;
}

std::vector<std::string> scene_names() {
    std::vector<std::string> names;
    for (const auto& [name, file] : scene_files()) names.push_back(name);
    return names;
}

std::vector<Ref<Object>> root_objects() {
    std::vector<Ref<Object>> roots = Lifecycle::get().persistent.roots();
    for (const auto& scene : Lifecycle::get().scenes) {
        for (const Ref<Object>& root : scene->roots()) roots.push_back(root);
    }
    return roots;
}

Ref<Object> find_object(std::string_view path, Inactive inactive) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash), rest = slash == path.npos ? "." : path.substr(slash + 1);

    Ref<Object> found;
    for (const Ref<Object>& root : root_objects()) {
        root->walk(inactive, [&](Object& object) {
            // The walk is not broken off after a match, so later visits return here at once.
            if (found || object.name() != first) return;
            const Ref<Object> end = object.find(rest);
            // The rest of the path can lead to an inactive object below an active one. With
            // 'door/light' and the light switched off, this door is passed over and another may
            // still match.
            if (end && (inactive == Inactive::include || end->active_in_hierarchy())) found = end;
        });
        if (found) break;
    }
    return found;
}

std::vector<Ref<Object>> find_tagged(std::string_view tag) {
    std::vector<Ref<Object>> found;
    for (const Ref<Object>& root : root_objects()) {
        // Inactive objects are left out, and the result follows the order of the roots.
        root->walk(Inactive::skip, [&](Object& object) {
            if (object.tag() == tag) found.emplace_back(object);
        });
    }
    return found;
}

}  // namespace engine
