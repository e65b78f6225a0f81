/*
 * Keeps a tree of named objects, each with a pose relative to its parent and components of its
 * own. World poses are cached: setters mark the object and all below it stale, and the next
 * reading recomputes from the topmost stale ancestor down. World setters convert to local values
 * and go through the local ones. Changes to activity, parentage or lifetime are handed to
 * Lifecycle, which runs the component callbacks, so arbitrary code may have run by the time such a
 * call returns.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifecycle.h"

namespace engine {

using detail::Lifecycle;

void Object::describe(Describe<Object>& type) {
    type.property("name", &Object::name, &Object::set_name);
    type.property("tag", &Object::tag, &Object::set_tag);
    type.property("layer", &Object::layer, &Object::set_layer);
    type.property("active", &Object::active, &Object::set_active);
    type.property("active_in_hierarchy", &Object::active_in_hierarchy);
    type.property("child_count", &Object::child_count);
    // The plain names are relative to the parent; those with world_ are not.
    type.property("position", &Object::local_position, &Object::set_local_position);
    type.property("rotation", &Object::local_euler, &Object::set_local_euler);
    type.property("scale", &Object::local_scale, &Object::set_local_scale);
    type.property("world_position", &Object::position, &Object::set_position);
    type.property("world_rotation", &Object::euler, &Object::set_euler);
    type.method("set_active", &Object::set_active);
    type.method("destroy", [](Object& object) { destroy(object); });
}
ENGINE_TYPE(Object);

// Defined here because the header merely declares Component, and the owning pointers need the full
// type to delete it.
Object::~Object() = default;

void Object::set_layer(int layer) {
    if (layer < 0 || layer >= layer_count) throw std::out_of_range(fmt::format("there is no layer {}", layer));
    layer_ = layer;
}

std::string Object::path() const { return parent_ ? parent_->path() + '/' + name_ : name_; }

// Compares addresses, not text, so the caller must pass the very string that was recorded.
bool Object::is_root_of(const std::string* file) const { return std::ranges::find(files_, file) != files_.end(); }

// Setting the same value again, or changing it below an inactive parent, leaves
// active_in_hierarchy_ as it was and so runs no callbacks.
void Object::set_active(bool active) {
    active_ = active;
    Lifecycle::get().refresh(*this);
}

Object& Object::root() { return parent_ ? parent_->root() : *this; }

std::vector<std::unique_ptr<Object>>& Object::siblings() const { return parent_ ? parent_->children_ : scene_->roots_; }

void Object::set_parent(Ref<Object> parent, Keep keep) {
    if (dying_ || parent == parent_) return;
    // is_within counts the object itself, so this also refuses an object as its own parent.
    if (parent && parent->is_within(*this))
        throw std::logic_error(fmt::format("{} cannot be its own ancestor", path()));

    // Read before the parent changes, as all three are worked out through it.
    const Vec3 old_position = position(), old_scale = world_scale();
    const Quat old_rotation = rotation();
    // siblings() follows parent_, so the old list must be used before the assignment below, and
    // the new one after it.
    std::unique_ptr<Object> self = detail::take_out(siblings(), *this);
    parent_ = parent.get();
    if (parent_) walk(Inactive::include, [&](Object& object) { object.scene_ = parent->scene_; });
    siblings().push_back(std::move(self));
    mark_moved();

    if (keep == Keep::world_pose) {
        set_pose(old_position, old_rotation);
        // With a local scale of one, world_scale() gives just what the ancestors contribute. An
        // old world scale of 6 under a parent of scale 2 becomes a local 3. An axis inherited as 0
        // cannot be divided by and keeps its local scale. The rotation is set beforehand because
        // the scale is measured along the object's own axes.
        const Vec3 kept_scale = std::exchange(local_scale_, Vec3::one);
        mark_moved();
        const Vec3 inherited = world_scale();
        for (int axis = 0; axis < 3; ++axis) {
            local_scale_[axis] = inherited[axis] != 0 ? old_scale[axis] / inherited[axis] : kept_scale[axis];
        }
        mark_moved();
    }
    Lifecycle::get().notify_reparented(*this);
    Lifecycle::get().refresh(*this);
}

std::vector<Ref<Object>> Object::children() const {
    std::vector<Ref<Object>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(*child);
    return children;
}

int Object::sibling_index() const {
    return static_cast<int>(std::ranges::find(siblings(), this, &std::unique_ptr<Object>::get) - siblings().begin());
}

void Object::set_sibling_index(int index) {
    if (dying_) return;
    std::unique_ptr<Object> self = detail::take_out(siblings(), *this);
    // The index counts among the siblings without this object. In A, B, C, moving A to 2 gives B,
    // C, A, and anything above 2 does the same.
    siblings().insert(siblings().begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings())),
                      std::move(self));
}

bool Object::is_within(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->is_within(ancestor));
}

Ref<Object> Object::find(std::string_view path) const {
    // Null stands for the scene, so that a path can lead from one root to another.
    Object* at = const_cast<Object*>(this);
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        // Removes the slash too; the last name has none, hence the minimum.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        if (name == ".") continue;
        if (name == "..") {
            if (!at) return {};
            at = at->parent_;
            continue;
        }
        const auto& candidates = at ? at->children_ : scene_->roots_;
        const auto child = std::ranges::find_if(candidates, [&](const auto& other) { return other->name_ == name; });
        if (child == candidates.end()) return {};
        at = child->get();
    }
    return at;
}

Ref<Object> Object::find_descendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return *child;
        // Searches the whole subtree of one child before looking at the next.
        if (const Ref<Object> found = child->find_descendant(name)) return found;
    }
    return {};
}

void Object::mark_moved() {
    // Nothing below a stale pose can be fresh.
    if (std::exchange(world_pose_stale_, true)) return;
    for (const auto& child : children_) child->mark_moved();
}

void Object::set_local_position(Vec3 position) {
    if (std::exchange(local_position_, position) != position) mark_moved();
}

void Object::set_local_rotation(Quat rotation) {
    if (rotation == local_rotation_) return;
    local_rotation_ = normalized(rotation);
    mark_moved();
}

void Object::set_local_scale(Vec3 scale) {
    if (std::exchange(local_scale_, scale) != scale) mark_moved();
}

const Mat4& Object::local_to_world() const {
    if (world_pose_stale_) {
        const Mat4 local = Mat4::from_pose(local_position_, local_rotation_, local_scale_);
        // Refreshes the parent first, which is why its world_rotation_ can be read directly on the
        // next line.
        local_to_world_ = parent_ ? parent_->local_to_world() * local : local;
        world_rotation_ = parent_ ? parent_->world_rotation_ * local_rotation_ : local_rotation_;
        world_pose_stale_ = false;
        // Counts recomputations, not calls to setters: three moves between two readings add one.
        ++pose_version_;
    }
    return local_to_world_;
}

Quat Object::rotation() const {
    local_to_world();
    return world_rotation_;
}

std::uint32_t Object::pose_version() const {
    // A pending move is not counted until the pose is recomputed.
    local_to_world();
    return pose_version_;
}

Vec3 Object::world_scale() const {
    if (!parent_) return local_scale_;
    const Vec3 inherited = parent_->world_scale();
    // An even scale is unaffected by rotation, so a plain product is exact.
    if (inherited.x == inherited.y && inherited.y == inherited.z) return local_scale_ * inherited.x;

    const Mat4& matrix = local_to_world();
    // Projects each matrix column onto the object's own axis, which keeps the sign of a mirrored
    // scale. Under an unrotated parent scaled (2, 1, 1), an unscaled child turned 90 degrees about
    // z reads 1 along right and 2 along up.
    return {dot(matrix.columns[0].xyz(), right()), dot(matrix.columns[1].xyz(), up()),
            dot(matrix.columns[2].xyz(), forward())};
}

void Object::set_position(Vec3 position) { set_local_position(parent_ ? parent_->point_to_local(position) : position); }

void Object::set_rotation(Quat rotation) {
    // The world rotation is the parent's times the local one, so the parent's is undone from the
    // left.
    set_local_rotation(parent_ ? inverse(parent_->rotation()) * rotation : rotation);
}

void Object::set_pose(Vec3 position, Quat rotation) {
    set_position(position);
    set_rotation(rotation);
}

void Object::rotate_around(Vec3 point, Vec3 axis, float angle) {
    const Quat turn = Quat::from_angle_axis(angle, axis);
    // Turns the offset from the point, and then the object itself about the same world axis.
    set_pose(point + turn * (position() - point), turn * rotation());
}

// Runs no callbacks, so that settings can be applied before awaken.
Component& Object::attach(std::unique_ptr<Component> component) {
    if (destroyed()) throw std::logic_error(fmt::format("{} is destroyed, and takes no component", name_));
    component->object_ = this;
    return *components_.emplace_back(std::move(component));
}

void Object::awaken(Component& component) { Lifecycle::get().awaken(component); }

Ref<Component> Object::add(const Type& type) {
    auto created = type.create_component();
    if (!created) throw std::logic_error(fmt::format("'{}' cannot be put on an object", type.name()));
    // A handle, because the first callbacks may destroy the component.
    const Ref<Component> component = attach(std::move(created));
    awaken(*component);
    return component;
}

Ref<Object> create_object(std::string name, Ref<Object> parent) {
    Object& object = Lifecycle::get().create_dormant(std::move(name), parent.get());
    Lifecycle::get().refresh(object);
    return object;
}

void destroy(Ref<Object> object) {
    // A due time of 0 has already passed, so the next run_destroys takes it.
    if (object) Lifecycle::get().destroy_at(object, 0);
}

void destroy(Ref<Component> component) {
    if (component) Lifecycle::get().destroy_at(component, 0);
}

void destroy_after(Ref<Object> object, float seconds) {
    if (object) Lifecycle::get().destroy_at(object, Clock::now() + seconds);
}

void destroy_now(Ref<Object> object) {
    if (object) Lifecycle::get().destroy_now(std::array{object.get()});
}

void destroy_now(Ref<Component> component) {
    if (component) Lifecycle::get().destroy_now(*component);
}

// Moves the root, since a scene owns its objects through their roots.
void make_persistent(Object& object) { Lifecycle::get().move_to_scene(object.root(), Lifecycle::get().persistent); }

}  // namespace engine
