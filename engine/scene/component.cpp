/*
 * Hands a component's flag changes and routines to the shared Lifecycle, and turns exceptions from
 * its callbacks into log lines. A delayed call is wrapped in a small coroutine and started like
 * other routines.
 */
#include "engine/scene/component.h"

#include "engine/scene/describe.h"
#include "engine/scene/fiber.h"
#include "engine/scene/lifecycle.h"

namespace engine {
namespace {

using detail::Lifecycle;
using detail::Phase;

std::atomic<std::uint64_t> components_made = 0;

// Parameters are taken by value, so the coroutine frame owns the callable until the delay is over.
Routine wait_and_call(float delay, std::function<void()> call) {
    co_await seconds(delay);
    call();
}

}  // namespace

void Component::describe(Describe<Component>& type) {
    type.property("enabled", &Component::enabled, &Component::set_enabled);
}

Component::Component() : serial_(++components_made) {}
Component::~Component() = default;

Object& Component::object() const {
    if (!object_) throw std::logic_error("the component is on no object");
    return *object_;
}

const Type& Component::type() const {
    const Type* registered = find_type(typeid(*this));
    return registered ? *registered : type_of<Component>();
}

void Component::set_enabled(bool enabled) {
    enabled_ = enabled;
    if (created_) Lifecycle::get().refresh(*this);
}

RoutineHandle Component::start_routine(Routine routine) {
    return Lifecycle::get().start_routine(*this, std::move(routine), nullptr);
}

RoutineHandle Component::start_routine(std::function<Routine()> lambda) {
    const auto kept = std::make_shared<std::function<Routine()>>(std::move(lambda));
    // A lambda coroutine reaches its captures through the closure object, so the heap copy is the
    // one called, and the routine is given a share in it.
    return Lifecycle::get().start_routine(*this, (*kept)(), kept);
}

RoutineHandle Component::call_after(float seconds, std::function<void()> call) {
    return start_routine(wait_and_call(seconds, std::move(call)));
}

void Component::stop_routines() {
    // The member list is emptied first, so a change to it while a fiber stops cannot upset this
    // loop.
    for (const auto& fiber : std::exchange(fibers_, {})) fiber->stop();
}

// An override that also calls its base version takes itself off the list.
void Component::fixed_update() { Lifecycle::leave_phase(*this, Phase::fixed_update); }
void Component::update() { Lifecycle::leave_phase(*this, Phase::update); }
void Component::late_update() { Lifecycle::leave_phase(*this, Phase::late_update); }
void Component::on_gui() { Lifecycle::leave_phase(*this, Phase::gui); }
void Component::on_draw_gizmos() { Lifecycle::leave_phase(*this, Phase::gizmos); }

void Component::log_current_exception() const {
    std::string what = "an unknown exception";
    try {
        // Rethrows the exception being handled to sort it by type; outside a catch block this
        // would terminate the program.
        throw;
    } catch (const ContentError& mistake) {
        // It names the file and line to mend; which object read it says nothing more to the author.
        return log_line(LogLevel::exception, mistake.what());
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    log_line(LogLevel::exception, fmt::format("{} ({}): {}", object_ ? object_->path() : "", type().name(), what));
}

}  // namespace engine
