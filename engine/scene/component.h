#pragma once

#include <functional>
#include <string>

#include "engine/base/clock.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {

class Collider;
struct Collision;

/// One thing that an object does. Derive from it, override the callbacks that you need, and list what data may set
/// and call in a `static void describe(engine::Describe<T>&)`: see describe.h.
///
/// An exception ends only the callback or routine that it arose in, and is logged with the object's path.
class Component : public Entity, public Subscriber {
public:
    ~Component() override;
    static void describe(Describe<Component>& type);

    /// Not available in the constructor.
    Object& object() const;
    /// Its entry in the registry; that of `Component` when it has none.
    const Type& type() const;

    /// Its own flag.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// Between `on_enable` and `on_disable`.
    bool active_and_enabled() const { return live_; }
    /// Rises in order of creation, which is the order of callbacks.
    std::uint64_t serial() const { return serial_; }

    /// Runs the routine up to its first wait. It outlives this component's disabling, and ends when the object is
    /// deactivated or the component destroyed. On an inactive object it is refused with a warning.
    RoutineHandle start_routine(Routine routine);
    /// For a lambda that is a coroutine: its captures are kept for as long as it runs. Pass it uncalled.
    RoutineHandle start_routine(std::function<Routine()> lambda);
    /// A routine that waits this much game time and then calls.
    RoutineHandle call_after(float seconds, std::function<void()> call);
    void stop_routines();

    /// Runs `callback()` as one of this component's own: an exception is logged and goes no further.
    template <class Callback>
    void guarded(Callback&& callback) {
        try {
            callback();
        } catch (...) {
            log_current_exception();
        }
    }

    // Raised by physics after its step, on disabled components too.
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_collision_stay(const Collision&) {}
    virtual void on_collision_exit(const Collision&) {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}

protected:
    Component();

    /// Its settings have been applied; also on an inactive object. For checking and deriving values.
    virtual void on_loaded() {}
    /// Once, when its object is first active, enabled or not. Objects that appear together are all created before
    /// any is enabled.
    virtual void on_create() {}
    virtual void on_enable() {}
    /// Once, before its first update or physics step.
    virtual void on_start() {}
    virtual void on_disable() {}
    /// Only if it was created. Objects that go together can still reach each other here.
    virtual void on_destroy() {}
    /// Its object, or an ancestor, has a new parent. Only once it is created.
    virtual void on_reparented() {}
    /// The system suspends or resumes the app.
    virtual void on_app_pause(bool) {}
    /// Before anything is disabled or destroyed.
    virtual void on_app_quit() {}

private:
    friend detail::Lifecycle;
    friend detail::Fiber;
    friend Object;

    // Called while active and enabled. Each default takes the component off that list, so what is not overridden
    // costs nothing.
    virtual void fixed_update();
    virtual void update();
    virtual void late_update();
    /// The immediate-mode GUI; only in frames that are drawn.
    virtual void on_gui();
    /// Only while gizmos are shown.
    virtual void on_draw_gizmos();

    void log_current_exception() const;

    Object* object_ = nullptr;
    bool enabled_ = true, live_ = false, created_ = false, started_ = false, dying_ = false;
    std::uint8_t wanted_phases_ = 0xff, listed_phases_ = 0;
    std::uint64_t serial_;
    std::vector<std::shared_ptr<detail::Fiber>> fibers_;
};

}  // namespace engine
