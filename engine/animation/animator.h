#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

class Animator;

namespace detail {
class AnimationSystem;
class Rig;
struct AnimatorState;
struct Transition;
}  // namespace detail

/// A record that is told whenever its state begins. Derive from it, describe it with `extends<StateBehaviour>()`, enter
/// it with `ENGINE_TYPE`, and list it under the state's `behaviours`.
struct StateBehaviour {
    virtual ~StateBehaviour() = default;
    static void describe(Describe<StateBehaviour>& type);

    virtual void on_state_enter(Animator&) {}
};

/// Plays one named state at a time, on any described field of its object and of those below: see docs/animation.md.
///
///     Animator:
///       start: Open
///       states:
///         Open:
///           Panel:scale: {0: 0.6, 0.35 spring: 1}
///           CanvasGroup.alpha: {0: 0, 0.15: 1}
///         Close:
///           Panel:scale: {0.2 anticipate: 0}
///           events: {end: Popup.Closed}
class Animator : public Component {
public:
    enum class Timing {
        game,     ///< It stands still while the game is paused.
        real,     ///< For what shows during a pause.
        physics,  ///< In the physics step, for what moves colliders.
    };

    /// What becomes of the fields that a state has moved, when another begins.
    enum class Leave {
        stay,     ///< They stay as they are.
        finish,   ///< They jump to the state's end, so that no panel is left half open.
        restore,  ///< They go back to rest, unless the new state moves them. It suits characters.
    };

    Value states;       ///< Clips by name, or the path of a file of them, such as `animations/monkey`.
    Value when;         ///< Conditions that lead to a state from any other.
    std::string start;  ///< The state that begins whenever it is enabled. Without one it waits for `play`.
    Timing timing = Timing::game;
    Leave leave = Leave::stay;
    float blend = 0;  ///< Seconds over which a new state takes over from the pose before it.
    float speed = 1;
    float phase = 0;  ///< The share of `start` that is skipped, to keep neighbours out of step.

    Animator();
    ~Animator() override;
    static void describe(Describe<Animator>& type);

    /// A number that stands for the name of a state or trigger.
    static int hash(std::string_view name);

    /// Begins the state, or begins it again. Its first pose shows in this frame, or once the animator is enabled.
    /// An unknown state is logged as an error.
    void play(std::string_view state);
    void play(int state_hash);

    /// Follows the `when` that names it, or else plays the state of that name. With neither, nothing happens.
    void set_trigger(std::string_view name);
    void set_trigger(int name_hash);
    /// Flags and floats are what `when` conditions ask about. Unset ones are false and 0.
    void set_flag(std::string_view name, bool on) { set_float(name, on ? 1 : 0); }
    bool flag(std::string_view name) const { return get_float(name) != 0; }
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;

    /// The current state's clip, from the moment of `play`; null before any.
    const AnimationClip* current_clip() const;
    /// Empty before any.
    std::string state() const;
    /// Seconds; 0 without a state.
    float state_length() const;
    /// Seconds since the state began.
    float state_time() const { return static_cast<float>(time_); }
    /// There is a state, and it loops or has not reached its end.
    bool playing() const { return current_ && !finished_; }

    /// One for each state, of the same name, in the order written.
    std::vector<const AnimationClip*> clips() const;
    /// Null when there is none.
    const AnimationClip* find_clip(std::string_view name) const;

private:
    friend detail::AnimationSystem;
    using State = detail::AnimatorState;

    void on_loaded() override;
    void on_enable() override;
    void on_disable() override;
    void fixed_update() override;

    State* find_state(int state_hash) const;
    State& state_named(const Value& name) const;
    /// The first of the current state's, or else of the animator's own, that `wanted` accepts.
    const detail::Transition* find_transition(const std::function<bool(const detail::Transition&)>& wanted) const;
    /// Seconds of animation since the last tick.
    double elapsed() const;
    double now() const;

    /// Its state plays once and has not ended, or is still taking over from the pose before it.
    bool heads_for_an_end() const;
    void change_to(State& state);
    void close_current();
    void enter(State& state);
    void tick();
    void advance();
    void begin(State& state);
    /// False when one of them began another state.
    bool raise_cues(const State& state, double from, double to);

    std::unique_ptr<detail::Rig> rig_;
    std::vector<std::unique_ptr<State>> states_;
    std::vector<detail::Transition> transitions_;
    std::vector<std::pair<std::string, float>> parameters_;
    State* current_ = nullptr;
    double time_ = 0;
    double last_tick_ = 0;  ///< On the clock that `timing` names.
    unsigned entries_ = 0;  ///< Counts the states begun, to notice a call that begins another.
    bool begun_ = false;    ///< The current state has shown its first pose.
    bool finished_ = false;
    bool awaited_ = false;  ///< The current state was asked for while the animator was disabled.
    bool advancing_ = false;
};

}  // namespace engine
