#include "sdk/utility/counter.h"

#include "engine/base/clock.h"

namespace nubo {

Counter::Counter(std::string label)
    : label_(std::move(label)), _nextPeriod(engine::Clock::real_now() + _measurePeriod) {}

void Counter::UpdateRate() {
    if (engine::Clock::real_now() <= _nextPeriod) return;
    rate_ = static_cast<int>(static_cast<float>(_accumulator.exchange(0)) / _measurePeriod);
    _nextPeriod += _measurePeriod;
}

}  // namespace nubo
