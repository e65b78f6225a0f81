#pragma once

// Holds Utilities and HexDec_Printer.

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/bytes.h"
#include "engine/base/math.h"

namespace engine {
template <class T>
class Describe;
}

namespace zun {

/// Angles, tolerances, hashes and other small things.
class Utilities {
    /// Integers are summed and multiplied in 32 bits, wrapping around.
    template <class Array, class T, class Operation>
    static auto fold(const Array& arr, T start, Operation operation) {
        using Element = std::remove_cvref_t<decltype(*std::begin(arr))>;
        if constexpr (std::floating_point<Element>) {
            return std::accumulate(std::begin(arr), std::end(arr), static_cast<Element>(start), operation);
        } else {
            static_assert(sizeof(Element) <= sizeof(std::uint32_t));
            using Result = std::conditional_t<std::is_signed_v<Element>, std::int32_t, std::uint32_t>;
            return static_cast<Result>(std::accumulate(std::begin(arr), std::end(arr), start, operation));
        }
    }

public:
    class HexDec_Printer {
    public:
        static void describe(engine::Describe<HexDec_Printer>& type);

        /// Two upper-case digits a byte.
        static std::string to_string(engine::ByteView bytes);
        /// The two digits of each byte as UTF-16 units, the high digit in the low half.
        static std::array<std::uint32_t, 256> CreateLookup32();
    };

    static void describe(engine::Describe<Utilities>& type);

    /// A text is hashed as its UTF-8 bytes.
    static std::uint32_t u32_FNV1a(engine::ByteView bytes);
    static std::uint32_t u32_FNV1a(std::string_view s);
    static std::int32_t s32_FNV1a(engine::ByteView bytes);
    static std::int32_t s32_FNV1a(std::string_view s);

    /// Wraps into [0, 360); rounding can turn a tiny negative angle into 360.
    static float deg_to_0_360(float deg);
    /// Wraps into [-180, 180).
    static float deg_to_center0(float deg);
    /// A minimum above the maximum allows the range that passes through 0. An angle in the gap then goes to the
    /// maximum when it is 180 or less, and otherwise to the minimum.
    static float clamp_deg_0_360(float deg_0360, float min_deg_0360, float max_deg_0360);
    static float clamp_deg_center0(float deg_center0, float min_deg_center0, float max_deg_center0);
    static float clamp_deg_to_center0(float deg);

    /// Whether they differ by less than `eps`, on every axis.
    static bool f_eps(float f0, float f1, float eps);
    static bool v3_eps(engine::Vec3 v0, engine::Vec3 v1, float eps);
    /// 0 has the same sign as 0 only.
    static bool same_sign(float a, float b);
    static bool a_greater_in_module_than_b_and_same_sign(float a, float b);

    /// How far to turn a rigid pair of points about the origin for the line through them to meet `target`.
    /// Not a number when the line cannot reach it.
    static float get_angle_deg_to_align_two_points_to_target(engine::Vec2 target, engine::Vec2 forward_point,
                                                             engine::Vec2 backward_point);

    template <class Array>
    static auto sum(const Array& arr) {
        return fold(arr, 0u, std::plus{});
    }
    template <class Array>
    static auto mult(const Array& arr) {
        return fold(arr, 1u, std::multiplies{});
    }

    /// One bit for each layer; only the low five bits of a layer's number count.
    static std::uint32_t layer_mask_from_int(std::span<const int> layers);
};

/// The number of a layer.
class LayerIndex {
public:
    int index() const { return m_LayerIndex; }
    int mask() const { return 1 << (m_LayerIndex & 31); }

    /// Ignores anything but 1 to 31.
    void Set(int _layerIndex) {
        if (_layerIndex > 0 && _layerIndex < 32) m_LayerIndex = _layerIndex;
    }

private:
    int m_LayerIndex = 0;
};

}  // namespace zun
