#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace engine {

/// Offers a file to other programs. What is not an existing file is logged and refused.
bool share_file(const std::string& path, std::string_view mime_type);

/// Raised for every file that `share_file` accepts, with its absolute path and its type. Nothing else happens unless
/// `use_system_sharing` was called.
Event<const std::string&, std::string_view>& on_share_file();

/// A desktop has no share sheet: while the result is kept, files are opened by `program`, as its one argument.
Subscription use_system_sharing(const char* program = "xdg-open");

}  // namespace engine
