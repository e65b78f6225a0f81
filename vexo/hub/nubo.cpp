/*
 * Ties the hub's parts to the newest hub: creation records it in `Nubo::instance`, and the static
 * `instance()` functions here look their part up through it. Those that return a `Ref` come back
 * empty without a hub, while those that return a plain reference need one to exist. Start then
 * brings the user and the settings to their defaults.
 */
#include "vexo/hub/nubo.h"

#include "engine/scene/scene.h"
#include "sdk/components/nubo_info.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/analytics/data_tracker.h"

namespace vexo {
namespace {

/// The part of the newest hub that `part` picks, or nothing when there is no hub.
template <class Part>
engine::Ref<Part> part_of_hub(Part& (Nubo::*part)()) {
    // Read at each call, so a caller gets the part of the hub that is current now.
    Nubo* hub = Nubo::instance.get();
    if (!hub) return {};
    // The hub goes along because the part is its member and lives no longer than it does.
    return engine::Ref<Part>((hub->*part)(), *hub);
}

}  // namespace

Nubo::Nubo() = default;
Nubo::~Nubo() = default;

engine::Ref<HubFields> HubFields::instance() { return part_of_hub(&Nubo::fields); }
engine::Ref<LoggedUser> LoggedUser::instance() { return part_of_hub(&Nubo::user); }
engine::Ref<PlayerSettings> PlayerSettings::instance() { return part_of_hub(&Nubo::settings); }
engine::Ref<ConnectedBoard> ConnectedBoard::instance() { return part_of_hub(&Nubo::board); }
engine::Ref<FrontEnd> FrontEnd::instance() { return part_of_hub(&Nubo::front_end); }
engine::Ref<VersionCheck> VersionCheck::instance() { return part_of_hub(&Nubo::version_check); }

Avatars& Avatars::instance() { return Nubo::instance->avatars(); }
Challenges& Challenges::instance() { return Nubo::instance->challenges(); }
Gallery& Gallery::instance() { return Nubo::instance->gallery(); }
const Paths& Paths::instance() { return Nubo::instance->paths(); }
Profiles& Profiles::instance() { return Nubo::instance->profiles(); }
Queues& Queues::instance() { return Nubo::instance->queues(); }
RestCalls& RestCalls::instance() { return Nubo::instance->rest_calls(); }
Saves& Saves::instance() { return Nubo::instance->saves(); }

void Nubo::on_create() {
    // Comes first, so that whatever the steps below reach through a static `instance()` finds this
    // hub.
    instance = this;
    engine::make_persistent(object());
    gallery_.build_ar_objects_data();
    front_end_.take_tab_as_it_is();
    if (!board_.dlv_info) board_.dlv_info = engine::find_component<nubo::NuboInfo>();
    Profiles::mask_every_stored_pin();
    version_check_.check_version();
}

void Nubo::on_start() {
    // Logging out first keeps `set_handed` from storing the default hand in a child's profile and
    // sending it to the backend.
    user_.log_out();
    settings_.set_handed(Handed::RIGHT);
    settings_.enable_music(true);
    settings_.enable_sfx(true);
}

void Nubo::reset_statics() {
    LoggedUser::reset();
    HubFields::isInGame = HubFields::connectionError = HubFields::server_reachable = false;
    KWS::http_protocol = "https://";
    KWS::rest_server_address.clear();
    AnalyticsNubo::reset();
    DataTracker::I() = {};
}

// Makes a single lookup and follows no chain of renames. An id that is not in the map comes back
// as the caller's own string, so the result must not outlive the argument.
const std::string& LoggedUser::current_user_guid(const std::string& user_guid) const {
    const auto found = renamed_users_.find(user_guid);
    return found == renamed_users_.end() ? user_guid : found->second;
}

void Nubo::start_analytics() {
    AnalyticsNubo::StartAnalytics(fields_.family_id, board_.board_id, fields_.analytics_go);
}
void Nubo::stop_analytics() { AnalyticsNubo::StopAnalytics(); }

}  // namespace vexo
