/*
 * Registers a level's scoring settings with the engine and answers what they ask for at the
 * current difficulty. The getters that depend on it choose between the normal and the Hard value
 * at each call and store nothing, so they dereference TrackedInfos::instance every time, and it
 * must exist by then.
 */
#include "game/flow/levels/score_parameters.h"

#include "engine/scene/describe.h"
#include "game/flow/progress/tracked_infos.h"

namespace game {
namespace {

bool hard() { return TrackedInfos::instance->is_hard(); }

}  // namespace

void HardModeParameters::describe(engine::Describe<HardModeParameters>& type) {
    type.field("hardModeTimeout", &HardModeParameters::hardModeTimeout).in("s").at_least(1);
    type.field("timeSuggested", &HardModeParameters::timeSuggested).in("s").at_least(1);
    type.field("ballsSuggested", &HardModeParameters::ballsSuggested).at_least(1);
}

void ArcadeModeParameters::describe(engine::Describe<ArcadeModeParameters>& type) {
    type.field("timeout", &ArcadeModeParameters::timeout).in("s").at_least(1);
    type.field("hardModeTimeout", &ArcadeModeParameters::hardModeTimeout).in("s").at_least(1);
    type.field("maxArcadeScore", &ArcadeModeParameters::maxArcadeScore);
    type.field("endArcadeScore", &ArcadeModeParameters::endArcadeScore);
}

void ScoreParameters::describe(engine::Describe<ScoreParameters>& type) {
    type.field("ballsSuggested", &ScoreParameters::ballsSuggested).at_least(1);
    type.field("perfectScore", &ScoreParameters::perfectScore);
    type.field("timeSuggested", &ScoreParameters::timeSuggested).in("s").at_least(1);
    type.field("arcadeModeParameters", &ScoreParameters::arcadeModeParameters);
    type.field("hardModeParameters", &ScoreParameters::hardModeParameters);
}

int ArcadeModeParameters::current_timeout() const { return hard() ? hardModeTimeout : timeout; }

// A maximum of zero or less gives 0 instead of a division by zero. The share is not capped: 150
// points against a maximum of 100 give 1.5.
float ArcadeModeParameters::gauge(int score) const {
    return maxArcadeScore > 0 ? static_cast<float>(score) / static_cast<float>(maxArcadeScore) : 0;
}

int ScoreParameters::TimeSuggested() const { return hard() ? hardModeParameters.timeSuggested : timeSuggested; }

int ScoreParameters::BallsSuggested() const { return hard() ? hardModeParameters.ballsSuggested : ballsSuggested; }

std::string ScoreParameters::timeSuggestedToString() const { return clock_text(static_cast<float>(TimeSuggested())); }

std::string clock_text(float seconds) {
    // 75.9 becomes 75, hence "01:15". Without the zero floor, -5 would print as "00:-5". Minutes
    // do not roll over into hours, so 3725 gives "62:05".
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

}  // namespace game
