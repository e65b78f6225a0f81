#include "vexo/hub/nubo.h"

#include <fmt/chrono.h>

#include "engine/animation/animator.h"
#include "engine/base/about.h"
#include "engine/base/device_info.h"
#include "engine/base/files.h"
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
namespace {

std::string last_board_path() { return engine::data_folder() + "/LastKeyboardConnect.txt"; }

}  // namespace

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

void Nubo::set_handed(Handed handed) {
    _handed = handed;
    const bool left = handed == Handed::LEFT;
    left_handed_toggle(left);
    if (!user_logged_in) return;
    logged_user.left_handed = left;
    profiles().store_logged_user();
    start_routine(rest_calls().rest_user_handedness(logged_user.guid, left));
}

void Nubo::enable_music(bool enable) {
    music_on = enable;
    (enable ? on_music_enabled : on_music_disabled)();
}

void Nubo::enable_sfx(bool enable) {
    sfx_on = enable;
    (enable ? on_sfx_enabled : on_sfx_disabled)();
}

void Nubo::set_language(std::string lang) {
    currentLang = lang.empty() ? engine::device_locale().language_name : std::move(lang);
}

std::string Nubo::translate(const std::string& key) const { return translator ? translator->translate(key) : key; }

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

bool Nubo::isOpen() const { return popup_manager.has_active_popup && popup_manager.has_active_popup(); }

int Nubo::get_battery_level() const { return dlv_info ? dlv_info->BatteryLevel() : 0; }
bool Nubo::is_battery_charging() const { return dlv_info && dlv_info->IsPowerSupplyPlugged(); }

void Nubo::SaveBoardId_Beta(const std::string& name) {
    if (!engine::write_file(last_board_path(), name)) engine::log_error("the board will have to be chosen again");
}

std::string Nubo::OpenBoardId_Beta() { return engine::read_text(last_board_path()).value_or(""); }

std::string Nubo::get_now_date() {
    const std::int64_t hundredths = engine::Clock::utc_microseconds() / 10'000;
    return fmt::format("{:%Y-%m-%d_%H-%M-%S}-{:02}", fmt::gmtime(std::time_t{hundredths / 100}), hundredths % 100);
}

void Nubo::start_analytics() { AnalyticsNubo::StartAnalytics(family_id, board_id, analytics_go); }
void Nubo::stop_analytics() { AnalyticsNubo::StopAnalytics(); }

}  // namespace vexo
