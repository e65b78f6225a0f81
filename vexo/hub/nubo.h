#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/connected_board.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/developer_hooks.h"
#include "vexo/hub/front_end.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/player_settings.h"
#include "vexo/hub/version_check.h"

namespace engine {
struct WebRequest;
}

namespace vexo {

struct AR_Object;
class Avatars;
class Challenges;
class Gallery;
class Paths;
class Profiles;
class Queues;
class RestCalls;
class Saves;

/// The hub: the app's settings, the family's profiles and files, and their synchronisation with the backend. It keeps
/// two promises: a child's progress is never lost, and nothing of a child's leaves the device without a parent's
/// consent. docs/hub.md tells how. The work of each topic is done by a collaborator with a header of its own (the
/// accessors below), and each heading names the file that holds the rest. What others use of the hub alone are bases
/// with headers of their own, each reachable through its `instance()` without this one: the hub's own fields and flags
/// (hub_fields.h), who is logged in (logged_user.h), the player's settings (player_settings.h), the connected board
/// (connected_board.h), the tab and the popup hooks (front_end.h), the version check (version_check.h) and the dates
/// (dates.h). The debug console's hooks are a base too (developer_hooks.h).
///
/// An empty text stands for one that is absent. A `user` left out is the logged-in one. A routine's `engine::Slot`
/// parameters are its result slots: await it, and read them afterwards.
class Nubo : public engine::Component,
             public HubFields,
             public LoggedUser,
             public PlayerSettings,
             public ConnectedBoard,
             public FrontEnd,
             public VersionCheck,
             public Dates,
             public DeveloperHooks {
public:
    using Local_User_Data = vexo::Local_User_Data;
    using AR_Object = vexo::AR_Object;
    using Texts = std::vector<std::string>;
    using Routine = engine::Routine;
    using OnResult = std::function<void(bool)>;
    using SetupRESTWWWHeader = std::function<void(engine::WebRequest&)>;

    static constexpr char name_sep = '_';
    static constexpr std::string_view local_family_prefix = "LOCAL_FAMILY_";
    static constexpr std::string_view local_user_prefix = "LOCAL_USER_";
    /// The signature of a board that has none: 32 zero bytes.
    static constexpr std::string_view CLEAN_SIGNATURE = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";

    /// The newest hub.
    static inline engine::Ref<Nubo> instance;

    KWS kws{*this};

    Nubo();
    ~Nubo() override;
    static void describe(engine::Describe<Nubo>& type);

    // The collaborators that do the work of each topic, each in a header of its own.

    Avatars& avatars() const { return *avatars_; }
    Challenges& challenges() const { return *challenges_; }
    Paths& paths() const { return *paths_; }
    Profiles& profiles() const { return *profiles_; }
    Gallery& gallery() const { return *gallery_; }
    Saves& saves() const { return *saves_; }
    Queues& queues() const { return *queues_; }
    RestCalls& rest_calls() const { return *rest_calls_; }

    // Analytics: nubo.cpp

    void start_analytics();
    void stop_analytics();

    // The start-up synchronisation: sync/synchronisation.cpp

    /// Settles the board's family, brings its files in line with the backend if that is possible and allowed, and
    /// loads the profiles and avatars. It calls back exactly once: true when it went through every child online.
    Routine sync_coroutine(OnResult on_sync_complete);
    void sync(OnResult on_sync_complete = {}) { start_routine(sync_coroutine(std::move(on_sync_complete))); }

    void kws_ask_email_resend(OnResult callback) { start_routine(kws.request_email_resend(std::move(callback))); }

private:
    friend Avatars;
    friend Challenges;
    friend DeveloperHooks;
    friend KWS;
    friend PlayerSettings;
    friend Profiles;
    friend Queues;
    friend RestCalls;
    friend Saves;
    class Synchronisation;

    void on_create() override;
    void on_start() override;
    void on_app_quit() override { stop_analytics(); }
    static void reset_statics();

    bool may_send_data() const { return server_reachable && kws.has_permission(); }

    std::string session_id, board_signature, parent_email;
    std::string login_family_id_;  ///< Differs from `family_id` when the board has gone to another family.
    std::atomic<bool> waiting_for_signature = false;  ///< Cleared on the board's thread.
    bool force_sig = false;

    std::unique_ptr<Avatars> avatars_;
    std::unique_ptr<Challenges> challenges_;
    std::unique_ptr<Paths> paths_;
    std::unique_ptr<Profiles> profiles_;
    std::unique_ptr<Gallery> gallery_;
    std::unique_ptr<Saves> saves_;
    std::unique_ptr<Queues> queues_;
    std::unique_ptr<RestCalls> rest_calls_;

    std::set<std::string> accepted_completions_;  ///< A list that was already on its way may still call these open.
};

}  // namespace vexo
