/*
 * Holds two independent recorders that write to the same analytics file, each behind its own
 * `running_` flag. The system is registered with the hub and adds the device's locale to events;
 * the component is set up from settings and records parameters as given.
 */
#include "game/flow/analytics/analytics_sdk_system.h"

#include "engine/base/device_info.h"
#include "engine/scene/describe.h"

namespace game {

ENGINE_TYPE(AnalyticsSdkSystemSetupper);
ENGINE_TYPE(AnalyticsSdkObject);

void AnalyticsSdkSystem::setupRequestAnalyticsSystems() {
    // The weak pointer does not own the system. If nobody else has kept it alive, a new one is
    // made and registered.
    if (const auto system = registered_.lock()) return system->SetupSystem({});
    const auto system = std::make_shared<AnalyticsSdkSystem>();
    system->SetupSystem({});
    vexo::AnalyticsManager::singleton().RegisterSystem(system);
    registered_ = system;
}

void AnalyticsSdkSystem::SetEvent(const std::string& name, const vexo::AnalyticsParameters& parameters) {
    if (!running_) return;
    vexo::AnalyticsParameters all = parameters;
    const engine::DeviceLocale locale = engine::device_locale();
    const bool has_country = !locale.country.empty();
    // "fr" with "CA" gives "fr_CA", and "fr" alone stays "fr". Without a language only the country
    // is added.
    if (!locale.language.empty())
        all.push_back({"userLocale", locale.language + (has_country ? "_" + locale.country : "")});
    if (has_country) all.push_back({"userCountry", locale.country});
    vexo::analytics_file::record(name, all);
}

void AnalyticsSdkSystem::ClearUser() {
    AnalyticsSystem::ClearUser();
    running_ = false;
    vexo::analytics_file::forget();
}

// The optional settings are taken even when a required one is missing. The required ones are
// checked together first, so a failure leaves them and `running_` unchanged.
void AnalyticsSdkObject::Setup(const engine::Value& settings) {
    if (const auto* debug = settings.find("DEBUG")) DEBUG = debug->as_bool();
    if (const auto* version = settings.find("CLIENT_VERSION")) CLIENT_VERSION = version->as_text();
    if (!settings.find("ENVIRONMENT_KEY") || !settings.find("COLLECT_URL") || !settings.find("ENGAGE_URL")) {
        return engine::log_error("Analytics needs ENVIRONMENT_KEY, COLLECT_URL and ENGAGE_URL");
    }
    ENVIRONMENT_KEY = settings["ENVIRONMENT_KEY"].as_text();
    COLLECT_URL = settings["COLLECT_URL"].as_text();
    ENGAGE_URL = settings["ENGAGE_URL"].as_text();
    running_ = true;
    engine::log_info("Analytics client started");
    engine::make_persistent(object());
}

void AnalyticsSdkObject::RecordEvent(const std::string& name, const vexo::AnalyticsParameters& parameters) const {
    if (running_) vexo::analytics_file::record(name, parameters);
}

void AnalyticsSdkObject::StopGame(const vexo::AnalyticsParameters& parameters) {
    // Recorded before the flag falls, or the event would be dropped.
    RecordEvent("gameEnded", parameters);
    running_ = false;
}

}  // namespace game
