/*
 * Collects usage events from the app, adds the known board and profile IDs and passes them to the
 * back ends of AnalyticsManager. All methods share one file-local state: StartAnalytics() fills
 * it, onLogin() and BoardConnected() update the IDs, and AddEvent() drops events while the switch
 * in it is off. The more specific event methods all go through AddEvent(). A player's opt-out is
 * kept as a marker file in the data folder, so it is the file's absence that means permission.
 */
#include "vexo/hub/analytics/analytics_nubo.h"

#include "engine/base/files.h"
#include "engine/scene/codec.h"
#include "vexo/hub/nubo.h"

namespace vexo {
namespace {

// `started` is separate from the switch: it stays true after an opt-out, so switching analytics on
// again does not start it twice.
struct State {
    bool m_activate_analytics = false;
    std::string m_boardID, m_profileID, m_familyID;
    engine::Ref<engine::Object> m_analytics_setupper_go;
    bool started = false;
} state;

std::string lower_case(std::string text) {
    // std::tolower() is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

template <class Enum>
std::string name_of(Enum value) {
    return lower_case(engine::encode(value).as_text());
}

}  // namespace

void AnalyticsNubo::StartAnalytics(const std::string& familyID, const std::string& boardID,
                                   engine::Ref<engine::Object> analytics_setupper_go) {
    engine::log_info("StartAnalytics() started = {}", state.started ? "True" : "False");
    if (state.started) return;
    if (!analytics_setupper_go) {
        engine::log_info("analytics_setupper_go is invalid !!");
        state.m_activate_analytics = false;
        return;
    }
    // Replaces the whole state, so a field not listed here, such as m_profileID, goes back to its
    // default.
    state = {.m_activate_analytics = true,
             .m_boardID = boardID,
             .m_familyID = familyID,
             .m_analytics_setupper_go = analytics_setupper_go,
             .started = true};
    analytics_setupper_go->set_active(true);
}

void AnalyticsNubo::StopAnalytics() {
    engine::log_info("StopAnalytics()");
    if (state.m_activate_analytics) AnalyticsManager::stopGame();
}

bool AnalyticsNubo::has_permission_to_analytics() { return !engine::file_exists(GetAnalyticsSdkPath()); }

std::string AnalyticsNubo::GetAnalyticsSdkPath() { return engine::data_folder() + "/AnalyticsSdk_disabled"; }

void AnalyticsNubo::EnableAnalyticsSdk(bool value) {
    if (state.m_analytics_setupper_go) state.m_analytics_setupper_go->set_active(value);
    state.m_activate_analytics = value;
    if (value) {
        // The marker goes first, so that has_permission_to_analytics() already answers yes when
        // start_analytics() runs.
        engine::remove_path(GetAnalyticsSdkPath());
        if (!state.started) Nubo::instance->start_analytics();
    } else {
        AnalyticsManager::ClearUserData();
        // If the marker can't be written, analytics is still off for now, but the next run will
        // find permission again.
        if (!engine::write_file(GetAnalyticsSdkPath(), "")) engine::log_error("the opt-out will not outlast this run");
    }
}

void AnalyticsNubo::onLogin(const std::string& profileID, const std::string& boardID) {
    state.m_profileID = profileID;
    state.m_boardID = boardID;
}

void AnalyticsNubo::AddEvent(const std::string& name, AnalyticsParameters parameters) {
    if (!state.m_activate_analytics) return;
    AnalyticsManager::SetEvent(name, AddGeneralParameter(std::move(parameters)));
    engine::log_info("AnalyticsNubo :: {}", name);
}

AnalyticsParameters AnalyticsNubo::AddGeneralParameter(AnalyticsParameters parameters) {
    // An ID of a single character counts as unknown, just like an empty one: "0" is left out, "17"
    // is sent.
    if (state.m_boardID.size() > 1) parameters.push_back({"boardID", state.m_boardID});
    if (state.m_profileID.size() > 1) parameters.push_back({"profileID", state.m_profileID});
    return parameters;
}

void AnalyticsNubo::BoardConnected(const std::string& boardID) {
    // Stored first, so that the event already carries the new board's ID.
    state.m_boardID = boardID;
    AddEvent("boardConnection");
}

void AnalyticsNubo::NavigationGui(AN_UI_ACTION action, AN_UI_LOCATION location, const std::string& name) {
    // The type is derived from the action by position: SHOW becomes PAGE and CLICK becomes BUTTON.
    // The two enums must therefore keep matching orders.
    AddEvent("uiInteraction", {{"UILocation", name_of(location)},
                               {"UIName", lower_case(name)},
                               {"UIAction", name_of(action)},
                               {"UIType", name_of(static_cast<AN_UI_TYPE>(action))}});
}

void AnalyticsNubo::OptionsAction(AN_OPTION option, AN_OPTION_ACTION action) {
    AddEvent("options", {{"option", name_of(option)}, {"action", name_of(action)}});
}

void AnalyticsNubo::GifGeneration(const std::string& gifID) { AddEvent("gifGeneration", {{"gifID", gifID}}); }

void AnalyticsNubo::reset() {
    state = {};
    AnalyticsManager::singleton() = {};
}

}  // namespace vexo
