#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A child's game data as the hub exchanges it with the backend and keeps it in its files and queues. The field names
/// are the JSON keys, in order: see json.h. An empty text stands for one that is absent.
namespace vexo {

// Saves and play sessions.

struct REST_Save_Game {
    std::string savetime;
    std::string payload;             ///< Base64 of the game's JSON, or of its raw DEFLATE stream.
    float completionPercentage = 0;  ///< 0 to 100.
    bool sfxOn = false;
    bool musicOn = false;
};

struct REST_Set_Save_Game {
    std::string playertoken, savetime, payload;
    float completionPercentage = 0;
    bool sfxOn = false;
    bool musicOn = false;
};

struct REST_Save_Date {
    std::string savegametoken, savetime;
    float completionPercentage = 0;
};

struct REST_Play_Session {
    std::string playertoken, startTime, endTime;
    float completionPercentage = 0;  ///< 0 to 1, unlike a save's.
    std::uint16_t numOfCompletedAchievements = 0;
    std::uint16_t numOfTotalAchievements = 0;
};

struct REST_Skills_Event {
    std::string guid;
};

// The gallery.

struct REST_Gallery_Element {
    std::string label;  ///< The element's base name.
    std::string savetime;
    std::string path01;  ///< The texture's address.
    std::string path02;  ///< The GIF's address.
};

struct REST_Gallery_Elements {
    std::vector<REST_Gallery_Element> screenshots;
};

struct REST_Gallery_Element_Deletion {
    std::string guid, name;
};

// Challenges and parents' reactions.

struct REST_Challenge {
    std::string challengetoken;
    bool isencourage = false;
    bool isaccomplished = false;
    std::vector<std::string> labels, values;
    std::string message;  ///< The id of the achievement to reach.
    bool parentalNotified = false;
    int emojiReaction = 0;
    bool gameEmojiReactionNotified = false;
};

struct REST_Challenges {
    std::vector<REST_Challenge> challenges;
};

struct REST_Challenge_Completion {
    std::string user_guid, challenge_guid, completion_date, content;
};

struct REST_Challenge_Answer {
    std::string challengetoken;
    bool isencourage = false;
    bool isaccomplished = false;
    std::string labels, values, message;
};

struct REST_Challenge_Reaction {
    std::string challengetoken, message;
    int emojiReaction = 0;
};

struct REST_Challenges_Reactions {
    std::vector<REST_Challenge_Reaction> challenges;
};

struct REST_Challenge_Reaction_Notified {
    std::string challengetoken;
};

}  // namespace vexo
