/*
 * Runs the states of an Animator. The system ticks enabled animators once a frame, apart from
 * those on physics time, which tick in fixed_update. A tick may follow a transition, and then
 * advances the current state: it moves the time on, begins the state if it is new, poses the rig,
 * raises the cues passed and goes on to `next`. Behaviours and cues can call play in the midst of
 * this, so advance and raise_cues compare `entries_` with its earlier value and stop when another
 * state has been entered.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator_state.h"
#include "engine/scene/describe.h"
#include "engine/scene/world.h"

namespace engine {

namespace detail {

/// Ticks the enabled animators in order of creation.
class AnimationSystem final : public System {
public:
    void add(Animator& animator) {
        // Kept sorted by serial, so that disabling and enabling an animator does not change its
        // turn.
        animators_.insert(std::ranges::upper_bound(animators_, animator.serial(), {}, &Animator::serial), &animator);
    }
    void remove(Animator& animator) { std::erase(animators_, &animator); }

    /// An animator that another one enables or starts shows its first pose in this frame all the same.
    void animate() override {
        tick_those([](const Animator&) { return true; });
        // Later rounds tick animators whose state has not begun, whether another started it or
        // `next` led to it. The limit stops animators that keep starting each other; what is left
        // waits for the next frame.
        for (int round = 0; round < max_rounds; ++round) {
            if (!tick_those([](const Animator& animator) { return animator.current_ && !animator.begun_; })) break;
        }
        // A looping state is ambient motion; one that runs to an end, such as a panel springing open, is not.
        if (std::ranges::any_of(animators_, [](const Animator* animator) {
                return animator->heads_for_an_end() && animator->active_and_enabled();
            }))
            Clock::stir();
    }

private:
    static constexpr int max_rounds = 4;

    bool tick_those(bool (*wanted)(const Animator&)) {
        // Gathered before any tick runs, since a tick may enable or disable animators and so
        // change `animators_` under the loop. For the same reason each one is tested again before
        // its turn.
        due_.clear();
        for (Animator* animator : animators_) {
            if (animator->timing != Animator::Timing::physics && wanted(*animator)) due_.emplace_back(animator);
        }
        for (const Ref<Animator>& animator : due_) {
            if (animator && animator->active_and_enabled()) animator->guarded([&] { animator->tick(); });
        }
        return !due_.empty();
    }

    std::vector<Animator*> animators_;
    std::vector<Ref<Animator>> due_;
};

}  // namespace detail

namespace {

/// Seconds. A sum of frame times falls just short of the moment that it stands for.
constexpr double rounding = 1e-4;

/// Sets a flag for as long as it exists.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

void StateBehaviour::describe(Describe<StateBehaviour>& type) {
    type.method("on_state_enter", &StateBehaviour::on_state_enter);
}

void Animator::describe(Describe<Animator>& type) {
    type.field("states", &Animator::states);
    type.field("when", &Animator::when);
    type.field("start", &Animator::start);
    type.field("timing", &Animator::timing);
    type.field("leave", &Animator::leave);
    type.field("blend", &Animator::blend).in("s").at_least(0);
    type.field("speed", &Animator::speed).at_least(0);
    type.field("phase", &Animator::phase).range(0, 1);
    type.property("state", &Animator::state);
    type.property("playing", &Animator::playing);
    type.method("play", [](Animator& self, std::string_view state) { self.play(state); });
    type.method("set_trigger", [](Animator& self, std::string_view name) { self.set_trigger(name); });
    type.method("set_flag", &Animator::set_flag);
    type.method("set_float", &Animator::set_float);
}
ENGINE_TYPE(Animator);

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
    return static_cast<int>(hash);
}

void Animator::on_loaded() {
    // The rig must exist first, because the constructor of a state binds its clip to it.
    rig_ = std::make_unique<detail::Rig>(object());
    const Value all = expand_animation_file(states);
    for (const auto& [name, data] : all.entries()) {
        states_.push_back(std::make_unique<State>(name, data, *rig_, object()));
    }
    transitions_ = detail::parse_transitions(when);

    // The results are dropped: these lookups make a misspelt state fail at loading rather than
    // when it is first reached.
    if (!start.empty()) state_named(Value(start).with_source(states.source()));
    for (const detail::Transition& transition : transitions_) state_named(transition.target);
    for (const auto& state : states_) {
        if (!state->next.is_none()) state_named(state->next);
        for (const detail::Transition& transition : state->transitions) state_named(transition.target);
    }
}

void Animator::on_enable() {
    world().system<detail::AnimationSystem>().add(*this);
    // Time spent disabled does not count as elapsed.
    last_tick_ = now();
    // A state played while disabled takes the place of `start` for this one enabling. Without a
    // `start`, the current state goes on from where it stopped.
    if (std::exchange(awaited_, false) || start.empty()) return;
    enter(state_named(start));
    // A phase of 0.25 in a ping-pong clip of 2 seconds, whose period is 4, begins at 1 second.
    // Cues before that moment are skipped.
    time_ = phase * current_->period();
}

void Animator::on_disable() { world().system<detail::AnimationSystem>().remove(*this); }

void Animator::fixed_update() {
    if (timing == Timing::physics) tick();
}

void Animator::play(std::string_view state) {
    if (State* found = find_state(hash(state))) return change_to(*found);
    log_error("{} has no animation state '{}'", object().path(), state);
}

void Animator::play(int state_hash) {
    if (State* found = find_state(state_hash)) return change_to(*found);
    log_error("{} has no animation state with the hash {}", object().path(), state_hash);
}

void Animator::set_trigger(std::string_view name) { set_trigger(hash(name)); }

void Animator::set_trigger(int name_hash) {
    // Plain conditions count here, not `not` or comparisons. Nothing is stored, so a trigger that
    // finds neither a transition nor a state is forgotten, unlike a flag.
    const auto* transition = find_transition([&](const detail::Transition& candidate) {
        return candidate.test == detail::Transition::Test::set && hash(candidate.parameter) == name_hash;
    });
    if (State* state = transition ? &state_named(transition->target) : find_state(name_hash)) change_to(*state);
}

void Animator::set_float(std::string_view name, float value) {
    for (auto& [known, stored] : parameters_) {
        if (known != name) continue;
        stored = value;
        return;
    }
    parameters_.emplace_back(name, value);
}

float Animator::get_float(std::string_view name) const {
    for (const auto& [known, value] : parameters_) {
        if (known == name) return value;
    }
    return 0;
}

const AnimationClip* Animator::current_clip() const { return current_ ? &current_->clip : nullptr; }

std::string Animator::state() const { return current_ ? current_->clip.name : ""; }

float Animator::state_length() const { return current_ ? current_->clip.length : 0; }

std::vector<const AnimationClip*> Animator::clips() const {
    std::vector<const AnimationClip*> all;
    for (const auto& state : states_) all.push_back(&state->clip);
    return all;
}

const AnimationClip* Animator::find_clip(std::string_view name) const {
    const State* state = find_state(hash(name));
    return state ? &state->clip : nullptr;
}

Animator::State* Animator::find_state(int state_hash) const {
    const auto found = std::ranges::find(states_, state_hash, &State::hash);
    return found == states_.end() ? nullptr : found->get();
}

Animator::State& Animator::state_named(const Value& name) const {
    const std::string text = name.as_text();
    if (State* state = find_state(hash(text))) return *state;
    std::vector<std::string_view> known;
    for (const auto& state : states_) known.push_back(state->clip.name);
    name.fail(fmt::format("there is no state '{}'{}", text, suggest(text, known)));
}

const detail::Transition* Animator::find_transition(
    const std::function<bool(const detail::Transition&)>& wanted) const {
    if (current_) {
        const auto own = std::ranges::find_if(current_->transitions, wanted);
        if (own != current_->transitions.end()) return &*own;
    }
    const auto common = std::ranges::find_if(transitions_, wanted);
    return common == transitions_.end() ? nullptr : &*common;
}

double Animator::now() const {
    return timing == Timing::game ? Clock::now() : timing == Timing::real ? Clock::real_now() : Clock::fixed_now();
}

// Held at zero, so that a clock set back cannot rewind the state.
double Animator::elapsed() const { return std::max((now() - last_tick_) * speed, 0.0); }

void Animator::change_to(State& state) {
    // `advancing_` keeps a play from inside a cue or behaviour from advancing the outgoing state a
    // second time. Closing may itself enter another state, through a cue or `next`; the enter
    // below comes after it, so the state asked for wins.
    if (current_ && !finished_ && !current_->loops() && !advancing_) close_current();
    enter(state);
    awaited_ = !active_and_enabled();
}

void Animator::close_current() {
    // Routines run before animation, so one that waited for the clip's length gets here a moment ahead of its end.
    if (active_and_enabled() && begun_ && time_ + elapsed() + rounding >= current_->clip.length) return advance();
    if (leave != Leave::finish) return;
    const Raised advancing(advancing_);
    // A state replaced before its first tick has not been begun in the rig, which comes before
    // posing. Its behaviours and cues are not called on this path.
    if (!begun_) rig_->begin(current_->binding, false);
    rig_->pose(current_->binding, current_->clip.length, 1);
}

// Shows nothing yet: the first pose, behaviours and cues come with the next advance. Entering the
// current state again also counts as a new entry.
void Animator::enter(State& state) {
    current_ = &state;
    ++entries_;
    time_ = 0;
    last_tick_ = now();
    begun_ = finished_ = false;
}

bool Animator::heads_for_an_end() const {
    if (!current_ || speed == 0) return false;
    return (!current_->loops() && !finished_) || time_ < current_->blend.value_or(blend);
}

void Animator::tick() {
    const auto* transition =
        find_transition([this](const detail::Transition& test) { return test.passes(get_float(test.parameter)); });
    // A transition to the current state is passed over, or a condition that stays true would
    // restart it at every tick. It still hides those after it, as the search stops at the first
    // that passes.
    if (transition && &state_named(transition->target) != current_) change_to(state_named(transition->target));
    if (current_) advance();
}

void Animator::advance() {
    const Raised advancing(advancing_);
    // `states_` owns the state, so the reference holds even when a call below changes `current_`.
    State& state = *current_;
    const unsigned entry = entries_;
    const bool first = !begun_;
    const double before = time_;
    time_ += elapsed();
    last_tick_ = now();

    const float blend_seconds = state.blend.value_or(blend);
    // A finished state is posed until its blend is over: a clip of 0.1 seconds with a blend of 0.3
    // holds its last pose while the weight grows. Testing the time before this tick lets the one
    // that crosses 0.3 still pose.
    if (finished_ && before >= blend_seconds) return;
    if (first) begin(state);
    // A behaviour has begun another state, and posing this one would overwrite the start of that.
    if (entry != entries_) return;

    const double reached = time_ + rounding;
    const bool ends = !state.loops() && !finished_ && reached >= state.clip.length;
    // Set before the cues are raised, so that `playing` is already false for the calls at the end.
    if (ends) finished_ = true;
    const float weight = blend_seconds > 0 ? eased(Ease::smooth, static_cast<float>(time_) / blend_seconds) : 1;
    rig_->pose(state.binding, finished_ ? state.clip.length : state.clip_time(time_), weight);
    // The first window opens just before the start, to take in a cue at 0. Later ones open exactly
    // where the last closed: going from 0.1 to 0.2 covers 0.1001 to 0.2001, so no cue is missed or
    // raised twice.
    if (entry != entries_ || !raise_cues(state, first ? before - rounding : before + rounding, reached)) return;
    // Time past the end is not carried over. Off physics time, the later rounds of the system show
    // the new state in the same frame.
    if (ends && !state.next.is_none()) enter(state_named(state.next));
}

void Animator::begin(State& state) {
    // Must come before the behaviours: one that plays another state resets the flag, and setting
    // it afterwards would mark that state as begun.
    begun_ = true;
    rig_->begin(state.binding, leave == Leave::restore);
    const Value self{Ref<Entity>(*this)};
    for (const State::Behaviour& behaviour : state.behaviours) {
        behaviour.on_state_enter->call(behaviour.record.get(), {&self, 1});
    }
}

bool Animator::raise_cues(const State& state, double from, double to) {
    const unsigned entry = entries_;
    const double period = state.period();
    const auto pass_at = [&](double time) {
        return state.loops() ? static_cast<int>(std::max(time, 0.0) / period) : 0;
    };
    // Takes cues after `from` and up to `to`, pass by pass. With a period of 1 and a cue at 0.2,
    // going from 0.9 to 2.3 raises it at 1.2 and 2.2. A ping-pong clip raises a cue on the way
    // forward, not again on the way back.
    for (int pass = pass_at(from); pass <= pass_at(to); ++pass) {
        for (std::size_t i = 0; i < state.cues.size(); ++i) {
            const double time = pass * period + state.clip.cues[i].time;
            if (time <= from || time > to) continue;
            guarded([&] { state.cues[i](); });
            // The call may have entered another state or destroyed the animator; either way the
            // remaining cues are dropped.
            if (entry != entries_ || destroyed()) return false;
        }
    }
    return true;
}

}  // namespace engine
