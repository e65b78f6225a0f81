/*
 * Turns content descriptions into blueprints and blueprints into live objects. A template is a
 * shared pointer to a read-only blueprint, so copying one is cheap and many instances share it.
 * Blueprints loaded by path stay in a process-wide cache, while those written in place are read
 * afresh. Both forms of `instantiate` get a root from the `Lifecycle`, then pass it to `place`,
 * which poses it before activating it.
 */
#include "engine/scene/template.h"

#include <map>

#include "engine/base/files.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

using detail::Blueprint;
using detail::Lifecycle;

// The source of the request matters only on a path's first load. When loading throws, the entry
// stays null, so the next request tries again.
std::shared_ptr<const Blueprint> cached_blueprint(const std::string& path, Source wanted_by) {
    static std::map<std::string, std::shared_ptr<const Blueprint>> loaded;
    auto& blueprint = loaded[path];
    if (!blueprint) blueprint = std::make_shared<Blueprint>(detail::load_blueprint(path, wanted_by));
    return blueprint;
}

// The handle is taken first, because activation can run callbacks and `dormant` is not touched
// after them. The pose is set before that, so callbacks see the final one.
Ref<Object> place(Object& dormant, const Placement& placement) {
    const Ref<Object> object = dormant;
    if (placement.position) dormant.set_position(*placement.position);
    if (placement.rotation) dormant.set_rotation(*placement.rotation);
    dormant.set_active(placement.active.value_or(dormant.active()));
    return object;
}

}  // namespace

Template Template::load(std::string_view path) { return Template(cached_blueprint(std::string(path), {})); }

Template Template::find(std::string_view path) {
    return file_exists(content_path(detail::template_file(path))) ? load(path) : Template();
}

Template Template::from_data(const Value& data) {
    if (data.is_none()) return {};
    if (!data.is_map()) return Template(cached_blueprint(data.as_text(), data.source()));

    const std::string base = data["use"].as_text();
    // With `use: kit/cage` the name is "cage". Without a slash `find_last_of` gives `npos`, and
    // adding 1 wraps to 0, which keeps the whole text.
    const std::string name = base.empty() ? "Object" : base.substr(base.find_last_of('/') + 1);
    return Template(std::make_shared<Blueprint>(detail::read_blueprint(data, name)));
}

const Blueprint& Template::blueprint() const {
    if (!blueprint_) throw std::logic_error("an empty template was used");
    return *blueprint_;
}

const std::string& Template::name() const { return blueprint().name; }
const std::string& Template::tag() const { return blueprint().tag; }

std::vector<Template> Template::children() const {
    std::vector<Template> children;
    // Shares ownership of the whole tree while pointing at the child, so a child template keeps
    // its root's blueprint alive.
    for (const Blueprint& child : blueprint().children) children.push_back(Template({blueprint_, &child}));
    return children;
}

std::unique_ptr<Component> Template::read_component(bool (*is_wanted)(const Component&)) const {
    for (const Blueprint::Part& part : blueprint().components) {
        auto component = part.type->create_component();
        // The test sees a default-constructed component. Settings are applied only to the one that
        // is accepted, without an origin.
        if (!component || !is_wanted(*component)) continue;
        part.type->apply(instance_of(*component).address, part.settings);
        return component;
    }
    return nullptr;
}

Ref<Object> instantiate(const Template& source, const Placement& placement) {
    return place(*Lifecycle::get().build({&source.blueprint(), 1}, placement.parent.get()).front(), placement);
}

Ref<Object> instantiate(const Object& original, const Placement& placement) {
    return place(Lifecycle::get().copy(original, placement.parent.get()), placement);
}

}  // namespace engine
