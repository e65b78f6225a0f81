#pragma once

#include <string>

namespace engine {
template <class T>
class Describe;
}

namespace game {

struct HardModeParameters {
    int hardModeTimeout = 45;  ///< Seconds from the first shot until the level is lost.
    int timeSuggested = 30;
    int ballsSuggested = 10;

    static void describe(engine::Describe<HardModeParameters>& type);
};

struct ArcadeModeParameters {
    int timeout = 45;          ///< Seconds from the first shot until the level ends.
    int hardModeTimeout = 30;  ///< The same in Hard.
    int maxArcadeScore = 0;    ///< Fills the gauge.
    int endArcadeScore = 0;    ///< Ends the level early.

    /// For the current difficulty.
    int current_timeout() const;
    /// The share of the gauge that a score fills; 0 when there is no maximum.
    float gauge(int score) const;

    static void describe(engine::Describe<ArcadeModeParameters>& type);
};

/// What a level asks for its second and third star.
struct ScoreParameters {
    int ballsSuggested = 0;
    int perfectScore = 0;
    int timeSuggested = 0;  ///< Seconds.
    ArcadeModeParameters arcadeModeParameters;
    HardModeParameters hardModeParameters;

    /// For the current difficulty.
    int TimeSuggested() const;
    int BallsSuggested() const;
    std::string timeSuggestedToString() const;

    static void describe(engine::Describe<ScoreParameters>& type);
};

/// "01:15". Fractions are cut off, and nothing is shown below "00:00".
std::string clock_text(float seconds);

}  // namespace game
