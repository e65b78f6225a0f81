#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/scene/routine.h"

namespace engine {
class Component;
}

namespace vexo {

class KWS;
class LoggedUser;
class Paths;
class PlayerSettings;
class RestCalls;
struct HubFields;
struct REST_Save_Game;

/// A child's saves: each one a file of its own under the child's folder, named by its date, so that a save which cannot
/// be stored leaves the earlier one untouched. A `user` left out is the logged-in one.
class Saves {
public:
    using OnResult = std::function<void(bool)>;
    using Routine = engine::Routine;

    Saves(const HubFields& fields, const LoggedUser& user, PlayerSettings& settings, const Paths& paths,
          RestCalls& rest_calls, const KWS& kws, engine::Component& owner)
        : fields_(fields),
          user_(user),
          settings_(settings),
          paths_(paths),
          rest_calls_(rest_calls),
          kws_(kws),
          owner_(owner) {}
    /// The newest hub's. Throws when there is none.
    static Saves& instance();

    /// Each is false, with the earlier save untouched, when it cannot be stored.
    bool store_save_game(const std::string& save_game, float completion_percentage, bool do_upload,
                         OnResult on_upload_completion = {});
    bool store_save_game(const std::string& user_guid, const std::string& save_date, float completion_percentage,
                         const std::string& save_game, bool do_upload, OnResult on_upload_completion = {});
    bool store_save_game(const std::string& user_guid, const REST_Save_Game& record, bool do_upload,
                         OnResult on_upload_completion = {});
    /// Also takes the sound switches from the save, without raising their events.
    std::optional<std::string> read_save_game();
    /// The newest save that can be read. A newer one that cannot is moved to "savegame_unreadable".
    std::optional<std::string> read_save_game(const std::string& user_guid, REST_Save_Game& record) const;
    std::string get_current_save_date(const std::string& user = {}) const;
    float get_current_completion_percentage(const std::string& user_guid) const;
    /// Empty without a save.
    std::string save_game_path(const std::string& user = {}) const;
    /// Deletes the saves older than the newest that can be read, which a kill can leave behind.
    void remove_older_saves(const std::string& user_guid) const;
    Routine upload_save_game(std::string user_guid, REST_Save_Game record, OnResult on_upload_completion);
    Routine upload_save_game(std::string user_guid, std::string save_date, float completion_percentage,
                             std::string save_game, OnResult on_upload_completion);

    static std::string base64_encode(const std::string& text);
    static std::string base64_encode_bytes(engine::ByteView bytes);
    static std::optional<std::string> base64_decode(const std::string& text);
    static std::optional<engine::Bytes> base64_decode_bytes(const std::string& text);

    /// The document that a stored or downloaded record holds; nothing when it cannot be read.
    std::optional<std::string> decode_save(const REST_Save_Game& record) const;
    /// For a caller that has decoded the record already: `sound` tells whether it read back.
    bool store_decoded_save(const std::string& user_guid, const REST_Save_Game& record, bool sound, bool do_upload,
                            OnResult on_upload_completion = {});

private:
    void remove_saves_but(const std::string& user_guid, const std::string& kept) const;
    std::string find_save(const std::string& user, REST_Save_Game& record, std::string& save_game) const;

    const HubFields& fields_;
    const LoggedUser& user_;
    PlayerSettings& settings_;
    const Paths& paths_;
    RestCalls& rest_calls_;
    const KWS& kws_;
    engine::Component& owner_;
};

}  // namespace vexo
