#pragma once

#include <string>

#include "engine/scene/object.h"
#include "vexo/hub/analytics/analytics_system.h"

namespace vexo {

enum class AN_UI_ACTION { SHOW, CLICK };
enum class AN_UI_TYPE { PAGE, BUTTON };
enum class AN_UI_LOCATION { ONBOARDING, HOME, PROFILE, SETTINGS, PLAY, LAUNCH };
enum class AN_OPTION { MUSIC, SOUNDEFFECTS, DOMINANTHAND };
enum class AN_OPTION_ACTION { LEFT, RIGHT, OFF, ON };
enum class ANALYTICS_SYSTEMS { ANALYTICS_SDK };

/// What the whole app reports its usage to. While analytics is off, events are dropped.
class AnalyticsNubo {
public:
    /// Works once, and only with a set-up object, which it activates.
    static void StartAnalytics(const std::string& familyID, const std::string& boardID,
                               engine::Ref<engine::Object> analytics_setupper_go);
    static void StopAnalytics();

    /// The player has not opted out.
    static bool has_permission_to_analytics();
    /// The file that marks the opt-out.
    static std::string GetAnalyticsSdkPath();
    /// The player's switch. It holds across runs, for every profile.
    static void EnableAnalyticsSdk(bool value);

    static void onLogin(const std::string& profileID, const std::string& boardID);
    static void ReplaceProfile(const std::string& profileID, const std::string& boardID) {
        onLogin(profileID, boardID);
    }
    static void onLogout() {}

    static void AddEvent(const std::string& name, AnalyticsParameters parameters = {});
    /// Adds "boardID" and "profileID", where they are known.
    static AnalyticsParameters AddGeneralParameter(AnalyticsParameters parameters = {});
    static void BoardConnected(const std::string& boardID);
    static void NavigationGui(AN_UI_ACTION action, AN_UI_LOCATION location, const std::string& name);
    static void OptionsAction(AN_OPTION option, AN_OPTION_ACTION action);
    static void GifGeneration(const std::string& gifID);

    /// As at the program's start, without back ends. For a new world.
    static void reset();
};

}  // namespace vexo
