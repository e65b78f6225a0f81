#include "engine/device/browser.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/device/start_program.h"

namespace engine {

namespace {

bool is_web_or_mail(std::string_view address) {
    const auto is_control = [](unsigned char letter) { return letter < ' ' || letter == 0x7f; };
    return (address.starts_with("https://") || address.starts_with("http://") || address.starts_with("mailto:")) &&
           std::ranges::none_of(address, is_control);
}

}  // namespace

bool open_address(std::string_view address) {
    if (!is_web_or_mail(address)) {
        log_warning("Not opening '{}': it is no web or mail address", address);
        return false;
    }
    log_info("Opening {}", address);
    on_open_address()(address);
    return true;
}

Event<std::string_view>& on_open_address() {
    static Event<std::string_view> event;
    return event;
}

Subscription use_system_browser(const char* program) {
    return on_open_address().subscribe(
        [program = std::string(program)](std::string_view address) { start_program(program, std::string(address)); });
}

}  // namespace engine
