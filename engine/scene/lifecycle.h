#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/blueprint.h"
#include "engine/scene/scene.h"

namespace engine::detail {

/// The callbacks that come round for as long as a component is enabled.
enum class Phase { fixed_update, update, late_update, gui, gizmos, count };

/// The world's private half: it owns the scenes, and is the only one to call a component's life-cycle callbacks.
class Lifecycle {
public:
    Lifecycle();
    static Lifecycle& get();

    // Making objects. A new one is dormant until `refresh` is called on it or above it.

    Object& create_dormant(std::string name, Object* parent, Scene* scene = nullptr);
    /// Builds sibling trees, applies their settings and calls `on_loaded`. On a mistake, nothing is left.
    std::vector<Object*> build(std::span<const Blueprint> blueprints, Object* parent, Scene* scene = nullptr);
    Object& copy(const Object& original, Object* parent);
    /// Takes a component that was attached to a finished object through its first callbacks.
    void awaken(Component& component);

    // Activation

    /// Brings these objects and all below them in line with their active flags.
    void refresh(std::span<Object* const> objects);
    void refresh(Object& object) { refresh(std::array{&object}); }
    /// Enables or disables the component, if it is due.
    void refresh(Component& component);
    void notify_reparented(Object& object);
    void notify_app_pause(bool paused);
    void notify_app_quit();

    // The frame

    void run_starts();
    void run_phase(Phase phase);
    static void leave_phase(Component& component, Phase phase) { component.wanted_phases_ &= ~bit(phase); }
    RoutineHandle start_routine(Component& owner, Routine routine, std::shared_ptr<void> captures);
    void run_routines(bool frame_is_ending);

    // Destruction

    void destroy_at(Ref<Entity> entity, double game_time);
    void destroy_now(std::span<Object* const> objects);
    void destroy_now(Component& component);
    void run_destroys();
    /// Frees what was destroyed. Only where no callback can be running.
    void collect_garbage();

    // Scenes

    Scene persistent{"(persistent)"};
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active_scene = nullptr;

    /// Runs the change after this frame, or at once outside one.
    SceneChange change_scenes(std::function<void()> change);
    void run_scene_changes();
    void load(const Blueprint& blueprint, LoadMode mode);
    void unload(Scene& scene);
    void move_to_scene(Object& root, Scene& scene);
    void destroy_everything();

private:
    struct PhaseList {
        std::vector<Component*> members;  ///< In order of creation.
        std::vector<Component*> joining;
        bool running = false;
    };
    struct Doomed {
        Ref<Entity> entity;
        double due;
    };

    static constexpr std::uint8_t bit(Phase phase) { return 1 << static_cast<int>(phase); }
    static std::vector<Component*> components_below(std::span<Object* const> objects);
    static void update_active_flags(Object& object, std::vector<Component*>& changed);
    static void create(Component& component);
    void build_tree(const Blueprint& blueprint, Object& object, std::vector<std::pair<Component*, const Value*>>& made);
    void copy_tree(const Object& original, Object& object, std::vector<std::pair<Entity*, Entity*>>& twins);
    void join_phases(Component& component);
    void wind_down(const std::vector<Component*>& components);
    void bury(Object& object);
    std::vector<Object*> all_roots() const;

    std::vector<Ref<Component>> starting_;
    std::array<PhaseList, static_cast<int>(Phase::count)> phases_;
    std::vector<std::shared_ptr<Fiber>> fibers_;  ///< In the order started.
    std::vector<Doomed> doomed_;
    std::vector<std::unique_ptr<Entity>> graveyard_;
    std::deque<std::function<void()>> scene_changes_;
    bool changing_scenes_ = false;
};

/// Takes `item` out of a list that owns it.
template <class T>
std::unique_ptr<T> take_out(std::vector<std::unique_ptr<T>>& owners, const T& item) {
    for (auto owner = owners.begin(); owner != owners.end(); ++owner) {
        if (owner->get() != &item) continue;
        std::unique_ptr<T> taken = std::move(*owner);
        owners.erase(owner);
        return taken;
    }
    return nullptr;
}

}  // namespace engine::detail
