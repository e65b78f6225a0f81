#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/connected_board.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/developer_hooks.h"
#include "vexo/hub/front_end.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/player_settings.h"
#include "vexo/hub/session.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/challenges.h"
#include "vexo/hub/sync/queues.h"
#include "vexo/hub/version_check.h"

namespace vexo {

/// The hub: the app's settings, the family's profiles and files, and their synchronisation with the backend. It keeps
/// two promises: a child's progress is never lost, and nothing of a child's leaves the device without a parent's
/// consent. docs/hub.md tells how.
///
/// The hub holds its parts and hands each, when it is made, the other parts that it works with; a part sees the hub
/// only as the component that runs its routines. Each part has a header of its own, and those that others use alone
/// reach the newest hub's through a static `instance()`, so that a file includes only the topic that it uses.
/// `describe` gives data and scripts the parts' members under the hub's name, as they always were.
///
/// An empty text stands for one that is absent. A `user` left out is the logged-in one. A routine's `engine::Slot`
/// parameters are its result slots: await it, and read them afterwards.
class Nubo : public engine::Component {
public:
    using Local_User_Data = vexo::Local_User_Data;
    using AR_Object = vexo::AR_Object;
    using Handed = PlayerSettings::Handed;
    using Version_Checking = VersionCheck::Version_Checking;
    using Texts = std::vector<std::string>;
    using Routine = engine::Routine;
    using OnResult = std::function<void(bool)>;

    static constexpr char name_sep = Gallery::name_sep;
    static constexpr std::string_view local_family_prefix = Profiles::local_family_prefix;
    static constexpr std::string_view local_user_prefix = Profiles::local_user_prefix;
    static constexpr std::string_view CLEAN_SIGNATURE = Session::CLEAN_SIGNATURE;

    /// The newest hub.
    static inline engine::Ref<Nubo> instance;

    Nubo();
    ~Nubo() override;
    static void describe(engine::Describe<Nubo>& type);

    // The parts, each in a header of its own.

    HubFields& fields() { return fields_; }
    const HubFields& fields() const { return fields_; }
    LoggedUser& user() { return user_; }
    const LoggedUser& user() const { return user_; }
    PlayerSettings& settings() { return settings_; }
    const PlayerSettings& settings() const { return settings_; }
    ConnectedBoard& board() { return board_; }
    const ConnectedBoard& board() const { return board_; }
    FrontEnd& front_end() { return front_end_; }
    VersionCheck& version_check() { return version_check_; }
    const VersionCheck& version_check() const { return version_check_; }
    DeveloperHooks& developer_hooks() { return developer_hooks_; }
    KWS& kws() { return kws_; }
    const KWS& kws() const { return kws_; }
    Avatars& avatars() { return avatars_; }
    Challenges& challenges() { return challenges_; }
    const Paths& paths() const { return paths_; }
    Profiles& profiles() { return profiles_; }
    Gallery& gallery() { return gallery_; }
    Saves& saves() { return saves_; }
    Queues& queues() { return queues_; }
    RestCalls& rest_calls() { return rest_calls_; }

    // Analytics: nubo.cpp

    void start_analytics();
    void stop_analytics();

    // The start-up synchronisation: sync/synchronisation.cpp

    /// Settles the board's family, brings its files in line with the backend if that is possible and allowed, and
    /// loads the profiles and avatars. It calls back exactly once: true when it went through every child online.
    Routine sync_coroutine(OnResult on_sync_complete);
    void sync(OnResult on_sync_complete = {}) { start_routine(sync_coroutine(std::move(on_sync_complete))); }

    void kws_ask_email_resend(OnResult callback) { start_routine(kws_.request_email_resend(std::move(callback))); }

private:
    void on_create() override;
    void on_start() override;
    void on_app_quit() override { stop_analytics(); }
    static void reset_statics();

    // In the order in which they are made; each is handed only references, which it keeps for later.
    HubFields fields_;
    LoggedUser user_;
    Session session_;
    ConnectedBoard board_;
    Paths paths_{fields_, user_};
    KWS kws_{fields_, session_, rest_calls_, front_end_};
    RestCalls rest_calls_{fields_, session_, board_, settings_, paths_, kws_, *this};
    PlayerSettings settings_{user_, profiles_, rest_calls_, *this};
    Queues queues_{user_, session_, paths_, rest_calls_, gallery_, kws_, *this};
    Challenges challenges_{user_, session_, paths_, rest_calls_, queues_, *this};
    Profiles profiles_{fields_, user_, settings_, board_, paths_, rest_calls_, challenges_, kws_};
    Avatars avatars_{fields_, user_, profiles_, rest_calls_, *this};
    Saves saves_{fields_, user_, settings_, paths_, rest_calls_, kws_, *this};
    Gallery gallery_{fields_, user_, paths_, queues_};
    FrontEnd front_end_{user_, gallery_};
    VersionCheck version_check_{rest_calls_, *this};
    DeveloperHooks developer_hooks_{{*this, fields_, session_, board_, paths_, saves_, gallery_, challenges_}};
};

}  // namespace vexo
