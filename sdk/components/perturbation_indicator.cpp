/*
 * Copies each incoming disturbance map into one array under a mutex, so that FerrixMap can hand
 * out a consistent copy.
 */
#include "sdk/components/perturbation_indicator.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {

void PerturbationIndicator::describe(engine::Describe<PerturbationIndicator>& type) {
    type.extends<NuboComponent>();
    type.field("AcquireDisturbanceMap", &PerturbationIndicator::AcquireDisturbanceMap);
}
ENGINE_TYPE(PerturbationIndicator);

void PerturbationIndicator::Initialize() {
    subscribe(messages::disturbance_state, 30);
    // The flag counts at this moment: setting it later has no effect until the next Initialize.
    if (!AcquireDisturbanceMap) return;
    listen(device()->Perturbation().OnMap, &PerturbationIndicator::HandleIndicatorMap);
    subscribe(messages::disturbance_map);
}

void PerturbationIndicator::Shutdown() { release_board(); }

PerturbationIndicator::Map PerturbationIndicator::FerrixMap() const {
    const std::lock_guard lock(mutex_);
    return map_;
}

void PerturbationIndicator::HandleIndicatorMap(const engine::Bytes&, const engine::Bytes& values) {
    const std::lock_guard lock(mutex_);
    // A short message leaves the remaining entries as they were, and a long one is cut to the
    // array.
    std::copy_n(values.begin(), std::min(values.size(), map_.size()), map_.begin());
}

}  // namespace nubo
