#pragma once

#include <initializer_list>
#include <vector>

#include "game/flow/challenges/challenge.h"
#include "vexo/hub/challenges/achievement_system_core.h"

namespace game {

/// The positions in the catalogue of achievements.
// clang-format off
enum class Achievements {
    FIRST_SUCCESS, FIRST_PERFECT, FIRST_CUSTOMIZE, FIRST_CHALLENGE,
    SAVIOR_0, SAVIOR_1, SAVIOR_2,
    PERFECTIONIST_0, PERFECTIONIST_1, PERFECTIONIST_2,
    NATURALIST_0, NATURALIST_1, NATURALIST_2,
    COWBOY_0, COWBOY_1, COWBOY_2,
    BOMBERMAN_0, BOMBERMAN_1, BOMBERMAN_2,
    SPRINTER_0, SPRINTER_1, SPRINTER_2,
    CHALLENGER_0, CHALLENGER_1, CHALLENGER_2,
    COUNT
};
// clang-format on

/// Checks the achievements, which add up for ever, and the challenges that parents set through the backend, which must
/// be met within one level and pay bananas.
class ChallengeSystem : public vexo::AchievementSystemCore {
public:
    static constexpr int first_challenge_id = 100;

    static inline engine::Ref<ChallengeSystem> instance;  ///< The first one created.

    std::vector<Challenge> challenges;
    std::vector<Challenge> achivs;  ///< In the order of `Achievements`.

    static void describe(engine::Describe<ChallengeSystem>& type);

    int CompletedAchievements() const override;
    int TotalAchievements() const override { return static_cast<int>(achivs.size()); }
    Achievement_Text_Data GetAchievementFromId(int id) const override;
    /// Makes the active challenges those that the hub lists.
    void refresh_challenges() override;

    /// What has happened since each tab was last opened.
    int UnreadChallenges() const;
    void set_UnreadChallenges(int count);
    int UnreadAchievements() const;
    void set_UnreadAchievements(int count);

    /// Writes a new player's keys.
    void InitSystem();
    void RetrieveFromNubo();
    void RetrieveAchievements();

    static int GetChallengeIndex(int id) { return id - first_challenge_id; }
    const std::vector<Challenge>& GetAllChallenges() const { return challenges; }
    const std::vector<Challenge*>& GetActiveChallenges() const { return activeChallenges; }
    const std::vector<Challenge>& GetAllAchievements() const { return achivs; }
    /// Null outside the catalogue.
    Challenge* GetChallenge(int index);
    Challenge* GetAchievement(int index);
    /// Those that wait to be redeemed.
    int GetChallengesCompleted() const;
    int GetAchievementsCompleted() const;

    void ActivateChallenge(int index, std::string guid);
    void DeactivateChallenge(int index);
    /// Pays an active challenge, reports it to the backend and saves the game.
    void SetChallengeRedeemed(int index);
    /// Starts the unfinished challenges again.
    void ResetChallengesProgress();

    // What has just happened in the game.
    void OnLevelComplete();
    void OnObjectDestroy();
    void OnCustomize();
    void OnShare() { CheckChallenges(); }
    void OnChallengeComplete();
    using AchievementSystemCore::OnAchievementComplete;
    void OnAchievementComplete() {}
    void CheckAchievements();

private:
    struct Assignment {
        int index;
        std::string guid;
    };

    void on_create() override;

    /// The hub's list, without what is unknown, already paid, or a second guid of one challenge.
    std::vector<Assignment> assignments();
    void CheckAchievement(int index);
    void check(std::initializer_list<Achievements> which);
    void CheckChallenges();

    int unreadChallenges = 0, unreadAchievements = 0;
    std::vector<Challenge*> activeChallenges;  ///< Into `challenges`, in its order.
};

}  // namespace game
