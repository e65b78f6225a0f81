#pragma once

#include <vector>

namespace engine {

class Value;

/// A value over time: cubic pieces between keys.
///
/// In data it is `linear`, `smooth`, `ease_in` or `ease_out` (each from (0, 0) to (1, 1)), a constant, a list of keys,
/// or `{keys: [...], before: loop, after: ping_pong}`. A key is `[time, value]`, joined to its neighbours by straight
/// lines, or `[time, value, slope]`, or `[time, value, in_slope, out_slope]`.
struct Curve {
    enum class Wrap { clamp, loop, ping_pong };

    struct Key {
        float time = 0, value = 0;
        float in_slope = 0, out_slope = 0;  ///< An infinite slope holds the value until the next key.

        bool operator==(const Key&) const = default;
    };

    std::vector<Key> keys;  ///< In order of time.
    Wrap before = Wrap::clamp, after = Wrap::clamp;

    static Curve linear(float time0 = 0, float value0 = 0, float time1 = 1, float value1 = 1);
    static Curve smooth(float time0 = 0, float value0 = 0, float time1 = 1, float value1 = 1);
    static Curve from_data(const Value& data);

    /// 0 without keys.
    float evaluate(float time) const;
    bool operator==(const Curve&) const = default;
};

}  // namespace engine
