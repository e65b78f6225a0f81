#pragma once

#include <string>

namespace game {

/// The game's analytics events. The hub drops them while analytics is off.
class AnalyticsCatapult {
public:
    static AnalyticsCatapult& singleton();

    static void MissionStarted(const std::string& missionID, const std::string& missionName, bool isTutorial);
    /// The duration is sent in whole seconds.
    static void MissionCompleted(const std::string& missionID, const std::string& missionName, bool isTutorial,
                                 float missionDuration, int starUnlocked, int targetHit, int targetMissed);
    static void MissionFailed(const std::string& missionID, const std::string& missionName, bool isTutorial,
                              float missionDuration, int starUnlocked, int targetHit, int targetMissed);
    /// An element was chosen for colouring.
    static void Customization(const std::string& gifType);
};

}  // namespace game
