#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

/// What the process keeps from one world to the next, part by part, each part by name with a fingerprint of it. A part
/// that is not there yet, such as an asset nobody has asked for, is left out.
using SharedState = std::map<std::string, std::uint64_t>;

/// Has every later reading add the parts that the function reads. A subsystem that keeps state outside the world
/// calls it once, at start-up, so that a test can tell whether it leaves that state as it found it.
void watch_shared_state(std::function<void(SharedState&)> read);

/// Each watched part as it stands now.
SharedState read_shared_state();

}  // namespace engine
