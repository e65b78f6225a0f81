#include "vexo/hub/version_check.h"

#include "engine/base/about.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/version.h"

namespace vexo {

void VersionCheck::check_version() { owner_.start_routine(version_check_coroutine()); }

engine::Routine VersionCheck::version_check_coroutine() {
    version_checking_ = Version_Checking::CHECKING;
    co_await engine::next_frame();

    const engine::Slot<engine::Bytes> bytes;
    const engine::Slot<bool> downloaded{false};
    if (!version_check_url.empty()) {
        co_await rest_calls_.download_file_in_memory(version_check_url, bytes, downloaded);
    }

    const auto document = *downloaded ? from_json<Last_Mandatory_Version>(engine::text_of(*bytes)) : std::nullopt;
    if (!document) {
        version_checking_ = Version_Checking::OFFLINE;
    } else if (Version::FromString(engine::app_version()) >= document->last_mandatory_version) {
        version_checking_ = Version_Checking::UP_TO_DATE;
    } else {
        version_checking_ = Version_Checking::MANDATORY_UPDATE_PENDING;
    }
}

}  // namespace vexo
