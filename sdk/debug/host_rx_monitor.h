#pragma once

#include <list>

#include "engine/ui/text.h"
#include "sdk/components/nubo_component.h"
#include "sdk/utility/counter.h"

namespace nubo {

/// Shows how many messages a second arrive on the main streams, in the first `Text` on or below its object. It counts
/// those that are subscribed to two seconds after the connection.
///
///     HostRxMonitor: {}
class HostRxMonitor : public NuboComponent {
    void on_start() override;
    void update() override;
    void Initialize() override;
    void Shutdown() override;

    engine::Routine start_counting();
    template <class... Args>
    void count(BoardMessage stream, std::string label, engine::Event<Args...>& event);

    engine::Ref<engine::ui::Text> _display;
    std::list<Counter> _counters;
    engine::RoutineHandle pending_;
};

}  // namespace nubo
