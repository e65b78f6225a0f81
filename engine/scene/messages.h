#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/value.h"
#include "engine/scene/object.h"

namespace engine {

/// Calls the described method of that name on each of the object's components that has one. False when none has.
bool send_message(Object& object, std::string_view method, std::span<const Value> arguments = {});
bool send_message(Object& object, std::string_view method, const Value& argument);

/// Sends a message to the active object of that name at the start of the next frame, or logs a warning when nothing
/// takes it. Any thread; messages keep their order.
void post_message(std::string object_name, std::string method, std::string argument);

/// Runs `action` on the main thread at the start of the next frame, in order with the messages. Any thread.
void post(std::function<void()> action);

namespace detail {
void deliver_posted();
void discard_posted();
}  // namespace detail

}  // namespace engine
