/*
 * Owns the single running world and drives its frame. `step` alternates between the `Lifecycle`,
 * which runs component callbacks, and the systems, which take their turn through `run`. Destroys
 * and scene changes are held back to the end, when the stages are over. `current_world` is set for
 * the whole life of the world, so callbacks and systems can reach it through `world()`.
 */
#include "engine/scene/world.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/messages.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

using detail::Phase;

World* current_world = nullptr;

}  // namespace

World::World() : lifecycle_(std::make_unique<detail::Lifecycle>()) {
    if (current_world) throw std::logic_error("there is a world already");
    // Set before the reset hooks run, so that they can already use `world()`.
    current_world = this;
    detail::discard_posted();
    for (const Type* type : all_types()) type->reset_statics();
}

World::~World() {
    shutting_down_ = true;
    lifecycle_->notify_app_quit();
    // Objects go while the systems still exist, so that their callbacks can use them.
    lifecycle_->destroy_everything();
    detail::discard_posted();
    while (!systems_.empty()) {
        // A system's destructor may still ask for the earlier ones.
        const NamedSystem last = std::move(systems_.back());
        // `last` dies at the end of this pass, when the list no longer holds it, so a search from
        // its destructor meets only systems added before it.
        systems_.pop_back();
    }
    lifecycle_.reset();
    current_world = nullptr;
}

World* World::current() { return current_world; }

World& world() {
    if (!current_world) throw std::logic_error("there is no world");
    return *current_world;
}

void World::step() {
    detail::Lifecycle& life = *lifecycle_;
    const auto run_phase = [&](Phase phase) {
        // Components that have become due since the last phase are started before it runs.
        life.run_starts();
        life.run_phase(phase);
    };

    Clock::begin_frame();
    in_frame_ = true;
    life.run_starts();
    run(&System::poll);
    detail::deliver_posted();
    run(&System::read_input);
    run(&System::dispatch_input);
    // Runs as often as the clock has steps due, which may be not at all in a frame.
    while (Clock::next_fixed_step()) {
        run_phase(Phase::fixed_update);
        run(&System::simulate);
    }
    run_phase(Phase::update);
    life.run_routines(false);
    life.run_starts();
    run(&System::animate);
    run_phase(Phase::late_update);
    run(&System::settle);
    run(&System::render);
    life.run_routines(true);
    run(&System::end_frame);
    life.run_destroys();
    in_frame_ = false;

    // Comes after `in_frame_` is cleared and the deferred destroys are done, so loading and
    // unloading do not cut into a stage.
    life.run_scene_changes();
    life.collect_garbage();
}

void World::run(void (System::*stage)()) {
    // By index, since a stage may ask for a new system.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        // Caught for each system, so that one failure is logged and the others still get their
        // turn.
        try {
            (systems_[i].system.get()->*stage)();
        } catch (const std::exception& error) {
            log_line(LogLevel::exception, error.what());
        }
    }
}

void World::run_gui() { lifecycle_->run_phase(Phase::gui); }
void World::run_gizmos() { lifecycle_->run_phase(Phase::gizmos); }

void World::set_app_paused(bool paused) {
    // Repeating the current state notifies nobody.
    if (std::exchange(app_paused_, paused) != paused) lifecycle_->notify_app_pause(paused);
}

System* World::find_system(const std::type_info& type) const {
    for (const NamedSystem& named : systems_) {
        // Matches the exact type it was added under; asking for a base class does not find it.
        if (named.type == &type) return named.system.get();
    }
    return nullptr;
}

System& World::add_system(const std::type_info& type, std::unique_ptr<System> system) {
    systems_.push_back({&type, std::move(system)});
    // The reference survives growth of the list, since the system lives on the heap and only its
    // pointer moves.
    return *systems_.back().system;
}

}  // namespace engine
