#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace engine {

class Component;
class Scene;
class Type;
template <class T>
class Describe;

namespace detail {
class Lifecycle;
struct Blueprint;
}  // namespace detail

/// Which pose an object keeps when it gets a new parent.
enum class Keep { world_pose, local_pose };

/// Whether a search looks at objects that are not active in the hierarchy.
enum class Inactive { skip, include };

/// A node of a scene: a name, a pose, ordered children, and the components that make it do something.
/// Main thread only, like everything in a scene.
class Object final : public Entity {
public:
    ~Object() override;
    static void describe(Describe<Object>& type);

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    /// Throws outside 0..31.
    void set_layer(int layer);
    /// "Level/Tower/Block".
    std::string path() const;
    /// Whether it was made from the root of that template file, and so anchors the references written there.
    bool is_root_of(const std::string* file) const;

    /// Its own flag.
    bool active() const { return active_; }
    /// It and all its ancestors are active.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    /// The components below are enabled or disabled before this returns.
    void set_active(bool active);

    // Hierarchy

    Scene& scene() const { return *scene_; }
    Ref<Object> parent() const { return parent_; }
    Object& root();
    /// An empty parent makes it a root of its scene. It becomes the last child.
    void set_parent(Ref<Object> parent, Keep keep = Keep::world_pose);
    int child_count() const { return static_cast<int>(children_.size()); }
    /// Throws out of range.
    Object& child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    /// A copy, so the hierarchy may change while it is walked.
    std::vector<Ref<Object>> children() const;
    int sibling_index() const;
    /// Clamped to the siblings there are.
    void set_sibling_index(int index);
    /// True for itself too.
    bool is_within(const Object& ancestor) const;
    /// A child by name, or a descendant by a path in which ".." goes up. Active or not.
    Ref<Object> find(std::string_view path) const;
    /// The first of that name at any depth, parents before their children. Active or not.
    Ref<Object> find_descendant(std::string_view name) const;

    /// Calls `visit(Object&)` on this object and its descendants, depth first. The hierarchy must not change meanwhile.
    template <class Visit>
    void walk(Inactive inactive, Visit&& visit) {
        if (inactive == Inactive::skip && !active_in_hierarchy_) return;
        visit(*this);
        for (const auto& child : children_) child->walk(inactive, visit);
    }

    // Pose, relative to the parent

    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_euler() const { return local_rotation_.euler(); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(Vec3 position);
    void set_local_rotation(Quat rotation);
    void set_local_euler(Vec3 angles) { set_local_rotation(Quat::from_euler(angles)); }
    void set_local_scale(Vec3 scale);

    // Pose in the world

    Vec3 position() const { return local_to_world().position(); }
    Quat rotation() const;
    Vec3 euler() const { return rotation().euler(); }
    /// Exact unless a rotated child sits under an unevenly scaled parent.
    Vec3 world_scale() const;
    void set_position(Vec3 position);
    void set_rotation(Quat rotation);
    void set_euler(Vec3 angles) { set_rotation(Quat::from_euler(angles)); }
    void set_pose(Vec3 position, Quat rotation);
    Vec3 right() const { return rotation() * Vec3::right; }
    Vec3 up() const { return rotation() * Vec3::up; }
    Vec3 forward() const { return rotation() * Vec3::forward; }
    void look_at(Vec3 point, Vec3 up = Vec3::up) { set_rotation(Quat::look_rotation(point - position(), up)); }
    void rotate_around(Vec3 point, Vec3 axis, float angle);

    const Mat4& local_to_world() const;
    Mat4 world_to_local() const { return inverse(local_to_world()); }
    Vec3 point_to_world(Vec3 point) const { return local_to_world().transform_point(point); }
    Vec3 point_to_local(Vec3 point) const { return world_to_local().transform_point(point); }
    /// Directions ignore scale.
    Vec3 direction_to_world(Vec3 direction) const { return rotation() * direction; }
    Vec3 direction_to_local(Vec3 direction) const { return inverse(rotation()) * direction; }
    /// Differs from the last reading when the pose of this object or of an ancestor has been set since.
    std::uint32_t pose_version() const;

    // Components. `T` may be a base class or an interface.

    /// On an active object, the component is created and enabled before this returns.
    template <class T>
    Ref<T> add() {
        return add<T>([](T&) {});
    }
    /// `set_up(T&)` runs first, as a file's settings would.
    template <class T, class SetUp>
    Ref<T> add(SetUp&& set_up) {
        T& component = static_cast<T&>(attach(std::make_unique<T>()));
        const Ref<T> handle = component;
        set_up(component);
        awaken(component);
        return handle;
    }
    Ref<Component> add(const Type& type);

    int component_count() const { return static_cast<int>(components_.size()); }
    Component& component(int index) const { return *components_.at(static_cast<std::size_t>(index)); }

    /// The first one on this object, or empty.
    template <class T>
    Ref<T> get() const {
        for (const auto& component : components_) {
            if (Ref<T> found = as<T>(*component)) return found;
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> get_all() const {
        std::vector<Ref<T>> found;
        collect(found);
        return found;
    }
    /// On this object, or else on the nearest ancestor that has one.
    template <class T>
    Ref<T> get_in_parents() const {
        const Ref<T> found = get<T>();
        return found || !parent_ ? found : parent_->get_in_parents<T>();
    }
    /// On this object, active or not, or else on its descendants, depth first.
    template <class T>
    Ref<T> get_in_children(Inactive inactive = Inactive::skip) const {
        Ref<T> found = get<T>();
        for (auto child = children_.begin(); !found && child != children_.end(); ++child) {
            if ((*child)->searched(inactive)) found = (*child)->get_in_children<T>(inactive);
        }
        return found;
    }
    template <class T>
    std::vector<Ref<T>> get_all_in_children(Inactive inactive = Inactive::skip) const {
        std::vector<Ref<T>> found;
        collect_below(found, inactive);
        return found;
    }

private:
    friend detail::Lifecycle;
    friend Scene;
    Object() = default;

    template <class T, class C>
    static Ref<T> as(C& component) {
        T* view = dynamic_cast<T*>(&component);
        return view ? Ref<T>(*view, component) : Ref<T>();
    }
    template <class T>
    void collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : components_) {
            if (Ref<T> match = as<T>(*component)) found.push_back(match);
        }
    }
    template <class T>
    void collect_below(std::vector<Ref<T>>& found, Inactive inactive) const {
        collect(found);
        for (const auto& child : children_) {
            if (child->searched(inactive)) child->collect_below(found, inactive);
        }
    }
    bool searched(Inactive inactive) const { return inactive == Inactive::include || active_in_hierarchy_; }
    Component& attach(std::unique_ptr<Component> component);
    void awaken(Component& component);
    std::vector<std::unique_ptr<Object>>& siblings() const;
    void mark_moved();

    std::string name_, tag_;
    std::vector<const std::string*> files_;
    int layer_ = 0;
    bool active_ = true, active_in_hierarchy_ = false, dying_ = false;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 local_position_, local_scale_ = Vec3::one;
    Quat local_rotation_;
    mutable Mat4 local_to_world_;
    mutable Quat world_rotation_;
    mutable bool world_pose_stale_ = true;
    mutable std::uint32_t pose_version_ = 0;
};

/// An empty, active object: the last child of `parent`, or else a root of the active scene.
Ref<Object> create_object(std::string name, Ref<Object> parent = {});

/// At the end of this frame. An empty handle is ignored.
void destroy(Ref<Object> object);
void destroy(Ref<Component> component);
/// At the end of the first frame after this much game time.
void destroy_after(Ref<Object> object, float seconds);
/// Before this returns.
void destroy_now(Ref<Object> object);
void destroy_now(Ref<Component> component);

/// The object's root, with all below it, survives scene loads from now on.
void make_persistent(Object& object);

}  // namespace engine
