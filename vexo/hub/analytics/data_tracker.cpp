/*
 * Times a play session and works out how complete the game is, then hands the result to the hub's
 * queue. Initialise() supplies the achievement system and the full progress,
 * StartTrackingPlaySession() notes the start date, and StopTrackingPlaySession() fills in the rest
 * of the same session data and registers it.
 */
#include "vexo/hub/analytics/data_tracker.h"

#include "vexo/hub/challenges/achievement_system_core.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {

DataTracker& DataTracker::I() {
    static DataTracker tracker;
    return tracker;
}

void DataTracker::Initialise(engine::Ref<AchievementSystemCore> achievementSystem, int maxCompletionProgress) {
    _achievementSystem = achievementSystem;
    _maxCompletionProgress = maxCompletionProgress;
}

void DataTracker::StartTrackingPlaySession() {
    tracking_ = true;
    playSessionData.start_utc_date = Dates::get_now_date();
}

void DataTracker::StopTrackingPlaySession(int currentCompletionProgress) {
    // Has to be stored before CompletionPercentage() is called below, which reads it.
    _currentCompletionProgress = currentCompletionProgress;
    engine::log_info("[DataTracking] Tracked progress: {}/{}", currentCompletionProgress, _maxCompletionProgress);

    tracking_ = false;
    PlaySessionData& session = playSessionData;
    session.end_utc_date = Dates::get_now_date();
    engine::log_info("[DataTracking] Tracked playsession from {} to {}", session.start_utc_date, session.end_utc_date);

    // Without an achievement system, the session is still registered, with both counts at 0.
    session.achievements_completed = _achievementSystem ? _achievementSystem->CompletedAchievements() : 0;
    session.achievements_total = _achievementSystem ? _achievementSystem->TotalAchievements() : 0;
    session.completion_percentage = CompletionPercentage();
    Queues::instance().register_play_session(session.start_utc_date, session.end_utc_date,
                                             session.completion_percentage, session.achievements_completed,
                                             session.achievements_total);
}

float DataTracker::CompletionPercentage() const {
    // The casts avoid integer division, which would turn 30 of 120 into 0 instead of 0.25. A
    // maximum of 0, as before Initialise(), gives 0 rather than a division by zero.
    return _maxCompletionProgress > 0 ? float(_currentCompletionProgress) / float(_maxCompletionProgress) : 0;
}

void DataTracker::TrackSkill(SubSkill skill, int deltaValue) const {
    // The names follow the order of SubSkill, whose value is the index. A skill added there needs
    // a name here, or at() throws.
    constexpr std::array names = {"Attention", "Motor", "Planning"};
    engine::log_info("[DataTracking] Tracked skill '{}' added value {}", names.at(int(skill)), deltaValue);
}

}  // namespace vexo
