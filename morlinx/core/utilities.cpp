#include "morlinx/core/utilities.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "morlinx/core/bytes/hashes.h"

namespace zun {
namespace {

float degrees_between(engine::Vec2 a, engine::Vec2 b) {
    return angle_between(engine::Vec3{a.x, a.y}, engine::Vec3{b.x, b.y});
}

}  // namespace

void Utilities::describe(engine::Describe<Utilities>& type) {
    type.method("deg_to_0_360", &Utilities::deg_to_0_360);
    type.method("deg_to_center0", &Utilities::deg_to_center0);
}
ENGINE_TYPE(Utilities);

void Utilities::HexDec_Printer::describe(engine::Describe<HexDec_Printer>& type) {
    type.method("CreateLookup32", &HexDec_Printer::CreateLookup32);
}
ENGINE_TYPE(Utilities::HexDec_Printer);

std::array<std::uint32_t, 256> Utilities::HexDec_Printer::CreateLookup32() {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::array<std::uint32_t, 256> table;
    for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = digits[byte / 16] | digits[byte % 16] << 16;
    return table;
}

std::string Utilities::HexDec_Printer::to_string(engine::ByteView bytes) {
    static const auto _lookup32 = CreateLookup32();
    std::string text;
    text.reserve(2 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        text += static_cast<char>(_lookup32[byte]);
        text += static_cast<char>(_lookup32[byte] >> 16);
    }
    return text;
}

std::uint32_t Utilities::u32_FNV1a(engine::ByteView bytes) { return zun::u32_FNV1a(bytes); }
std::uint32_t Utilities::u32_FNV1a(std::string_view s) { return zun::u32_FNV1a(engine::bytes_of(s)); }
std::int32_t Utilities::s32_FNV1a(engine::ByteView bytes) { return i32_FNV1a(bytes); }
std::int32_t Utilities::s32_FNV1a(std::string_view s) { return i32_FNV1a(engine::bytes_of(s)); }

float Utilities::deg_to_0_360(float deg) {
    const float wrapped = deg - std::floor(deg / 360) * 360;
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

float Utilities::deg_to_center0(float deg) { return deg_to_0_360(deg + 180) - 180; }

float Utilities::clamp_deg_0_360(float deg_0360, float min_deg_0360, float max_deg_0360) {
    if (min_deg_0360 <= max_deg_0360) return engine::clamp(deg_0360, min_deg_0360, max_deg_0360);
    if (deg_0360 > min_deg_0360 || deg_0360 < max_deg_0360) return deg_0360;
    return deg_0360 <= 180 ? max_deg_0360 : min_deg_0360;
}

float Utilities::clamp_deg_center0(float deg_center0, float min_deg_center0, float max_deg_center0) {
    return engine::clamp(deg_center0, min_deg_center0, max_deg_center0);
}

float Utilities::clamp_deg_to_center0(float deg) { return engine::clamp(deg, -180, 180); }

bool Utilities::f_eps(float f0, float f1, float eps) { return std::abs(f0 - f1) < eps; }

bool Utilities::v3_eps(engine::Vec3 v0, engine::Vec3 v1, float eps) {
    return f_eps(v0.x, v1.x, eps) && f_eps(v0.y, v1.y, eps) && f_eps(v0.z, v1.z, eps);
}

bool Utilities::same_sign(float a, float b) { return (a > 0 && b > 0) || (a < 0 && b < 0) || (a == 0 && b == 0); }

bool Utilities::a_greater_in_module_than_b_and_same_sign(float a, float b) {
    return same_sign(a, b) && std::abs(a) > std::abs(b);
}

float Utilities::get_angle_deg_to_align_two_points_to_target(engine::Vec2 target, engine::Vec2 forward_point,
                                                             engine::Vec2 backward_point) {
    // The law of sines, in the triangle of the origin, the backward point and the target once they are aligned.
    const float at_backward = degrees_between(-backward_point, forward_point - backward_point);
    const float at_target = std::asin(std::sin(engine::radians(at_backward)) * length(backward_point) / length(target));
    return 180 - at_backward - engine::degrees(at_target) - degrees_between(target, backward_point);
}

std::uint32_t Utilities::layer_mask_from_int(std::span<const int> layers) {
    std::uint32_t mask = 0;
    for (const int layer : layers) mask |= 1u << (layer & 31);
    return mask;
}

}  // namespace zun
