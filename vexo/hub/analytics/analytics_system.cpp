/*
 * Passes analytics events to the registered back ends and writes them to a local file, one JSON
 * object to a line. AnalyticsManager's static calls go through its singleton to each
 * AnalyticsSystem in turn, and the base class's SetEvent() ends in analytics_file::record(). With
 * no back end registered, an event leaves no trace.
 */
#include "vexo/hub/analytics/analytics_system.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "vexo/hub/dates.h"

namespace vexo {
namespace {

using nlohmann::ordered_json;

// Kinds without a case of their own are written as their text form, so each value gets some entry.
ordered_json json_of(const engine::Value& value) {
    switch (value.kind()) {
    case engine::Value::Kind::boolean: return value.as_bool();
    case engine::Value::Kind::integer: return value.as_integer();
    case engine::Value::Kind::number: return value.as_double();
    case engine::Value::Kind::text: return value.as_text();
    default: return value.to_string();
    }
}

}  // namespace

std::string analytics_file::path() { return engine::data_folder() + "/analytics.jsonl"; }

void analytics_file::record(const std::string& name, const AnalyticsParameters& parameters) {
    // `parameters` starts as an empty object, so that an event without any is written with {}
    // rather than null.
    ordered_json event = {{"time", Dates::get_now_date()}, {"event", name}, {"parameters", ordered_json::object()}};
    // If a key occurs twice, the later value replaces the earlier one.
    for (const auto& [key, value] : parameters) event["parameters"][key] = json_of(value);
    // The file writer makes it private. Lines are then only appended: a lost one is not worth a flush for each.
    if (!engine::file_exists(path()) && !engine::write_file(path(), "")) return;
    // An indent of -1 keeps the object on one line, as the format needs. Invalid UTF-8 is
    // replaced, where the default would throw. The stream is a temporary, so the file is closed
    // again after each event.
    std::ofstream(path(), std::ios::app) << event.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + '\n';
}

void analytics_file::forget() { engine::remove_path(path()); }

void AnalyticsSystem::SetupSystem(const engine::Value&) { engine::log_info("setup analytics system"); }
void AnalyticsSystem::SetEvent(const std::string& key, const AnalyticsParameters& eventData) {
    analytics_file::record(key, eventData);
}
void AnalyticsSystem::ClearUser() { engine::log_info("clear user analytics "); }
void AnalyticsSystem::ExitGame(const AnalyticsParameters&) { engine::log_info("exit game analytics"); }

AnalyticsManager& AnalyticsManager::singleton() {
    static AnalyticsManager s_ana_system;
    return s_ana_system;
}

void AnalyticsManager::SetEvent(const std::string& key, const AnalyticsParameters& data) {
    for (const auto& system : singleton().g_systems) system->SetEvent(key, data);
}

void AnalyticsManager::ClearUserData() {
    for (const auto& system : singleton().g_systems) system->ClearUser();
}

void AnalyticsManager::stopGame(const AnalyticsParameters& data) {
    for (const auto& system : singleton().g_systems) system->ExitGame(data);
}

}  // namespace vexo
