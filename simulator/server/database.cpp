/*
 * Converts the whole database to and from JSON through the field lists below, which supply the
 * conversions that `load` and `to_json` use.
 */
#include "simulator/server/database.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"

namespace sim {

// A field missing from its list is neither saved nor loaded. A listed key that the file lacks
// makes loading throw, except in `Player`, where it takes the default value.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Database::Save, savegametoken, savetime, payload, completionPercentage, sfxOn,
                                   musicOn)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Database::Picture, savetime, png, gif)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Database::Challenge, challengetoken, message, isaccomplished, reaction_waiting,
                                   emojiReaction)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Database::Player, playertoken, familytoken, nickname, avatartoken,
                                                password, isLeftHanded, save, pictures, challenges, play_sessions)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Database::Board, familytoken, confirmed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Database::Registration, parentEmail, granted)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Database, boards, players, registrations, parents_consent)

Database Database::load(const std::string& path) {
    if (!engine::file_exists(path)) return {};
    try {
        // A file that cannot be read becomes empty text, which is not valid JSON and so ends in
        // the same error as a damaged one.
        return nlohmann::json::parse(engine::read_text(path).value_or("")).get<Database>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(path + " is damaged; move it away to start with no families");
    }
}

std::string Database::to_json() const {
    // Invalid UTF-8 is written as the replacement character, where the library's default would
    // throw.
    return nlohmann::json(*this).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sim
