#pragma once

#include <map>
#include <string>
#include <vector>

namespace sim {

/// All that the backend and the consent service know. The field names are the JSON keys, so many are the wire's.
struct Database {
    struct Save {
        std::string savegametoken, savetime, payload;
        float completionPercentage = 0;
        bool sfxOn = true, musicOn = true;
    };
    struct Picture {
        std::string savetime;
        std::string png, gif;  ///< The SHA-1 that each file is stored under.
    };
    struct Challenge {
        std::string challengetoken, message;
        bool isaccomplished = false;
        bool reaction_waiting = false;
        int emojiReaction = 0;
    };
    struct Player {
        std::string playertoken, familytoken, nickname, avatartoken;
        std::string password;  ///< The child's pin, empty unless a parent set one.
        bool isLeftHanded = false;
        Save save;                                ///< Without a token before the first.
        std::map<std::string, Picture> pictures;  ///< By label.
        std::vector<Challenge> challenges;
        std::vector<std::string> play_sessions;  ///< As they were sent.
    };
    /// Each board has a family of its own.
    struct Board {
        std::string familytoken;
        bool confirmed = false;
    };
    /// One device's request for a parent's consent.
    struct Registration {
        std::string parentEmail;
        bool granted = false;
    };

    std::map<std::string, Board> boards;  ///< By signature.
    std::vector<Player> players;
    std::vector<Registration> registrations;  ///< The id is the index plus one.
    bool parents_consent = false;             ///< What a new registration is answered.

    /// Empty when there is no file. Throws when there is one that cannot be read: a backend that forgot a family
    /// would make the app delete its children.
    static Database load(const std::string& path);
    std::string to_json() const;
};

}  // namespace sim
