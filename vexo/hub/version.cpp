#include "vexo/hub/version.h"

#include "vexo/hub/store/ids.h"

namespace vexo {

Version Version::FromString(std::string_view text) {
    Version version;
    for (std::int32_t* part : {&version.major, &version.minor, &version.patch}) {
        const std::size_t point = text.find('.');
        const auto number = parse_decimal(text.substr(0, point));
        *part = number.value_or(0);
        if (!number || point == std::string_view::npos) break;
        text.remove_prefix(point + 1);
    }
    return version;
}

}  // namespace vexo
