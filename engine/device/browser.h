#pragma once

#include <string_view>

#include "engine/base/event.h"

namespace engine {

/// Opens a web or mail address. Any other kind, which could name a file or a program, is logged and refused.
bool open_address(std::string_view address);

/// Raised for every address that `open_address` accepts. Nothing else happens unless `use_system_browser` was called.
Event<std::string_view>& on_open_address();

/// While the result is kept, addresses are handed to `program` as its one argument. No shell sees them.
Subscription use_system_browser(const char* program = "xdg-open");

}  // namespace engine
