#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/scene/routine.h"
#include "engine/web/request.h"

namespace engine {
class Component;
}

namespace vexo {

class ConnectedBoard;
class KWS;
class Paths;
class PlayerSettings;
struct HubFields;
struct Session;
enum class Listing;
struct Local_Gallery_Element;
struct REST_Avatars_List;
struct REST_Board_Status;
struct REST_Challenges;
struct REST_Challenges_Reactions;
struct REST_Connect;
struct REST_Gallery_Element;
struct REST_Play_Session;
struct REST_Save_Date;
struct REST_Save_Game;
struct REST_Set_Save_Game;
struct REST_User_Data;
using Server_Board_Status = REST_Board_Status;

/// How the backend took a record or a picture: `refused` when it will never take it as it is; `failed`, an error of its
/// own, or an answer that leaves it for later.
enum class Upload { accepted, refused, failed, network_failure, unreadable };

/// The hub's calls to the backend: how a request is formed and sent, the board's login, and one routine for each
/// endpoint. Every call ends at once, without a request, while the backend cannot be reached, and every call that
/// concerns a child sends nothing without a parent's consent. Results come back in the slots that the caller shares.
class RestCalls {
public:
    using Routine = engine::Routine;
    using SetupRESTWWWHeader = std::function<void(engine::WebRequest&)>;

    RestCalls(HubFields& fields, Session& session, ConnectedBoard& board, const PlayerSettings& settings,
              const Paths& paths, KWS& kws, engine::Component& owner)
        : fields_(fields),
          session_(session),
          board_(board),
          settings_(settings),
          paths_(paths),
          kws_(kws),
          owner_(owner) {}
    /// The newest hub's. Throws when there is none.
    static RestCalls& instance();

    // Requests: backend/transport.cpp

    /// An empty `json_string` means no body.
    engine::WebRequest setup_www_rest_query(const std::string& rest_api_query, const std::string& HTTP_method,
                                            const std::string& json_string = {},
                                            bool setup_autentication_token = true) const;
    static engine::WebRequest setup_www_rest_query(const std::string& rest_server_address,
                                                   const std::string& rest_api_query, const std::string& HTTP_method,
                                                   const std::string& json_string, bool setup_autentication_token,
                                                   const std::string& http_protocol,
                                                   const SetupRESTWWWHeader& setup_rest_www_header);
    engine::WebRequest setup_www_rest_query(const std::string& rest_api_query,
                                            std::vector<engine::FormSection> data) const;
    void setup_rest_www_header(engine::WebRequest& www) const;
    /// When the session has expired, logs in once and sends once more.
    Routine execute_REST_query_and_reconnect_if_necessary(engine::WebRequest www,
                                                          engine::Slot<engine::WebResponse> reply);
    /// A file that is there stays as it is unless the download succeeds and `accepts` it.
    Routine download_file(std::string url, std::string local_target_path, engine::Slot<bool> out_success,
                          bool (*accepts)(engine::ByteView) = nullptr);
    Routine download_file_in_memory(std::string url, engine::Slot<engine::Bytes> out_memory,
                                    engine::Slot<bool> out_success);

    // The board and its login: backend/login.cpp

    /// Waits up to 10 s for the board; after that, gives the key that it last reported.
    Routine get_prod_key(engine::Slot<std::string> out_prod_key_b64);
    Routine assign_board_signature_coroutine();
    const std::string& get_board_signature() const;
    /// The board's HUID, not its MAC address.
    std::string get_board_id() const;
    const std::string& get_parent_email() const;
    /// It fails when it names another family than the synchronisation's login did.
    Routine rest_connect_coroutine();
    void rest_connect();
    Routine rest_get_board_status(std::string signature, engine::Slot<bool> success,
                                  engine::Slot<Server_Board_Status> board_status);
    Routine rest_confirm_board(std::string signature, engine::Slot<bool> success);

    // Profile calls: backend/profile_calls.cpp. These and the next send nothing without a parent's consent.

    /// Fills `synced_users`.
    Routine rest_retrieve_users_list_coroutine(engine::Slot<Listing> listing);
    /// Takes the nickname, and gives the backend's profile or the empty record.
    Routine rest_register_user(engine::Slot<REST_User_Data> user_data);
    Routine rest_retrieve_avatars_list(engine::Slot<REST_Avatars_List> avatars_list, engine::Slot<Listing> listing,
                                       bool save_json);
    Routine rest_user_change_avatar(std::string user_guid, std::string avatar_guid);
    Routine rest_user_handedness(std::string user_guid, bool left_handed);

    // Game-data calls: backend/game_calls.cpp

    /// The empty record when the backend has no save; nothing when it could not be told.
    Routine rest_retrieve_save_game_date(std::string user_guid, engine::Slot<std::optional<REST_Save_Date>> save_date);
    /// Both texts are empty on failure. The payload's text is not inflated.
    Routine rest_retrieve_save_game(std::string user_guid, std::string savegametoken,
                                    engine::Slot<std::string> out_save_date, engine::Slot<std::string> out_save_game,
                                    engine::Slot<REST_Save_Game> out_rest_save_game);
    Routine rest_upload_save_game(std::string user_guid, REST_Set_Save_Game rest_set_save_game,
                                  engine::Slot<bool> success);
    Routine rest_upload_save_game(std::string user_guid, REST_Save_Game rest_save_game, engine::Slot<bool> success);
    /// Never compressed.
    Routine rest_upload_save_game(std::string user_guid, std::string save_date, float completion_percentage,
                                  std::string save_game_json, engine::Slot<bool> success);
    Routine rest_upload_play_session(std::string user_guid, std::string start_utc_date, std::string end_utc_date,
                                     float completion_percentage, std::uint16_t achievements_completed,
                                     std::uint16_t achievements_total, engine::Slot<bool> success);
    Routine rest_upload_play_session(REST_Play_Session play_session, engine::Slot<bool> success);
    /// `outcome` tells a refusal of the record from a failure of the moment, for the queues.
    Routine rest_upload_play_session(std::string json_string, engine::Slot<bool> success,
                                     engine::Slot<Upload> outcome = {});

    Routine rest_get_gallery_elements(std::string user_guid,
                                      engine::Slot<std::vector<REST_Gallery_Element>> rest_gallery_elements,
                                      engine::Slot<Listing> listing);
    Routine download_gallery_element(std::string user_guid, REST_Gallery_Element element);
    Routine rest_upload_gallery_element(std::string user_guid, Local_Gallery_Element local_element,
                                        engine::Slot<Upload> result);
    Routine rest_gallery_element_deletion(std::string json_string, engine::Slot<bool> success,
                                          engine::Slot<Upload> outcome = {});

    Routine rest_get_challenges(std::string user_guid, engine::Slot<REST_Challenges> rest_challenges,
                                engine::Slot<bool> success);
    Routine rest_challenge_completion(std::string user_guid, std::string challenge_guid, std::string json_string,
                                      engine::Slot<bool> success, engine::Slot<Upload> outcome = {});
    Routine rest_get_challenges_reactions(std::string user_guid,
                                          engine::Slot<REST_Challenges_Reactions> rest_challenges_reactions,
                                          engine::Slot<bool> success);
    Routine rest_challenge_reaction_notified(std::string challengetoken, engine::Slot<bool> success,
                                             engine::Slot<Upload> outcome = {});
    Routine rest_skills_event(std::string user_guid, std::string json_string, engine::Slot<bool> success,
                              engine::Slot<Upload> outcome = {});

    // What the hub's own calls and the consent client share: backend/transport.cpp and backend/login.cpp

    /// The way of every call that concerns a child. `reply` stays a network failure when nothing may be sent.
    Routine call_with_consent(const char* name, engine::WebRequest www, engine::Slot<engine::WebResponse> reply);
    Routine call_about_board(const char* name, engine::WebRequest www, engine::Slot<engine::WebResponse> reply);
    Routine send(engine::WebRequest www, engine::Slot<engine::WebResponse> reply) const;
    Routine log_in(bool may_change_family);
    REST_Connect login_request(const std::string& signature) const;
    /// The key itself is read from `dlv_info`, which has stored it by now.
    void ProductKeysHandler(std::uint8_t keyID, engine::ByteView keyData);
    void log_failure(const engine::WebResponse& reply) const;
    /// A text from outside, made fit for the log.
    std::string without_secrets(const std::string& text) const;

private:
    HubFields& fields_;
    Session& session_;
    ConnectedBoard& board_;
    const PlayerSettings& settings_;
    const Paths& paths_;
    KWS& kws_;
    engine::Component& owner_;
};

}  // namespace vexo
