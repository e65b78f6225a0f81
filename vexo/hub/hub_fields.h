#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "vexo/hub/backend/records.h"
#include "vexo/hub/store/local_records.h"

namespace engine {
class AudioSource;
class Texture;
}  // namespace engine

namespace vexo {

struct AR_Object;

/// The hub's own fields: its settings, the scene objects it drives, its events and the state that others read, with
/// the app-wide flags. `Nubo` holds them as a part, and `describe` gives them under the hub's name.
struct HubFields {
    using TexturePtr = std::shared_ptr<engine::Texture>;
    using OnUploadCompletionTest = engine::Event<bool>;

    /// The newest hub's; empty when there is none.
    static engine::Ref<HubFields> instance();

    // Settings

    std::string application_name;
    std::string application_version = "0.1";
    std::string currency_name;
    bool compression = false;  ///< Saves are deflated. They do not record it, so it must never change.
    std::string httprotocol = "https://";
    std::string rest_server_address;  ///< The backend's host. While it is empty the app is offline.
    double stall_seconds = 30;        ///< A request fails when no byte has moved for this long.
    /// Real time that the start-up synchronisation may take before the app goes on offline without it: a parent waits
    /// for the profiles 30 s at most, and the version check may have taken 5 s of that.
    double sync_deadline_seconds = 20;
    bool force_offline = false;
    bool onboarding_active = false;
    bool sync_gallery_elements_enabled = false;
    std::string forced_sig;             ///< See `FORCE_SIG`.
    std::vector<AR_Object> ar_objects;  ///< Four for each environment, in order.
    TexturePtr default_avatar_texture;

    engine::Ref<engine::AudioSource> nuboAudio;  ///< Plays the buttons' clicks.
    engine::Ref<engine::Object> analytics_go;    ///< Active while analytics is on.

    OnUploadCompletionTest on_upload_completion_test;

    // State that others read

    static inline bool isInGame = false;
    static inline bool connectionError = false;   ///< The board is lost.
    static inline bool server_reachable = false;  ///< While it is clear, calls end without a request.
    bool permissionDenied = false;
    std::string family_id;  ///< Settled by the synchronisation; every user's path lies under it.
    bool connection_success = false;
    std::vector<Local_User_Data> _users;  ///< The family's profiles on this device.
    std::vector<REST_User_Data> synced_users;
};

}  // namespace vexo
