#pragma once

#include <atomic>
#include <string>

namespace nubo {

/// Measures events a second, over half seconds of real time.
class Counter {
public:
    explicit Counter(std::string label);

    const std::string& Label() const { return label_; }
    /// Over the last period that was closed.
    int CurrentRate() const { return rate_; }

    /// Any thread.
    void Increment() { ++_accumulator; }
    /// Closes the period if it is over. Call it once a frame.
    void UpdateRate();

private:
    static constexpr float _measurePeriod = 0.5f;

    std::string label_;
    int rate_ = 0;
    double _nextPeriod;
    std::atomic<int> _accumulator = 0;
};

}  // namespace nubo
