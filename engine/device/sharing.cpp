#include "engine/device/sharing.h"

#include <filesystem>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/device/start_program.h"

namespace engine {

bool share_file(const std::string& path, std::string_view mime_type) {
    if (!file_exists(path)) {
        log_warning("Not sharing '{}': there is no such file", path);
        return false;
    }
    // An absolute path can be taken neither for an option nor for an address.
    const std::string absolute = std::filesystem::absolute(path);
    log_info("Sharing {} as {}", absolute, mime_type);
    on_share_file()(absolute, mime_type);
    return true;
}

Event<const std::string&, std::string_view>& on_share_file() {
    static Event<const std::string&, std::string_view> event;
    return event;
}

Subscription use_system_sharing(const char* program) {
    return on_share_file().subscribe(
        [program = std::string(program)](const std::string& path, std::string_view) { start_program(program, path); });
}

}  // namespace engine
