#include "sdk/utility/list_extensions.h"

#include <numeric>
#include <stdexcept>
#include <vector>

namespace nubo::ListExtensions {
namespace {

std::span<const float> range_of(std::span<const float> values, int start, int end) {
    if (start < 0 || end < start || end > std::ssize(values))
        throw std::out_of_range("The range lies outside the list.");
    return values.subspan(start, end - start);
}

}  // namespace

float Mean(std::span<const float> values) {
    return values.empty() ? 0 : Mean(values, 0, static_cast<int>(values.size()));
}

float Mean(std::span<const float> values, int start, int end) {
    const auto range = range_of(values, start, end);
    return std::accumulate(range.begin(), range.end(), 0.0f) / static_cast<float>(range.size());
}

engine::Vec3 Mean(std::span<const engine::Vec3> values) {
    if (values.empty()) return {};
    return std::accumulate(values.begin(), values.end(), engine::Vec3{}) / static_cast<float>(values.size());
}

float Variance(std::span<const float> values) { return Variance(values, Mean(values)); }

float Variance(std::span<const float> values, float mean) {
    return Variance(values, mean, 0, static_cast<int>(values.size()));
}

float Variance(std::span<const float> values, float mean, int start, int end) {
    float squares = 0;
    for (const float value : range_of(values, start, end)) squares += (value - mean) * (value - mean);
    return squares / static_cast<float>(end - start - (start > 0 ? 1 : 0));
}

float Variance(std::span<const engine::Vec3> values) {
    std::vector<float> lengths;
    for (const engine::Vec3 value : values) lengths.push_back(length(value));
    return lengths.empty() ? 0 : Variance(lengths);
}

}  // namespace nubo::ListExtensions
