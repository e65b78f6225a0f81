#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/value.h"
#include "engine/render/models/surface.h"

namespace engine::models {

/// One kind of shape as data gives it.
struct ShapeReader {
    std::string_view key;
    std::vector<std::string_view> options;
    Surface (*read)(const Value& size, const Value& part);
    std::string_view along = "y";  ///< The way its gradients run.
    bool flat = false;
};

std::span<const ShapeReader> shape_readers();

float number_or(const Value& map, std::string_view key, float fallback);
/// Anything outside `least` to 1000 is an error.
int count_or(const Value& map, std::string_view key, int fallback, int least = 1);
/// One number or a list of them.
std::vector<float> numbers_of(const Value& data);

}  // namespace engine::models
