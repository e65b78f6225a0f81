/*
 * Builds what an Animator needs to run a state: the clip bound to the rig, its cues as callable
 * events, its behaviours and the ways out of it. Conditions are parsed once here, and later
 * `passes` merely compares a number. clip_time maps the time since the state began to a moment of
 * the clip.
 */
#include "engine/animation/animator_state.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/scene/codec.h"

namespace engine::detail {

namespace {

Transition parse_transition(const Value::Entry& entry) {
    using Test = Transition::Test;
    // The spaces are part of the signs, so " < " does not match inside "Anger <= 0.5". That
    // condition gives the parameter "Anger", the test at_most and the threshold 0.5.
    constexpr std::pair<std::string_view, Test> comparisons[] = {
        {" < ", Test::less}, {" <= ", Test::at_most}, {" > ", Test::greater}, {" >= ", Test::at_least}};

    const std::string& condition = entry.key;
    for (const auto& [sign, test] : comparisons) {
        const std::size_t at = condition.find(sign);
        if (at == condition.npos) continue;
        const Value threshold = Value::scalar(condition.substr(at + sign.size())).with_source(entry.value.source());
        return {condition.substr(0, at), test, threshold.as_float(), entry.value};
    }
    // "Anger>=0.5" without spaces would otherwise pass as the name of a flag that nobody sets.
    if (condition.find_first_of("<=>") != condition.npos) {
        entry.value.fail(fmt::format("cannot read '{}'; write it as in 'Anger >= 0.5'", condition));
    }
    // "not Grounded" also passes while Grounded is unset, since get_float gives 0 for an unknown
    // name.
    if (condition.starts_with("not ")) return {condition.substr(4), Test::clear, 0, entry.value};
    return {condition, Test::set, 0, entry.value};
}

AnimatorState::Behaviour make_behaviour(const Value::Entry& entry, Object& object) {
    const Type& type = type_named(entry.key, entry.value.source());
    AnimatorState::Behaviour behaviour{type.create_record(), type.find_method("on_state_enter", 1)};
    // The type must be one that can create a record and has an `on_state_enter` of one argument,
    // which Animator::begin calls without further checks.
    if (!behaviour.record || !behaviour.on_state_enter) {
        entry.value.fail(fmt::format("{} is no StateBehaviour", entry.key));
    }
    type.apply(behaviour.record.get(), entry.value, {&object});
    return behaviour;
}

}  // namespace

bool Transition::passes(float value) const {
    switch (test) {
    case Test::set: return value != 0;
    case Test::clear: return value == 0;
    case Test::less: return value < threshold;
    case Test::at_most: return value <= threshold;
    case Test::greater: return value > threshold;
    case Test::at_least: return value >= threshold;
    }
    return false;
}

std::vector<Transition> parse_transitions(const Value& when) {
    std::vector<Transition> transitions;
    for (const Value::Entry& entry : when.entries()) transitions.push_back(parse_transition(entry));
    return transitions;
}

AnimatorState::AnimatorState(std::string name, const Value& written, Rig& rig, Object& object)
    : clip(AnimationClip::parse(std::move(name), written)), hash(Animator::hash(clip.name)), binding(rig.bind(clip)) {
    // Expanded again because the clip keeps none of the settings read below, and a file may supply
    // them.
    const Value data = expand_animation_file(written);
    // The clip's cues are already sorted, and raise_cues pairs the two lists by index, so neither
    // may be reordered alone.
    for (const AnimationClip::Cue& cue : clip.cues) decode(cue.calls, cues.emplace_back(), {&object});
    for (const Value::Entry& entry : data["behaviours"].entries()) behaviours.push_back(make_behaviour(entry, object));
    transitions = parse_transitions(data["when"]);
    next = data["next"];
    decode(data["blend"], blend);
}

float AnimatorState::clip_time(double state_time) const {
    if (!loops()) return std::min(static_cast<float>(state_time), clip.length);
    const double time = std::fmod(state_time, period());
    // A ping-pong clip of 2 seconds has a period of 4: at 5 seconds the remainder 1 shows 1, and
    // at 7 the remainder 3 shows 4 - 3 = 1 on the way back. For `repeat` the period is the length,
    // so the first branch applies.
    return static_cast<float>(time <= clip.length ? time : period() - time);
}

}  // namespace engine::detail
