#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
template <class T>
class Describe;
}  // namespace engine

namespace game {

/// Each is about the current level and difficulty, unless it names a count.
enum class ConditionType {
    FIRST_COMPLETE,
    FIRST_TIME_SCORE,
    FIRST_CUSTOMIZE,  ///< Exactly one element was ever coloured.
    FIRST_SHARE,      ///< Never holds.
    FIRST_CHALLENGE,  ///< Exactly one challenge was ever completed.
    COMPLETE_LEVEL,   ///< The level of this number in the environment is won; 0 is the current one.
    STARS,            ///< The best score is at least this.
    NO_MISS,
    CUSTOMIZE_ELEMENT,
    SHARE_ELEMENT,  ///< Never holds.
    SPRINT,         ///< The clock is within this many seconds; 0 asks for the level's sprint flag.
    DESTROY_OBJECT,
    COMPLETE_CHALLENGE,
    COMPLETE_ACHIEVEMENT,
    BALLS,  ///< The last win took at most this many shots.
    LEVEL_DESTROY_OBJECT,
};

struct ChallengeCondition {
    ConditionType type = ConditionType::FIRST_COMPLETE;
    float condParam = 0;

    bool holds() const;
    static void describe(engine::Describe<ChallengeCondition>& record);
};

/// An entry of either catalogue: a challenge that a parent can set, or an achievement.
struct Challenge {
    int id = 0;                      ///< Its position, plus 100 for a challenge.
    std::string title, description;  ///< Keyed texts. In an achievement's description, "#" is the goal.
    std::string genericDescription;  ///< For the reader only.
    std::shared_ptr<engine::Sprite> icon;
    int reward = 0;  ///< Bananas.
    float goal = 1;  ///< How many checks must pass.
    std::vector<ChallengeCondition> conditions;

    float progress = 0;  ///< 0 to 1.
    bool completed = false, redeemed = false;
    bool active = false;  ///< Set by a parent and not yet redeemed.
    std::string guid;     ///< The backend's token while it is active.

    static void describe(engine::Describe<Challenge>& type);

    /// One check: a step of progress when every condition holds. True once it is completed.
    bool EvaluateConditions();

    /// Resets the stored values, and leaves those in memory.
    void InitChallenge(bool isAchievement) const;
    void LoadProgress(bool isAchievement);
    void SaveProgress(bool isAchievement) const;

    void Activate(std::string new_guid);
    void Deactivate();
    /// Pays the reward and announces it.
    void Redeem();

private:
    std::string key(bool isAchievement, std::string_view name) const;
};

}  // namespace game
