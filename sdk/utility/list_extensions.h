#pragma once

#include <span>

#include "engine/base/math.h"

/// Means and variances. A range runs from `start` up to, and without, `end`.
namespace nubo::ListExtensions {

/// 0 for no values.
float Mean(std::span<const float> values);
float Mean(std::span<const float> values, int start, int end);
engine::Vec3 Mean(std::span<const engine::Vec3> values);

/// Of the whole population.
float Variance(std::span<const float> values);
float Variance(std::span<const float> values, float mean);
/// A range that starts after the first value is taken as a sample, and so divided by one less.
float Variance(std::span<const float> values, float mean, int start, int end);
/// Of the vectors' lengths; 0 for no vectors.
float Variance(std::span<const engine::Vec3> values);

}  // namespace nubo::ListExtensions
