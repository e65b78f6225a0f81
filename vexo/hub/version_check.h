#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vexo {

class RestCalls;

/// The start-up check of the app's version against the last mandatory one: where that document lies, the store pages
/// that an outdated app sends the player to, and how far the check has come. It downloads through `rest_calls`, on a
/// routine that `owner` runs; version_check.cpp does the work.
class VersionCheck {
public:
    enum class Version_Checking { CHECKING, MANDATORY_UPDATE_PENDING, UP_TO_DATE, OFFLINE };

    std::string version_check_url;
    std::string ios_store_url, android_store_url;

    VersionCheck(RestCalls& rest_calls, engine::Component& owner) : rest_calls_(rest_calls), owner_(owner) {}
    /// The newest hub's; empty when there is none.
    static engine::Ref<VersionCheck> instance();

    /// Runs on the hub. It also starts when the hub is created.
    void check_version();
    Version_Checking version_checking() const { return version_checking_; }
    void set_version_checking(Version_Checking state) { version_checking_ = state; }

private:
    engine::Routine version_check_coroutine();

    RestCalls& rest_calls_;
    engine::Component& owner_;
    Version_Checking version_checking_ = Version_Checking::CHECKING;
};

}  // namespace vexo
