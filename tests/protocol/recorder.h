#pragma once

#include <fmt/ranges.h>

#include <mutex>
#include <optional>

#include "engine/base/event.h"

namespace support {

/// Writes down each call of the events that it listens to, as its arguments in text. Any thread.
class Recorder : public engine::Subscriber {
public:
    ~Recorder() { end_subscriptions(); }

    template <class... Args>
    void listen(engine::Event<Args...>& event, std::string label = "") {
        event.add(*this, [this, label](Args... args) {
            std::string call = label;
            ((call += (call.empty() ? "" : " ") + text(args)), ...);
            const std::lock_guard lock(mutex_);
            calls_ += (calls_.empty() ? "" : "; ") + call;
        });
    }

    /// The calls since the last time, joined by "; ".
    std::string take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(calls_, {});
    }

private:
    template <class T>
    static std::string text(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<int>(value));
        } else if constexpr (requires { value.Name(); }) {
            return value.Name();
        } else if constexpr (requires { value->year; }) {
            if (!value) return "no-date";
            return fmt::format("{}-{}-{}T{}:{}:{}", value->year, value->month, value->day, value->hour, value->minute,
                               value->second);
        } else {
            return fmt::format("{}", value);
        }
    }

    std::mutex mutex_;
    std::string calls_;
};

}  // namespace support
