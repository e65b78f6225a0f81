#include "vexo/hub/backend/json.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/log.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/records.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/local_records.h"
#include "vexo/hub/version.h"

namespace vexo {
namespace {

// Reading uses the unordered tree, which never copies a value and so survives any depth of nesting.
using nlohmann::json;
using nlohmann::ordered_json;

/// `each(record, visit)` calls `visit(key, field)` for every field.
template <class Record>
struct Fields;

template <class T>
concept IsRecord = requires { sizeof(Fields<T>); };

template <class T>
concept IsList = std::same_as<T, std::vector<typename T::value_type>>;

template <class T>
ordered_json write(const T& value) {
    if constexpr (IsRecord<T>) {
        auto object = ordered_json::object();
        Fields<T>::each(value, [&](const char* key, const auto& field) { object[key] = write(field); });
        return object;
    } else if constexpr (IsList<T>) {
        auto list = ordered_json::array();
        for (const auto& item : value) list.push_back(write(item));
        return list;
    } else {
        return value;
    }
}

template <class T>
bool holds(const json& value) {
    if constexpr (std::same_as<T, std::string>)
        return value.is_string();
    else if constexpr (std::same_as<T, bool>)
        return value.is_boolean();
    else if constexpr (std::same_as<T, float>)
        return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
    else if (value.is_number_unsigned())
        return std::in_range<T>(value.get<std::uint64_t>());
    else
        return value.is_number_integer() && std::in_range<T>(value.get<std::int64_t>());
}

/// Takes all that fits. False when something did not.
template <class T>
bool read(const json& value, T& out) {
    bool fits = true;
    if constexpr (IsRecord<T>) {
        if (!value.is_object()) return false;
        Fields<T>::each(out, [&](const char* key, auto& field) {
            const auto found = value.find(key);
            if (found != value.end() && !found->is_null()) fits &= read(*found, field);
        });
    } else if constexpr (IsList<T>) {
        if (!value.is_array()) return false;
        for (const json& item : value) fits &= read(item, out.emplace_back());
    } else {
        fits = holds<T>(value);
        if (fits) value.get_to(out);
    }
    return fits;
}

bool has_safe_ids(const REST_User_Data& user) { return is_backend_user_id(user.playertoken); }
bool has_safe_ids(const REST_Avatar& avatar) { return is_safe_id(avatar.avatartoken); }
bool has_safe_ids(const REST_Gallery_Element& element) { return is_gallery_name(element.label); }
bool has_safe_ids(const REST_Challenge& challenge) { return is_safe_id(challenge.challengetoken); }
bool has_safe_ids(const REST_Challenge_Reaction& reaction) { return is_safe_id(reaction.challengetoken); }
bool has_safe_ids(const Board_Family& entry) { return is_safe_id(entry.family_id); }

}  // namespace

template <class Record>
std::string to_json(const Record& record) {
    return write(record).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

template <class Record>
std::optional<Record> from_json(std::string_view text, WrongType wrong_type) {
    const json value = json::parse(text, nullptr, false);
    Record record;
    if (!value.is_object() || (!read(value, record) && wrong_type == WrongType::refuse)) return std::nullopt;
    return record;
}

template <class Record>
Listing list_from_json(std::string_view text, const char* key, std::vector<Record>& records) {
    records.clear();
    const json value = json::parse(text, nullptr, false);
    if (!value.is_object()) return Listing::failed;
    const auto list = value.find(key);
    if (list == value.end() || list->is_null()) return Listing::absent;
    if (!list->is_array()) return Listing::failed;

    for (const json& item : *list) {
        if (Record record; read(item, record) && has_safe_ids(record)) records.push_back(std::move(record));
    }
    if (records.size() == list->size()) return Listing::complete;
    engine::log_error("skipped {} of {} {}: a bad id or a value of the wrong type", list->size() - records.size(),
                      list->size(), key);
    return Listing::partial;
}

#define VEXO_FIELD(name) visit(#name, record.name);
#define VEXO_RECORD(Record, ...)                                               \
    template <>                                                                \
    struct Fields<Record> {                                                    \
        static void each(auto& record, auto visit) {                           \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VEXO_FIELD, __VA_ARGS__)) \
        }                                                                      \
    };                                                                         \
    template std::string to_json(const Record&);                               \
    template std::optional<Record> from_json(std::string_view, WrongType)

VEXO_RECORD(REST_Success, success);
VEXO_RECORD(REST_Bad_Response, statusCode, message, error);
VEXO_RECORD(REST_Connect::Game, name, version, gamecurrency);
VEXO_RECORD(REST_Connect::Board, boardHuid, fwVersion, hwVersion, batteryLevel, isPowerSupplyPlugged, model, sn, sig,
            MacAddress, nickname);
VEXO_RECORD(REST_Connect::Device, deviceUid, model, name, type);
VEXO_RECORD(REST_Connect, game, board, device);
VEXO_RECORD(REST_Connection_Result, expiresIn, token, familytoken, loginok, parentEmail);
VEXO_RECORD(REST_Board_Status, known, confirmed);
VEXO_RECORD(REST_User_Data, playertoken, avatartoken, nickname, password, isLeftHanded);
VEXO_RECORD(REST_Users_List, users);
VEXO_RECORD(REST_User_Registration, nickname);
VEXO_RECORD(REST_User_Avatar, playertoken, avatartoken);
VEXO_RECORD(REST_User_Handedness, playertoken, isLeftHanded);
VEXO_RECORD(REST_Avatar, avatartoken, name, sha1, url);
VEXO_RECORD(REST_Avatars_List, avatars);
VEXO_RECORD(REST_Save_Game, savetime, payload, completionPercentage, sfxOn, musicOn);
VEXO_RECORD(REST_Set_Save_Game, playertoken, savetime, payload, completionPercentage, sfxOn, musicOn);
VEXO_RECORD(REST_Save_Date, savegametoken, savetime, completionPercentage);
VEXO_RECORD(REST_Play_Session, playertoken, startTime, endTime, completionPercentage, numOfCompletedAchievements,
            numOfTotalAchievements);
VEXO_RECORD(REST_Skills_Event, guid);
VEXO_RECORD(REST_Gallery_Element, label, savetime, path01, path02);
VEXO_RECORD(REST_Gallery_Element_Deletion, guid, name);
VEXO_RECORD(REST_Challenge, challengetoken, isencourage, isaccomplished, labels, values, message, parentalNotified,
            emojiReaction, gameEmojiReactionNotified);
VEXO_RECORD(REST_Challenge_Completion, user_guid, challenge_guid, completion_date, content);
VEXO_RECORD(REST_Challenge_Answer, challengetoken, isencourage, isaccomplished, labels, values, message);
VEXO_RECORD(REST_Challenge_Reaction, challengetoken, message, emojiReaction);
VEXO_RECORD(REST_Challenge_Reaction_Notified, challengetoken);
VEXO_RECORD(REST_Auth_Response, token_type, access_token, expires_in);
VEXO_RECORD(REST_Register_Device, parentEmail, country, permissions);
VEXO_RECORD(REST_Registration_Result, id);
VEXO_RECORD(REST_Query_Permissions, nuboDashboard);
VEXO_RECORD(KWS_JSON, device_id);
VEXO_RECORD(Local_User_Data, guid, name, pin, avatar_guid, left_handed);
VEXO_RECORD(Board_Family, board_id, family_id);
VEXO_RECORD(Boards_Families_Index_List, boards_families);
VEXO_RECORD(Family_Move, from, to);
VEXO_RECORD(Version, major, minor, patch);
VEXO_RECORD(Last_Mandatory_Version, last_mandatory_version);

template Listing list_from_json(std::string_view, const char*, std::vector<REST_User_Data>&);
template Listing list_from_json(std::string_view, const char*, std::vector<REST_Avatar>&);
template Listing list_from_json(std::string_view, const char*, std::vector<REST_Gallery_Element>&);
template Listing list_from_json(std::string_view, const char*, std::vector<REST_Challenge>&);
template Listing list_from_json(std::string_view, const char*, std::vector<REST_Challenge_Reaction>&);
template Listing list_from_json(std::string_view, const char*, std::vector<Board_Family>&);

}  // namespace vexo
