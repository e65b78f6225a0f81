#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/rig.h"

namespace engine::detail {

/// One line of a `when`.
struct Transition {
    enum class Test { set, clear, less, at_most, greater, at_least };

    std::string parameter;
    Test test = Test::set;
    float threshold = 0;
    Value target;  ///< The state's name, with where it is written.

    bool passes(float value) const;
};

/// A clip on one animator's objects, and what may follow it.
struct AnimatorState {
    struct Behaviour {
        std::shared_ptr<void> record;
        const Method* on_state_enter;
    };

    /// Throws a `ContentError` for a mistake.
    AnimatorState(std::string name, const Value& written, Rig& rig, Object& object);
    AnimatorState(const AnimatorState&) = delete;

    bool loops() const { return clip.loop != AnimationClip::Loop::once; }
    /// Seconds after which a loop is back at its start.
    double period() const { return clip.loop == AnimationClip::Loop::ping_pong ? 2.0 * clip.length : clip.length; }
    /// The moment of the clip that shows this long after the state began.
    float clip_time(double state_time) const;

    AnimationClip clip;
    int hash;
    Binding binding;
    std::deque<Event<>> cues;  ///< One for each of the clip's.
    std::vector<Transition> transitions;
    std::vector<Behaviour> behaviours;
    Value next;
    std::optional<float> blend;
};

/// Throws a `ContentError` for a condition that cannot be read.
std::vector<Transition> parse_transitions(const Value& when);

}  // namespace engine::detail
