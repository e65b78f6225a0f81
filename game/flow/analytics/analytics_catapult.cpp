/*
 * Turns the game's moments into named events with parameter lists and hands them to
 * `AnalyticsNubo::AddEvent`. The mission events build their lists through shared helpers, so names
 * and order agree between them. Nothing is stored here between calls.
 */
#include "game/flow/analytics/analytics_catapult.h"

#include "vexo/hub/analytics/analytics_nubo.h"

namespace game {
namespace {

using vexo::AnalyticsNubo;
using vexo::AnalyticsParameters;

// The part common to the mission events. The keys are part of the recorded data, so renaming one
// changes the events.
AnalyticsParameters mission(const std::string& id, const std::string& name, bool is_tutorial) {
    return {{"missionID", id}, {"missionName", name}, {"isTutorial", is_tutorial}};
}

// Takes the list by value, so a temporary can be extended and returned. The outcome follows the
// three mission fields, making seven in all. The cast drops the fraction: 42.9 seconds is sent as
// 42.
AnalyticsParameters with_outcome(AnalyticsParameters parameters, float duration, int stars, int hits, int misses) {
    parameters.insert(parameters.end(), {{"missionDuration", static_cast<int>(duration)},
                                         {"nbStarsUnlocked", stars},
                                         {"nbTargetHit", hits},
                                         {"nbTargetMissed", misses}});
    return parameters;
}

}  // namespace

// Built on the first call. The event methods are static and do not need it.
AnalyticsCatapult& AnalyticsCatapult::singleton() {
    static AnalyticsCatapult instance;
    return instance;
}

// Sends no outcome, as the mission has only begun.
void AnalyticsCatapult::MissionStarted(const std::string& missionID, const std::string& missionName, bool isTutorial) {
    AnalyticsNubo::AddEvent("missionStarted", mission(missionID, missionName, isTutorial));
}

void AnalyticsCatapult::MissionCompleted(const std::string& missionID, const std::string& missionName, bool isTutorial,
                                         float missionDuration, int starUnlocked, int targetHit, int targetMissed) {
    AnalyticsNubo::AddEvent("missionCompleted", with_outcome(mission(missionID, missionName, isTutorial),
                                                             missionDuration, starUnlocked, targetHit, targetMissed));
}

// Sends the same seven parameters as a completed mission; only the event name tells them apart.
void AnalyticsCatapult::MissionFailed(const std::string& missionID, const std::string& missionName, bool isTutorial,
                                      float missionDuration, int starUnlocked, int targetHit, int targetMissed) {
    AnalyticsNubo::AddEvent("missionFailed", with_outcome(mission(missionID, missionName, isTutorial), missionDuration,
                                                          starUnlocked, targetHit, targetMissed));
}

void AnalyticsCatapult::Customization(const std::string& gifType) {
    AnalyticsNubo::AddEvent("customization", {{"gifType", gifType}});
}

}  // namespace game
