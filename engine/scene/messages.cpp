/*
 * Calls component methods by name, and carries work from any thread to the main one. A posted
 * message becomes an action in the locked mailbox, and deliver_posted runs the actions in the
 * order they came.
 */
#include "engine/scene/messages.h"

#include <mutex>

#include "engine/scene/scene.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

class Mailbox {
public:
    void put(std::function<void()> action) {
        const std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }

    std::vector<std::function<void()>> take_all() {
        const std::lock_guard lock(mutex_);
        // Empties the box under the lock but lets the actions run outside it, so an action may
        // post without deadlock; what it posts waits for the next delivery.
        return std::exchange(actions_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
} mailbox;

}  // namespace

bool send_message(Object& object, std::string_view name, std::span<const Value> arguments) {
    bool taken = false;
    for (const Ref<Component>& component : object.get_all<Component>()) {
        // A method called earlier in the loop may have destroyed this component.
        if (!component) continue;
        const Instance instance = instance_of(*component);
        const Method* method = instance.type->find_method(name, arguments.size());
        if (!method) continue;
        taken = true;
        component->guarded([&] { method->call(instance.address, arguments, {&object}); });
    }
    return taken;
}

bool send_message(Object& object, std::string_view method, const Value& argument) {
    return send_message(object, method, std::span(&argument, 1));
}

void post_message(std::string object_name, std::string method, std::string argument) {
    post([name = std::move(object_name), method = std::move(method), argument = Value(std::move(argument))] {
        // Looked up on delivery, so the object may be created after the message is posted.
        const Ref<Object> object = find_object(name);
        if (!object || !send_message(*object, method, argument)) {
            log_warning("Nothing on '{}' takes the message '{}'", name, method);
        }
    });
}

void post(std::function<void()> action) { mailbox.put(std::move(action)); }

void detail::deliver_posted() {
    for (const auto& action : mailbox.take_all()) {
        // One that throws is logged, and the rest still run.
        try {
            action();
        } catch (const std::exception& error) {
            log_line(LogLevel::exception, error.what());
        }
    }
}

void detail::discard_posted() { mailbox.take_all(); }

}  // namespace engine
