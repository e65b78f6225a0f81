#pragma once

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

/// A part of the engine that takes its turn in every frame, such as physics. The stages are listed in the order in
/// which they run; within one, systems run in the order in which they were first asked for.
class System {
public:
    virtual ~System() = default;

    /// The window and devices hand over what has arrived. Posted messages are delivered next.
    virtual void poll() {}
    /// This frame's keys, pointers and buttons are settled.
    virtual void read_input() {}
    /// The UI reacts to them.
    virtual void dispatch_input() {}
    /// In each physics step, after the components' `fixed_update`. Then come `update` and the routines.
    virtual void simulate() {}
    /// Then comes `late_update`.
    virtual void animate() {}
    /// Everything has moved: layout, particles, sound.
    virtual void settle() {}
    /// Then come the routines that wait for the end of the frame, and the deferred destroys.
    virtual void render() {}
    virtual void end_frame() {}
};

/// The running program: its scenes, its systems and the frame that drives them. There is one at a time.
class World {
public:
    /// Starts with one empty scene. Start the clock first.
    World();
    /// Tells the components that the app quits, then destroys every object, then the systems.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Null when there is none.
    static World* current();

    /// Runs one frame.
    void step();
    bool in_frame() const { return in_frame_; }

    /// Made on first use, and kept until every object is gone.
    template <class T>
    T& system() {
        if (T* found = find_system<T>()) return *found;
        return static_cast<T&>(add_system(typeid(T), std::make_unique<T>()));
    }
    template <class T>
    T* find_system() const {
        return static_cast<T*>(find_system(typeid(T)));
    }

    /// For the renderer: each calls that callback of every enabled component.
    void run_gui();
    void run_gizmos();

    /// Tells the components through `on_app_pause`. Losing the focus is no pause.
    void set_app_paused(bool paused);
    /// Whoever runs the frames stops after this one.
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    /// True while the world is being destroyed: nothing should be created on demand any more.
    bool shutting_down() const { return shutting_down_; }

    /// After the scene's components are enabled, before they start.
    Event<Scene&> on_scene_loaded;
    Event<Scene&> on_scene_unloading;

private:
    friend detail::Lifecycle;

    struct NamedSystem {
        const std::type_info* type;
        std::unique_ptr<System> system;
    };

    System* find_system(const std::type_info& type) const;
    System& add_system(const std::type_info& type, std::unique_ptr<System> system);
    void run(void (System::*stage)());

    std::unique_ptr<detail::Lifecycle> lifecycle_;
    std::vector<NamedSystem> systems_;
    bool in_frame_ = false, app_paused_ = false, quit_requested_ = false, shutting_down_ = false;
};

/// Throws when there is none.
World& world();

}  // namespace engine
