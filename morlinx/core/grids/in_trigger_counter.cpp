#include "morlinx/core/grids/in_trigger_counter.h"

#include "engine/physics/collider.h"
#include "engine/scene/describe.h"

namespace zun {

void CountedType::describe(engine::Describe<CountedType>& type) {
    type.field("countedTypeID", &CountedType::countedTypeID);
}
ENGINE_TYPE(CountedType);

void InTriggerCounter::count(const engine::Collider& other, int change) {
    if (const auto counted = other.object().get<CountedType>()) counter[counted->countedTypeID] += change;
}
ENGINE_TYPE(InTriggerCounter);

}  // namespace zun
