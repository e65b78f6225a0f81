#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/routine.h"
#include "engine/web/request.h"

namespace zun {

/// Takes the finished request, or null when it failed.
using ResponseWWW = std::function<void(const engine::WebResponse*)>;

namespace sys {

/// The address of a local file. One inside the app's package, which begins with "jar:", is an address already.
std::string UrlFile(std::string_view fname);

/// Routines that load a local file, or any address, and call back once. `nocache` gets round the network's caches.
engine::Routine LoadFromURL(std::string url, ResponseWWW callback);
engine::Routine LoadFromWWW(std::string url, ResponseWWW callback, bool nocache = false);

/// Runs a program, without a shell, and waits for its end. `ps` is split at white space, except inside double quotes.
/// Returns both of its outputs as "stderr:[ ...\n]\nstdout:[ ...\n]\n"; empty, with a log line, when it cannot start.
std::string run(const std::string& cmd, const std::string& ps);

}  // namespace sys
}  // namespace zun
