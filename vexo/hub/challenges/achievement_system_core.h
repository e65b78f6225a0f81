#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "vexo/hub/challenges/achievement.h"

namespace vexo {

/// The base of the game's achievements and challenges. It keeps the challenges in step with those that the hub holds
/// for the logged user, and reports their completion.
class AchievementSystemCore : public engine::Component {
public:
    /// Keyed texts; both empty for an unknown id.
    struct Achievement_Text_Data {
        std::string name;
        std::string description;
    };

    static inline engine::Ref<AchievementSystemCore> I;

    engine::Event<Achievement&> AchievementComplete;
    std::vector<std::shared_ptr<Achievement>> achievements;
    int unread_challenges = 0;
    int unread_challenges_completed = 0;
    int unread_achievements = 0;
    engine::Event<> on_refreshed_challenges;

    static void describe(engine::Describe<AchievementSystemCore>& type);

    /// Neither counts challenges.
    virtual int CompletedAchievements() const;
    virtual int TotalAchievements() const;
    virtual Achievement_Text_Data GetAchievementFromId(int id) const;
    /// The hub calls it every 5 s while a user is logged in.
    virtual void refresh_challenges();
    virtual void OnAchievementComplete(Achievement& achievement);

    int CompletedChallenges() const;
    int TotalChallenges() const;
    void OnUserSelected();
    /// Each is false for an unknown id.
    bool OnChallangeActivate(int id, const std::string& guid);
    bool OnChallangeDeactivate(int id);

protected:
    /// Sets `I`. An override calls it first.
    void on_create() override { I = this; }

private:
    Achievement* find(int id) const;
    std::vector<Achievement*> load_active_challenges() const;
};

}  // namespace vexo
