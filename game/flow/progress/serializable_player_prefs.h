#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "morlinx/core/containers/serializable_dictionary.h"

namespace game {

using IntData = zun::SerializableDictionary<std::string, int>;
using FloatData = zun::SerializableDictionary<std::string, float>;
using StringData = zun::SerializableDictionary<std::string, std::string>;

/// The logged user's save game: three tables in one JSON document, which the hub stores and uploads.
class SerializablePlayerPrefs {
public:
    std::int64_t current_session_id = -1;  ///< When the session opened, in seconds since 1970; -1 before the first.
    std::int64_t saved_session_id = 0;     ///< The session that saved last.
    std::string current_user_id;
    IntData int_data;
    FloatData float_data;
    StringData string_data;

    /// Made on first use.
    static SerializablePlayerPrefs& Instance();

    /// Loads the user's save game, or what a failed save left of it in memory.
    void InitializeSession(std::string user_id);
    /// Saves, if a session was ever opened. The tables stay until the next session replaces them.
    void ReleaseSession();
    /// A document that cannot be read in full is kept aside and reported. The tables that failed are left empty.
    void LoadData();
    /// A save that fails leaves the document unsaved, to be saved again; so does a failed save of an earlier session,
    /// which is kept for its user until it is stored.
    void SaveData();
    bool HasUnsavedProgress() const { return unsaved_session || !unsaved_of_others.empty(); }
    /// Stores what earlier sessions could not; the open one's needs `SaveData`, unless its user has logged out.
    void RetryFailedSaves();
    void CopyToPlayerPrefs() const;

    void SetInt(const std::string& key, int value) { int_data[key] = value; }
    void SetFloat(const std::string& key, float value) { float_data[key] = value; }
    void SetString(const std::string& key, std::string value) { string_data[key] = std::move(value); }
    /// A missing key reads as 0, or as the empty text.
    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    /// In any of the three tables.
    bool HasKey(const std::string& key) const;

    std::string to_json() const;
    /// Takes the fields that the text has. False, with nothing changed, when it is not a document: a value of the wrong
    /// type, or a number out of its type's range, makes it none.
    bool read_json(const std::string& text);

    struct Unsaved {
        std::string document;
        float completion = 0;
    };
    /// What failed saves left in memory: the open session's document, and those of earlier sessions by user.
    bool unsaved_session = false;
    std::map<std::string, Unsaved> unsaved_of_others;

private:
    /// The open session's document from now on belongs with the others that wait for a save.
    void keep_unsaved_session();
};

}  // namespace game
