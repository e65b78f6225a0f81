#pragma once

#include <functional>
#include <string_view>

/// Run-time permissions, by the names that phones give them. A desktop asks its user nothing, so each is granted
/// unless whoever sets up the devices withholds it.
namespace engine {

inline constexpr std::string_view camera_permission = "android.permission.CAMERA";
inline constexpr std::string_view microphone_permission = "android.permission.RECORD_AUDIO";
inline constexpr std::string_view location_permission = "android.permission.ACCESS_FINE_LOCATION";

enum class PermissionAnswer { granted, denied, denied_for_good };

bool has_permission(std::string_view name);

/// The answer comes at the start of the next frame, when the asker may be gone: capture a `Ref`.
void request_permission(std::string_view name, std::function<void(PermissionAnswer)> on_answer = {});

/// In this world the permission is not granted until it is requested, and the request gets this answer.
void withhold_permission(std::string_view name, PermissionAnswer answer);

}  // namespace engine
