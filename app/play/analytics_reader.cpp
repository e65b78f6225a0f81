// Holds Analytics.

#include "engine/base/files.h"
#include "engine/scene/describe.h"
#include "vexo/hub/analytics/analytics_system.h"

namespace app {
namespace {

/// What scripts can see of the analytics file, without its quotes: `Analytics.events contains "missionID:0"`.
struct Analytics {
    static void describe(engine::Describe<Analytics>& type) {
        type.property("events", [] {
            std::string events = engine::read_text(vexo::analytics_file::path()).value_or("");
            std::erase(events, '"');
            return events;
        });
    }
};
ENGINE_TYPE(Analytics);

}  // namespace
}  // namespace app
