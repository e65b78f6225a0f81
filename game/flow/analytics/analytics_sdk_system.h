#pragma once

#include "engine/scene/component.h"
#include "vexo/hub/analytics/analytics_system.h"

namespace game {

/// The app's one analytics back end. Its service is the analytics file, which stays on the device, and needs no
/// starting or stopping: the hub decides what reaches it.
class AnalyticsSdkSystem : public vexo::AnalyticsSystem {
public:
    /// Makes one, and registers it with the hub.
    static void setupRequestAnalyticsSystems();
    static void stopRequestAnalyticsSystems() {}

    void SetupSystem(const engine::Value&) override {}
    /// Adds the device's locale and country, where they are known.
    void SetEvent(const std::string& name, const vexo::AnalyticsParameters& parameters) override;
    void ClearUser() override;
    void ExitGame(const vexo::AnalyticsParameters&) override {}
};

/// Deactivates its object at once. When the hub activates it again, it registers the back end.
class AnalyticsSdkSystemSetupper : public engine::Component {
    void on_create() override { object().set_active(false); }
    void on_start() override { AnalyticsSdkSystem::setupRequestAnalyticsSystems(); }
};

/// Another way to record events, which is set up from settings and bypasses the hub. The app does not use it.
class AnalyticsSdkObject : public engine::Component {
public:
    std::string ENVIRONMENT_KEY, COLLECT_URL, ENGAGE_URL;  ///< Required.
    std::string CLIENT_VERSION;
    bool DEBUG = false;

    /// From a map with the names of the fields above.
    void Setup(const engine::Value& settings);
    /// Nothing before `Setup` has succeeded, or after `StopGame`.
    void RecordEvent(const std::string& name, const vexo::AnalyticsParameters& parameters) const;
    void StopGame(const vexo::AnalyticsParameters& parameters);

private:
    bool running_ = false;
};

}  // namespace game
