/*
 * Holds one user's progress as three in-memory tables and moves it, as a single JSON document, to
 * and from the hub's saves. Opening a session fills the tables from the stored document, or from a
 * newer one that a failed save left in memory, and then copies them into the engine's preferences.
 * A failed save marks the open session as unsaved. When another session opens, or the user has
 * logged out, that document moves into a map by user id, and RetryFailedSaves offers each entry
 * again until it is stored.
 */
#include "game/flow/progress/serializable_player_prefs.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "engine/scene/describe.h"
#include "game/flow/progress/tracked_infos.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/saves.h"

namespace game {
namespace {

// Looks up with find, since operator[] would insert the missing key: HasKey would then report it
// and the next save would write it.
template <class Table>
typename Table::mapped_type value_or_default(const Table& table, const std::string& key) {
    const auto found = table.find(key);
    return found == table.end() ? typename Table::mapped_type{} : found->second;
}

/// Just after reading: its keys and values did not pair up, so it has taken none of them.
template <class Table>
bool is_torn(const Table& table) {
    return table.m_keys || table.m_values;
}

/// Throws for a value of the wrong type, or out of its type's range.
template <class T>
void read_if_present(const nlohmann::ordered_json& document, const char* name, T& field) {
    const auto found = document.find(name);
    // An absent or null value leaves the field as it was, which is why callers that want a fresh
    // start empty the tables first.
    if (found == document.end() || found->is_null()) return;
    // Checked before get_to, which converts JSON numbers with a plain cast and would not report
    // one that does not fit.
    if (!zun::fits_json_number<T>(*found)) throw std::range_error(std::string(name) + " is out of range");
    found->get_to(field);
}

}  // namespace

SerializablePlayerPrefs& SerializablePlayerPrefs::Instance() {
    static SerializablePlayerPrefs instance;
    return instance;
}

void SerializablePlayerPrefs::InitializeSession(std::string user_id) {
    // Has to come before the user id and the tables are replaced: the document is built from the
    // current tables and filed under the current id.
    if (unsaved_session) keep_unsaved_session();
    // Runs before the lookup below, so a waiting document that can be stored now is read back by
    // LoadData, and one whose user got a new id is found under it.
    RetryFailedSaves();
    // Integer division drops the fraction: 5'999'999 microseconds give 5 seconds.
    current_session_id = engine::Clock::utc_microseconds() / 1'000'000;
    current_user_id = std::move(user_id);
    engine::log_info("NUOVA SESSIONE {} - UTENTE {}", current_session_id, current_user_id);
    // Newer than what is on disk.
    if (const auto unsaved = unsaved_of_others.find(current_user_id); unsaved != unsaved_of_others.end()) {
        // Moved out first, because the erase destroys the entry that holds it.
        const std::string document = std::move(unsaved->second.document);
        unsaved_of_others.erase(unsaved);
        // read_json keeps a field that the text lacks, so the previous user's tables must not
        // still be there.
        int_data = {};
        float_data = {};
        string_data = {};
        read_json(document);
        // The map entry is gone, so this flag is now what records that the document still has to
        // be stored.
        unsaved_session = true;
    } else {
        LoadData();
    }
    const engine::Preferences::Batch one_write;
    engine::Preferences::set_text("user_id", current_user_id);
    engine::Preferences::set_text("session_id", std::to_string(current_session_id));
    CopyToPlayerPrefs();
}

void SerializablePlayerPrefs::ReleaseSession() {
    // Without a session the tables belong to nobody, and saving would store them as someone's
    // progress. The id is not reset here, so a second release saves again.
    if (current_session_id == -1) return;
    engine::log_info("RELEASE SESSION");
    SaveData();
}

void SerializablePlayerPrefs::LoadData() {
    engine::log_info("LOAD DATA");
    // No stored save and an empty one are treated alike: the tables end up empty and nothing is
    // reported.
    const std::string text = vexo::Saves::instance().read_save_game().value_or("");
    int_data = {};
    float_data = {};
    string_data = {};
    if (text.empty()) return;
    if (read_json(text) && !is_torn(int_data) && !is_torn(float_data) && !is_torn(string_data)) return;

    // The text is kept because the next save would replace it with what could be read. The time in
    // microseconds keeps the names of separate failures apart.
    const std::string aside =
        fmt::format("{}/unreadable_saves/{}.txt", engine::data_folder(), engine::Clock::utc_microseconds());
    if (engine::write_file(aside, text)) {
        engine::log_error("The save game cannot be read, and is kept as {}", aside);
    } else {
        engine::log_error("The save game cannot be read, nor kept as {}", aside);
    }
}

void SerializablePlayerPrefs::SaveData() {
    engine::log_info("SAVE DATA");
    // Set before to_json runs, because the document includes it.
    saved_session_id = current_session_id;
    unsaved_session =
        !vexo::Saves::instance().store_save_game(to_json(), TrackedInfos::instance->GameCompletion(), true);
    if (unsaved_session)
        engine::log_error("The save game of {} is not stored: it stays in memory until it is", current_user_id);
    RetryFailedSaves();
}

void SerializablePlayerPrefs::RetryFailedSaves() {
    const vexo::LoggedUser& logged = *vexo::LoggedUser::instance();
    // A sync may have given the child the backend's id since: the progress goes with the child.
    current_user_id = logged.current_user_guid(current_user_id);
    // Entries are moved to their users' present ids first, since the folder check and the store
    // below go by id. The erase already returns the next entry, so the loop advances by itself
    // only for an unchanged id.
    for (auto unsaved = unsaved_of_others.begin(); unsaved != unsaved_of_others.end();) {
        const std::string& now = logged.current_user_guid(unsaved->first);
        if (now == unsaved->first) {
            ++unsaved;
            continue;
        }
        // Should the child have a newer one under the new id already, that one is kept.
        unsaved_of_others.try_emplace(now, std::move(unsaved->second));
        unsaved = unsaved_of_others.erase(unsaved);
    }
    // Once its user is not the logged one, the open document joins the map here, in time for the
    // loop below to store it by user id.
    if (unsaved_session && logged.logged_user_guid() != current_user_id) keep_unsaved_session();
    for (auto unsaved = unsaved_of_others.begin(); unsaved != unsaved_of_others.end();) {
        const auto& [user, save] = *unsaved;
        // A child of another family waits for it, and a deleted one is not brought back.
        const bool stored = engine::folder_exists(vexo::Paths::instance().user_folder(user)) &&
                            vexo::Saves::instance().store_save_game(user, vexo::Dates::get_now_date(), save.completion,
                                                                    save.document, true);
        unsaved = stored ? unsaved_of_others.erase(unsaved) : std::next(unsaved);
    }
}

void SerializablePlayerPrefs::keep_unsaved_session() {
    // Replaces an older document of the same user. The completion comes from the fields of
    // TrackedInfos, not from the tables, so both must still be that user's.
    unsaved_of_others[current_user_id] = {to_json(), TrackedInfos::instance->GameCompletion()};
    unsaved_session = false;
}

void SerializablePlayerPrefs::CopyToPlayerPrefs() const {
    const engine::Preferences::Batch one_write;
    for (const auto& [key, value] : int_data) engine::Preferences::set_int(key, value);
    for (const auto& [key, value] : float_data) engine::Preferences::set_float(key, value);
    for (const auto& [key, value] : string_data) engine::Preferences::set_text(key, value);
}

int SerializablePlayerPrefs::GetInt(const std::string& key) const { return value_or_default(int_data, key); }

float SerializablePlayerPrefs::GetFloat(const std::string& key) const { return value_or_default(float_data, key); }

std::string SerializablePlayerPrefs::GetString(const std::string& key) const {
    return value_or_default(string_data, key);
}

bool SerializablePlayerPrefs::HasKey(const std::string& key) const {
    return string_data.contains(key) || int_data.contains(key) || float_data.contains(key);
}

std::string SerializablePlayerPrefs::to_json() const {
    const nlohmann::ordered_json document{{"saved_session_id", saved_session_id},
                                          {"current_user_id", current_user_id},
                                          {"int_data", int_data},
                                          {"float_data", float_data},
                                          {"string_data", string_data}};
    // Writes one compact line. Invalid UTF-8 in a text is replaced, where the default handler
    // would throw in the middle of a save.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool SerializablePlayerPrefs::read_json(const std::string& text) {
    // With exceptions turned off, a syntax error gives a discarded value, which the object test
    // rejects.
    const auto document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!document.is_object()) return false;
    // Reading goes into a copy, so a bad third field cannot leave the first two changed. Starting
    // from this object carries over the absent fields and the documents waiting for a save.
    SerializablePlayerPrefs read = *this;
    try {
        read_if_present(document, "saved_session_id", read.saved_session_id);
        read_if_present(document, "current_user_id", read.current_user_id);
        read_if_present(document, "int_data", read.int_data);
        read_if_present(document, "float_data", read.float_data);
        read_if_present(document, "string_data", read.string_data);
    } catch (const nlohmann::ordered_json::exception&) {
        return false;
    } catch (const std::range_error&) {
        return false;
    }
    *this = std::move(read);
    return true;
}

}  // namespace game
