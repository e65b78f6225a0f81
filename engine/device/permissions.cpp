#include "engine/device/permissions.h"

#include <map>
#include <string>

#include "engine/scene/messages.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

struct Permissions final : System {
    std::map<std::string, PermissionAnswer, std::less<>> withheld;
};

auto& withheld() { return world().system<Permissions>().withheld; }

PermissionAnswer ask(const std::string& name) {
    const auto found = withheld().find(name);
    if (found == withheld().end()) return PermissionAnswer::granted;
    const PermissionAnswer answer = found->second;
    if (answer == PermissionAnswer::granted) withheld().erase(found);
    return answer;
}

}  // namespace

bool has_permission(std::string_view name) { return !withheld().contains(name); }

void request_permission(std::string_view name, std::function<void(PermissionAnswer)> on_answer) {
    post([name = std::string(name), on_answer = std::move(on_answer)] {
        const PermissionAnswer answer = ask(name);
        if (on_answer) on_answer(answer);
    });
}

void withhold_permission(std::string_view name, PermissionAnswer answer) { withheld()[std::string(name)] = answer; }

}  // namespace engine
