#include "vexo/hub/nubo.h"

#include "engine/scene/scene.h"
#include "sdk/components/nubo_info.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/analytics/data_tracker.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/challenges.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {

Nubo::Nubo()
    : avatars_(std::make_unique<Avatars>(*this)),
      challenges_(std::make_unique<Challenges>(*this)),
      paths_(std::make_unique<Paths>(*this)),
      profiles_(std::make_unique<Profiles>(*this)),
      gallery_(std::make_unique<Gallery>(*this)),
      saves_(std::make_unique<Saves>(*this)),
      queues_(std::make_unique<Queues>(*this)),
      rest_calls_(std::make_unique<RestCalls>(*this)) {}
Nubo::~Nubo() = default;

engine::Ref<HubFields> HubFields::instance() { return Nubo::instance; }
engine::Ref<LoggedUser> LoggedUser::instance() { return Nubo::instance; }
engine::Ref<PlayerSettings> PlayerSettings::instance() { return Nubo::instance; }
engine::Ref<ConnectedBoard> ConnectedBoard::instance() { return Nubo::instance; }
engine::Ref<FrontEnd> FrontEnd::instance() { return Nubo::instance; }
engine::Ref<VersionCheck> VersionCheck::instance() { return Nubo::instance; }

void Nubo::on_create() {
    instance = this;
    engine::make_persistent(object());
    gallery().build_ar_objects_data();
    tab_is_on = tab && tab->active();
    if (!dlv_info) dlv_info = engine::find_component<nubo::NuboInfo>();
    Profiles::mask_every_stored_pin();
    check_version();
}

void Nubo::on_start() {
    logged_user = {};
    user_logged_in = false;
    set_handed(Handed::RIGHT);
    enable_music(true);
    enable_sfx(true);
}

void Nubo::reset_statics() {
    user_logged_in = isInGame = connectionError = server_reachable = false;
    KWS::http_protocol = "https://";
    KWS::rest_server_address.clear();
    AnalyticsNubo::reset();
    DataTracker::I() = {};
}

const std::string& LoggedUser::current_user_guid(const std::string& user_guid) const {
    const auto found = renamed_users_.find(user_guid);
    return found == renamed_users_.end() ? user_guid : found->second;
}

void Nubo::start_analytics() { AnalyticsNubo::StartAnalytics(family_id, board_id, analytics_go); }
void Nubo::stop_analytics() { AnalyticsNubo::StopAnalytics(); }

}  // namespace vexo
