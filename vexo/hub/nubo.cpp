#include "vexo/hub/nubo.h"

#include "engine/animation/animator.h"
#include "engine/base/about.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "sdk/components/nubo_info.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/analytics/data_tracker.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/challenges.h"
#include "vexo/hub/sync/queues.h"
#include "vexo/hub/version.h"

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

void Nubo::check_version() { start_routine(version_check_coroutine()); }

engine::Routine Nubo::version_check_coroutine() {
    version_checking_ = Version_Checking::CHECKING;
    co_await engine::next_frame();

    const engine::Slot<engine::Bytes> bytes;
    const engine::Slot<bool> downloaded{false};
    if (!version_check_url.empty()) co_await rest_calls().download_file_in_memory(version_check_url, bytes, downloaded);

    const auto document = *downloaded ? from_json<Last_Mandatory_Version>(engine::text_of(*bytes)) : std::nullopt;
    if (!document) {
        version_checking_ = Version_Checking::OFFLINE;
    } else if (Version::FromString(engine::app_version()) >= document->last_mandatory_version) {
        version_checking_ = Version_Checking::UP_TO_DATE;
    } else {
        version_checking_ = Version_Checking::MANDATORY_UPDATE_PENDING;
    }
}

void Nubo::hide_tab() {
    if (tab_is_on) set_tab(false, hide_popup_animation_state_name);
}

void Nubo::show_tab() {
    if (tab_is_on) return;
    set_tab(true, show_popup_animation_state_name);
    if (galleryBtn) galleryBtn->interactable = !gallery().GalleryIsEmpty(logged_user.guid);
}

void Nubo::set_tab(bool shown, const std::string& state) {
    if (animator) animator->play(state);
    tab_is_on = shown;
}

void Nubo::start_analytics() { AnalyticsNubo::StartAnalytics(family_id, board_id, analytics_go); }
void Nubo::stop_analytics() { AnalyticsNubo::StopAnalytics(); }

}  // namespace vexo
