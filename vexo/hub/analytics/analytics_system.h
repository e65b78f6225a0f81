#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace vexo {

/// An event's parameters, in order: `{{"missionID", 3}, {"isTutorial", false}}`.
using AnalyticsParameters = std::vector<engine::Value::Entry>;

/// Where events end up: "analytics.jsonl" in the data folder, one JSON object to a line. They go nowhere else.
namespace analytics_file {
std::string path();
void record(const std::string& name, const AnalyticsParameters& parameters);
/// Deletes all that was recorded.
void forget();
}  // namespace analytics_file

/// The base of analytics back ends.
class AnalyticsSystem {
public:
    virtual ~AnalyticsSystem() = default;
    virtual void SetupSystem(const engine::Value& settings);
    /// The base records it in the analytics file.
    virtual void SetEvent(const std::string& key, const AnalyticsParameters& eventData);
    virtual void ClearUser();
    virtual void ExitGame(const AnalyticsParameters& eventData);
};

/// Hands everything to each back end, in the order registered.
class AnalyticsManager {
public:
    static AnalyticsManager& singleton();

    void Init(const engine::Value&) {}
    void RegisterSystem(std::shared_ptr<AnalyticsSystem> system) { g_systems.push_back(std::move(system)); }

    static void SetEvent(const std::string& key, const AnalyticsParameters& data);
    static void ClearUserData();
    static void stopGame(const AnalyticsParameters& data = {});

private:
    std::vector<std::shared_ptr<AnalyticsSystem>> g_systems;
};

}  // namespace vexo
