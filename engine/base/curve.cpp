/*
 * Builds curves from numbers or data and evaluates them. Data may be a name, a number, a list of
 * keys or a map that adds wrap modes, and all of them end as a list of keys in order of time.
 * `evaluate` first brings the time into the range of the keys, then blends the two keys around it;
 * it relies on that order and does not check it.
 */
#include "engine/base/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/base/value.h"

namespace engine {
namespace {

float slope_between(const Curve::Key& a, const Curve::Key& b) {
    // Two keys at one time form a step, which has no slope; 0 avoids the division by zero.
    return b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0;
}

Curve::Wrap read_wrap(const Value& data) {
    const std::string name = data.is_none() ? "clamp" : data.as_text();
    if (name == "clamp") return Curve::Wrap::clamp;
    if (name == "loop") return Curve::Wrap::loop;
    if (name == "ping_pong") return Curve::Wrap::ping_pong;
    data.fail("a curve wraps by clamp, loop or ping_pong");
}

std::vector<Curve::Key> read_keys(std::span<const Value> rows) {
    std::vector<Curve::Key> keys;
    for (const Value& row : rows) {
        const auto numbers = row.items();
        if (numbers.size() < 2 || numbers.size() > 4) row.fail("a key is [time, value], with up to two slopes");
        Curve::Key key{numbers[0].as_float(), numbers[1].as_float()};
        if (!keys.empty() && key.time < keys.back().time) row.fail("keys go in order of time");
        // With three numbers `back()` is the third again, so one slope serves both sides.
        if (numbers.size() > 2) key.in_slope = numbers[2].as_float(), key.out_slope = numbers.back().as_float();
        keys.push_back(key);
    }
    // A second pass, because an outgoing slope needs the key after it. Keys that brought their own
    // slopes keep them.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (rows[i].size() > 2) continue;
        if (i > 0) keys[i].in_slope = slope_between(keys[i - 1], keys[i]);
        if (i + 1 < keys.size()) keys[i].out_slope = slope_between(keys[i], keys[i + 1]);
    }
    return keys;
}

}  // namespace

Curve Curve::linear(float time0, float value0, float time1, float value1) {
    const float slope = slope_between({time0, value0}, {time1, value1});
    return {{{time0, value0, slope, slope}, {time1, value1, slope, slope}}};
}

Curve Curve::smooth(float time0, float value0, float time1, float value1) {
    return {{{time0, value0}, {time1, value1}}};
}

Curve Curve::from_data(const Value& data) {
    if (data.is_number()) return {{{0, data.as_float()}}};
    if (data.is_map()) {
        data.allow_keys({"keys", "before", "after"});
        return {from_data(data.at("keys")).keys, read_wrap(data["before"]), read_wrap(data["after"])};
    }
    if (!data.is_text()) return {read_keys(data.items())};

    const std::string name = data.as_text();
    if (name == "linear") return linear();
    if (name == "smooth") return smooth();
    if (name == "ease_in") return {{{0, 0, 0, 0}, {1, 1, 2, 2}}};
    if (name == "ease_out") return {{{0, 0, 2, 2}, {1, 1, 0, 0}}};
    data.fail("a curve is linear, smooth, ease_in, ease_out, a number or a list of keys");
}

float Curve::evaluate(float time) const {
    if (keys.empty()) return 0;

    const float start = keys.front().time, end = keys.back().time;
    const Wrap wrap = time < start ? before : time > end ? after : Wrap::clamp;
    if (wrap == Wrap::loop) time = start + repeat(time - start, end - start);
    if (wrap == Wrap::ping_pong) time = start + ping_pong(time - start, end - start);
    // Written as a negation so that a NaN time also ends here and never reaches the search.
    if (!(time > start)) return keys.front().value;
    if (time >= end) return keys.back().value;

    // The time now lies strictly between the first and last keys, so `next` has a key before it
    // and is not the end. Where two keys share a time, that exact time takes the later one's
    // value.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    const Key &a = next[-1], &b = *next;
    // An infinite slope in the formula below would give infinity or NaN.
    if (std::isinf(a.out_slope) || std::isinf(b.in_slope)) return a.value;

    const float span = b.time - a.time, t = (time - a.time) / span, rest = 1 - t;
    // A cubic Hermite piece. From (0, 0) to (1, 1) at t = 0.25 the first part gives 0.15625, which
    // is the result with flat slopes; slopes of 1 add 0.09375 and make it the straight line's
    // 0.25.
    return a.value + (b.value - a.value) * t * t * (3 - 2 * t) +
           span * t * rest * (a.out_slope * rest - b.in_slope * t);
}

}  // namespace engine
