/*
 * Moves components through creation, enabling, start, the recurring phases and destruction, and
 * owns the scenes they live in. Activity flags are settled first, and callbacks then run over a
 * snapshot in order of creation, because a callback may change the hierarchy or the flags. An
 * enabled component waits in starting_ and joins its phase lists when it starts. Destruction runs
 * its callbacks at once but moves the memory to graveyard_, so plain pointers held further up the
 * stack stay valid until collect_garbage. Scene changes asked for during a frame wait in a queue.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/scene/fiber.h"
#include "engine/scene/world.h"

namespace engine::detail {
namespace {

void sort_by_creation(std::vector<Component*>& components) { std::ranges::sort(components, {}, &Component::serial); }

}  // namespace

// There is a scene to be active from the outset; unload keeps it so by adding an unnamed one when
// the last scene goes.
Lifecycle::Lifecycle() { active_scene = scenes.emplace_back(std::make_unique<Scene>("")).get(); }

Lifecycle& Lifecycle::get() { return *world().lifecycle_; }

// The result is a copy, since walk forbids changes to the hierarchy and the callers' callbacks may
// make them.
std::vector<Component*> Lifecycle::components_below(std::span<Object* const> objects) {
    std::vector<Component*> components;
    for (Object* top : objects) {
        top->walk(Inactive::include, [&](Object& object) {
            for (const auto& component : object.components_) components.push_back(component.get());
        });
    }
    sort_by_creation(components);
    return components;
}

std::vector<Object*> Lifecycle::all_roots() const {
    std::vector<Object*> roots;
    for (const Ref<Object>& root : root_objects()) roots.push_back(root.get());
    return roots;
}

void Lifecycle::create(Component& component) {
    if (component.created_ || component.dying_ || !component.object_->active_in_hierarchy_) return;
    // Set before the callback, so that a refresh from within on_create does not create it again.
    component.created_ = true;
    component.guarded([&] { component.on_create(); });
}

// On an inactive object this stops after on_loaded; the refresh that activates the object does the
// rest.
void Lifecycle::awaken(Component& component) {
    component.guarded([&] { component.on_loaded(); });
    create(component);
    refresh(component);
}

void Lifecycle::update_active_flags(Object& object, std::vector<Component*>& changed) {
    const bool active = object.active_ && (!object.parent_ || object.parent_->active_in_hierarchy_);
    // An unchanged flag ends the descent, as those below depend on it alone. If a parent comes on
    // while a child's own flag is off, the child stays inactive and its subtree is not visited.
    if (active == object.active_in_hierarchy_ || object.dying_) return;
    object.active_in_hierarchy_ = active;
    for (const auto& component : object.components_) changed.push_back(component.get());
    for (const auto& child : object.children_) update_active_flags(*child, changed);
}

void Lifecycle::refresh(std::span<Object* const> objects) {
    std::vector<Component*> changed;
    for (Object* object : objects) update_active_flags(*object, changed);
    sort_by_creation(changed);

    // Any callback may change what is active again, so each step looks at how things stand by then.
    for (Component* component : changed) {
        if (!component->object_->active_in_hierarchy_) component->stop_routines();
    }
    // A pass of its own, so that on_create has run throughout the batch before the next pass
    // enables anything.
    for (Component* component : changed) create(*component);
    for (Component* component : changed) refresh(*component);
}

void Lifecycle::refresh(Component& component) {
    const bool live =
        component.created_ && component.enabled_ && !component.dying_ && component.object_->active_in_hierarchy_;
    if (live == component.live_) return;
    // Set before the callbacks: a nested refresh compares against the new state, and does nothing
    // or makes the opposite change.
    component.live_ = live;
    if (!live) return component.guarded([&] { component.on_disable(); });

    if (component.started_) {
        join_phases(component);
    } else {
        // One that is disabled and enabled again before its start is listed twice; run_starts
        // skips the second entry.
        starting_.push_back(component);
    }
    component.guarded([&] { component.on_enable(); });
}

void Lifecycle::notify_reparented(Object& object) {
    for (Component* component : components_below(std::array{&object})) {
        if (component->created_ && !component->dying_) component->guarded([&] { component->on_reparented(); });
    }
}

void Lifecycle::notify_app_pause(bool paused) {
    for (Component* component : components_below(all_roots())) {
        if (!component->created_ || component->dying_ || !component->object_->active_in_hierarchy_) continue;
        component->guarded([&] { component->on_app_pause(paused); });
    }
}

// Unlike a pause, quitting is also told to components on inactive objects, provided they were once
// created.
void Lifecycle::notify_app_quit() {
    for (Component* component : components_below(all_roots())) {
        if (component->created_ && !component->dying_) component->guarded([&] { component->on_app_quit(); });
    }
}

void Lifecycle::join_phases(Component& component) {
    for (std::size_t phase = 0; phase < phases_.size(); ++phase) {
        // Picks phases that are wanted but not yet listed. Wanting update and late_update (binary
        // 110) with update listed (010) leaves 100, so it joins late_update alone. The listed bit
        // outlasts a disabling until run_phase drops the entry, which prevents a double entry when
        // the component is enabled again first.
        if (!(component.wanted_phases_ & ~component.listed_phases_ & bit(Phase(phase)))) continue;
        component.listed_phases_ |= bit(Phase(phase));
        phases_[phase].joining.push_back(&component);
    }
}

void Lifecycle::run_starts() {
    // What an on_start enables lands in the emptied starting_ and is started by another round of
    // the same call.
    while (!starting_.empty()) {
        std::vector<Component*> batch;
        for (const Ref<Component>& component : std::exchange(starting_, {})) {
            if (component) batch.push_back(component.get());
        }
        sort_by_creation(batch);
        for (Component* component : batch) {
            // An earlier on_start may have disabled this one. It is passed over unstarted, and
            // enabling it lists it anew.
            if (!component->live_ || component->started_) continue;
            component->started_ = true;
            join_phases(*component);
            component->guarded([&] { component->on_start(); });
        }
    }
}

void Lifecycle::run_phase(Phase phase) {
    // In the order of Phase, whose value is the index here and in phases_.
    static constexpr void (Component::* callbacks[])() = {&Component::fixed_update, &Component::update,
                                                          &Component::late_update, &Component::on_gui,
                                                          &Component::on_draw_gizmos};
    PhaseList& list = phases_[static_cast<int>(phase)];
    // A nested call would compact the same list under the outer loop.
    if (list.running) return;
    if (!list.joining.empty()) {
        sort_by_creation(list.joining);
        const auto joined = list.members.insert(list.members.end(), list.joining.begin(), list.joining.end());
        // Both halves are sorted, so merging restores the order: members 2, 5, 9 with 3, 7 joining
        // become 2, 3, 5, 7, 9. Those that join during the pass wait in joining for the next one,
        // which keeps the iterators below valid.
        std::ranges::inplace_merge(list.members, joined, {}, &Component::serial);
        list.joining.clear();
    }

    const auto callback = callbacks[static_cast<int>(phase)];
    const auto takes_part = [&](Component* component) {
        return component->live_ && (component->wanted_phases_ & bit(phase));
    };
    list.running = true;
    auto kept = list.members.begin();
    for (Component* component : list.members) {
        if (takes_part(component)) component->guarded([&] { (component->*callback)(); });
        // Asked again because the callback may have disabled the component or left the phase. Kept
        // entries are moved forward over dropped ones, and clearing the listed bit lets a dropped
        // one join later.
        if (takes_part(component)) {
            *kept++ = component;
        } else {
            component->listed_phases_ &= ~bit(phase);
        }
    }
    list.members.erase(kept, list.members.end());
    list.running = false;
}

RoutineHandle Lifecycle::start_routine(Component& owner, Routine routine, std::shared_ptr<void> captures) {
    if (owner.dying_) return {};
    if (!owner.object().active_in_hierarchy_) {
        log_warning("{}: a routine cannot start on an inactive object", owner.object().path());
        return {};
    }
    const auto fiber = std::make_shared<Fiber>(owner, std::move(routine), std::move(captures));
    fibers_.push_back(fiber);
    // Listed before it starts, so routines that it starts in turn come after it. The local pointer
    // holds the fiber even if the list reallocates.
    fiber->start();
    return RoutineHandle(fiber);
}

void Lifecycle::run_routines(bool frame_is_ending) {
    // Those that start meanwhile have had their turn.
    for (std::size_t i = 0, count = fibers_.size(); i < count; ++i) fibers_[i]->poll(frame_is_ending);
    std::erase_if(fibers_, [](const auto& fiber) { return fiber->ended(); });
}

void Lifecycle::destroy_at(Ref<Entity> entity, double game_time) {
    if (entity) doomed_.push_back({entity, game_time});
}

void Lifecycle::run_destroys() {
    // The list grows as it is walked: what a dying component destroys goes in the same frame.
    for (std::size_t i = 0; i < doomed_.size(); ++i) {
        // A copy, because the callbacks may append to doomed_ and move its elements.
        const Doomed doomed = doomed_[i];
        if (doomed.due > Clock::now()) continue;
        // The entity is an object or a component; the call that gets an empty handle does nothing.
        engine::destroy_now(doomed.entity.as<Object>());
        engine::destroy_now(doomed.entity.as<Component>());
    }
    // Goes by the handle and not by the time, so an entry also leaves when its entity was
    // destroyed early by other means.
    std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.entity; });
}

// Each step covers the whole group before the next begins. With dying_ set first, no callback can
// create or enable a member again, and refresh sees the live ones as due for on_disable. So all of
// them are disabled before the first on_destroy, which goes to those that were created.
void Lifecycle::wind_down(const std::vector<Component*>& components) {
    for (Component* component : components) component->dying_ = true;
    for (Component* component : components) component->stop_routines();
    for (Component* component : components) refresh(*component);
    for (Component* component : components) {
        if (component->created_) component->guarded([&] { component->on_destroy(); });
        component->end_subscriptions();
    }
}

void Lifecycle::destroy_now(std::span<Object* const> objects) {
    std::vector<Object*> tops;
    // Objects already dying are left to the call that is destroying them, as when an on_destroy
    // destroys its own object.
    std::ranges::copy_if(objects, std::back_inserter(tops), [](Object* object) { return !object->dying_; });

    // The callbacks may add to what is dying, and that has to go too.
    for (;;) {
        // Marks the tree afresh each round. If an on_destroy adds a child with a component, the
        // next round finds that component not yet dying and winds it down; a round that finds none
        // ends the loop.
        for (Object* top : tops) top->walk(Inactive::include, [](Object& object) { object.dying_ = true; });
        std::vector<Component*> components = components_below(tops);
        std::erase_if(components, [](Component* component) { return component->dying_; });
        if (components.empty()) break;
        wind_down(components);
    }
    for (Object* top : tops) bury(*top);
}

// Handles expire now, while the tree moves to the graveyard whole, with its children and
// components still in place.
void Lifecycle::bury(Object& top) {
    top.walk(Inactive::include, [](Object& object) {
        object.active_in_hierarchy_ = false;
        object.expire();
        for (const auto& component : object.components_) component->expire();
    });
    graveyard_.push_back(take_out(top.siblings(), top));
}

void Lifecycle::destroy_now(Component& component) {
    if (component.dying_) return;
    wind_down({&component});
    component.expire();
    graveyard_.push_back(take_out(component.object_->components_, component));
}

void Lifecycle::collect_garbage() {
    // Destructors may destroy more, hence the loop and the exchange. The phase lists hold plain
    // pointers and must let go of the dead before they are freed.
    while (!graveyard_.empty()) {
        const auto is_dead = [](Component* component) { return component->dying_; };
        for (PhaseList& list : phases_) {
            std::erase_if(list.members, is_dead);
            std::erase_if(list.joining, is_dead);
        }
        std::exchange(graveyard_, {}).clear();
    }
}

SceneChange Lifecycle::change_scenes(std::function<void()> change) {
    const auto done = std::make_shared<bool>(false);
    // The change is dropped, and the handle's flag stays false.
    if (world().shutting_down()) return SceneChange(done);

    scene_changes_.push_back([done, change = std::move(change)] {
        *done = true;
        change();
    });
    if (!world().in_frame()) run_scene_changes();
    return SceneChange(done);
}

void Lifecycle::run_scene_changes() {
    // A change asked for from within a change is left to the loop already running, which takes it
    // in turn.
    if (std::exchange(changing_scenes_, true)) return;
    while (!scene_changes_.empty()) {
        // Moved out and popped first, as the change may add to the queue.
        const auto change = std::move(scene_changes_.front());
        scene_changes_.pop_front();
        try {
            change();
        } catch (const std::exception& error) {
            log_line(LogLevel::exception, error.what());
        }
    }
    changing_scenes_ = false;
}

void Lifecycle::load(const Blueprint& blueprint, LoadMode mode) {
    Scene& scene = *scenes.emplace_back(std::make_unique<Scene>(blueprint.name));
    // The new scene is last, so unloading from the front spares it. From A and B with A active,
    // loading C makes B active, then C.
    if (mode == LoadMode::single) {
        while (scenes.size() > 1) unload(*scenes.front());
    }
    refresh(build(blueprint.children, nullptr, &scene));
    Clock::stir();
    world().on_scene_loaded(scene);
}

void Lifecycle::unload(Scene& scene) {
    // Announced while the scene's objects are still there.
    world().on_scene_unloading(scene);
    // A root that is dying already may be the one that asked for this. It leaves once its callbacks have returned.
    while (!std::ranges::all_of(scene.roots_, [](const auto& root) { return root->dying_; })) {
        std::vector<Object*> roots;
        for (const auto& root : scene.roots_) roots.push_back(root.get());
        destroy_now(roots);
    }

    scene.expire();
    // The scene outlives this call in the graveyard: roots still dying need its list when bury
    // takes them out.
    graveyard_.push_back(take_out(scenes, scene));
    if (scenes.empty()) scenes.push_back(std::make_unique<Scene>(""));
    if (active_scene == &scene) active_scene = scenes.front().get();
}

void Lifecycle::move_to_scene(Object& root, Scene& scene) {
    if (root.dying_ || root.scene_ == &scene) return;
    // Needs a true root, and must come before scene_ changes, since siblings() finds the old list
    // through it.
    scene.roots_.push_back(take_out(root.siblings(), root));
    root.walk(Inactive::include, [&](Object& object) { object.scene_ = &scene; });
}

void Lifecycle::destroy_everything() {
    // Latest first: the managers are made early, and those who rely on them look for them as they go.
    while (!all_roots().empty()) {
        // The roots are listed anew each time, as callbacks may add or remove some.
        destroy_now(std::array{all_roots().back()});
    }
    scene_changes_.clear();
    collect_garbage();
}

}  // namespace engine::detail
