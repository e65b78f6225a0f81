#pragma once

#include <cstdint>
#include <string>

#include "engine/base/ref.h"

namespace vexo {

class AchievementSystemCore;

/// Measures play sessions, and hands each to the hub's queue.
class DataTracker {
public:
    enum class SubSkill { Attention, Motor, Planning };

    struct PlaySessionData {
        std::string start_utc_date, end_utc_date;
        float completion_percentage = 0;  ///< 0 to 1.
        std::uint16_t achievements_completed = 0;
        std::uint16_t achievements_total = 0;
    };

    static DataTracker& I();

    /// `maxCompletionProgress` is the progress that means complete.
    void Initialise(engine::Ref<AchievementSystemCore> achievementSystem, int maxCompletionProgress);
    void StartTrackingPlaySession();
    void StopTrackingPlaySession(int currentCompletionProgress);
    bool isTracking() const { return tracking_; }
    /// At the last stop, from 0 to 1.
    float CompletionPercentage() const;
    /// Only logs.
    void TrackSkill(SubSkill skill, int deltaValue) const;

private:
    engine::Ref<AchievementSystemCore> _achievementSystem;
    PlaySessionData playSessionData;
    bool tracking_ = false;
    int _maxCompletionProgress = 0;
    int _currentCompletionProgress = 0;
};

}  // namespace vexo
