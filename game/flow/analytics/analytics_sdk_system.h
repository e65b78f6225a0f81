#pragma once

// Holds AnalyticsSdkSystemSetupper and AnalyticsSdkObject.

#include <memory>

#include "engine/scene/component.h"
#include "vexo/hub/analytics/analytics_system.h"

namespace game {

/// The app's one analytics back end. Its service is the analytics file, which stays on the device; its client runs
/// from `SetupSystem` until `ExitGame` or `ClearUser`, and records nothing meanwhile.
class AnalyticsSdkSystem : public vexo::AnalyticsSystem {
public:
    /// Makes one, starts it and registers it with the hub; or starts the one made before again.
    static void setupRequestAnalyticsSystems();
    static void stopRequestAnalyticsSystems() {}

    void SetupSystem(const engine::Value&) override { running_ = true; }
    /// Adds the device's locale and country, where they are known.
    void SetEvent(const std::string& name, const vexo::AnalyticsParameters& parameters) override;
    /// Also forgets what was recorded.
    void ClearUser() override;
    void ExitGame(const vexo::AnalyticsParameters&) override { running_ = false; }

private:
    static inline std::weak_ptr<AnalyticsSdkSystem> registered_;

    bool running_ = false;
};

/// Deactivates its object at once. Each time the hub activates it again, it starts the back end.
class AnalyticsSdkSystemSetupper : public engine::Component {
    void on_create() override { object().set_active(false); }
    void on_enable() override {
        if (object().active_in_hierarchy()) AnalyticsSdkSystem::setupRequestAnalyticsSystems();
    }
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
