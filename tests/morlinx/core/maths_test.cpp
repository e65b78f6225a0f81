// As OpenCV defines them: the header must get past both.
#define MIN(a, b) ((a) > (b) ? (b) : (a))
// Both macros stay defined to the end of the file, so the tests have to call Math's functions of
// the same names with care.
#define MAX(a, b) ((a) < (b) ? (b) : (a))

#include "morlinx/core/maths/maths.h"

#include <climits>
#include <set>

#include "morlinx/core/maths/interpolator.h"
#include "morlinx/core/maths/math.h"
#include "morlinx/core/maths/matrix_extensions.h"
#include "morlinx/core/maths/randoms.h"
#include "morlinx/core/maths/rect_extensions.h"
#include "morlinx/core/maths/spring.h"
#include "morlinx/core/maths/v3.h"
#include "morlinx/core/utilities.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using support::near;

TEST(Math, KeepsItsPromisesAtTheEdges) {
    // The parentheses keep the macro from expanding, since a function-like macro needs its opening
    // bracket directly after the name.
    EXPECT_EQ((Math::MIN)(5, 3), 3);
    EXPECT_EQ((Math::MAX)(5, 3), 5);
    // The lowest value of a signed type has no positive counterpart, so it comes back unchanged,
    // and callers cannot count on a result of 0 or more.
    EXPECT_EQ(Math::ABS(std::int16_t{-32768}), -32768);
    EXPECT_EQ(Math::Abs(INT_MIN), INT_MIN);
    EXPECT_EQ(Math::ClampIntIncl(1, 4, 2), 2);
    // 6t^5 - 15t^4 + 10t^3 at a quarter is exactly representable, so equality is fair. The next
    // line has t = 0.5 / 2 = 0.25, and 3t^2 - 2t^3 gives 0.15625.
    EXPECT_EQ(Math::smootherstep(0, 1, 0.25f), 0.103515625f);
    EXPECT_EQ(Math::smoothstep(0, 2, 0.5f), 0.15625f);
    EXPECT_TRUE(Math::Sin01(0) == 0.5f && Math::Cos01(0) == 1 && std::abs(Math::Cos01(Math::Pi)) < 1e-6f);
    EXPECT_EQ(Math::CeilToIntArr({1.2f, -1.2f, 2}), (std::array{2, -1, 2}));
    EXPECT_EQ(Math::FloorToIntArr({1.2f, -1.2f, 2}), (std::array{1, -2, 2}));
    EXPECT_EQ(Math::Clamp({-1, 0.5f, 3}, 0, 2), (Vec3{0, 0.5f, 2}));
    // The tolerance itself is excluded: a difference of exactly 0.5 is not near.
    EXPECT_FALSE(Math::are_near(1, 1.5f, 0.5f));
    EXPECT_EQ(Math::Mod1(-0.25f), 0.75f);
    // The result takes the sign of the divisor: 1 / -3 is floored to -1, and 1 - 3 = -2. The %
    // operator would give 1.
    EXPECT_EQ(Maths::Modf(1, -3), -2);
    // Rounding can push a cosine slightly past 1, where a plain acos gives NaN, so the input is
    // clamped first.
    EXPECT_EQ(Maths::SafeAcos(1.0000001f), 0);
    EXPECT_FLOAT_EQ(Maths::SafeAcos(-2), Math::Pi);
    EXPECT_EQ(Maths::Recip(Vec3{2, -4, 0.5f}), (Vec3{0.5f, -0.25f, 2}));
    EXPECT_EQ(Maths::Recip(Vec2{-4, 0.5f}), (Vec2{-0.25f, 2}));
}

TEST(Math, MixesPaints) {
    // No paint is white, so half a red lies midway between white and red. Yellow with blue gives
    // green, and amounts above 1 are clamped, so 7 of each equals 1 of each.
    const std::pair<engine::Color, Vec3> mixes[] = {{{0.5f, 0, 0}, {1, 0.5f, 0.5f}},
                                                    {{0, 1, 1}, {0, 0.66f, 0.2f}},
                                                    {{1, 0, 1}, {0.5f, 0, 0.5f}},
                                                    {{7, 7, 7}, {0.2f, 0.094f, 0}}};
    for (const auto& [paints, expected] : mixes) {
        const engine::Color mixed = Math::rgb_from_ryb(paints);
        EXPECT_TRUE(near(Vec3{mixed.r, mixed.g, mixed.b}, expected));
    }
}

TEST(Math, GoldenNoiseRepeatsInBothDirections) {
    EXPECT_NEAR(Math::golden_noise(0, 9), 0.236068f, 1e-6f);
    // The pattern repeats every 625 steps, and a negative coordinate wraps round to the far end.
    EXPECT_EQ(Math::golden_noise(625, 0), Math::golden_noise(0, 0));
    EXPECT_EQ(Math::golden_noise(-1, 0), Math::golden_noise(624, 0));
}

TEST(Matrix4x4Extensions, ReplacesOnePartAndKeepsTheOthers) {
    namespace M = Matrix4x4Extensions;
    const Quat turn = Quat::from_euler(20, 70, -30);
    // The starting matrix has a different scale on each axis, so a rotation that mixed up or lost
    // the scales would show.
    const engine::Mat4 turned = M::SetRotation(engine::Mat4::from_pose({1, 2, 3}, {}, {2, 3, 4}), turn);
    EXPECT_TRUE(near(M::GetXYZScale(turned), {2, 3, 4}));

    // A single number scales all three axes, while the rotation and the translation have to
    // survive.
    const engine::Mat4 rescaled = M::SetXYZScale(turned, 5);
    EXPECT_TRUE(near(M::GetXYZScale(rescaled), Vec3::one * 5));
    EXPECT_TRUE(near(M::GetRotation(rescaled), turn));
    EXPECT_TRUE(near(M::GetTranslation(rescaled), {1, 2, 3}));
    EXPECT_TRUE(near(M::GetXYZScale(M::SetScaleToOneOnAllAxes(rescaled)), Vec3::one));
    // With no rotation in the matrix, a mirrored axis can be read back with its sign.
    EXPECT_TRUE(near(M::GetSignedXYZScale(engine::Mat4::from_pose({}, {}, {-2, 3, 4})), {-2, 3, 4}));
}

TEST(Randoms, GivesTheKnownSequenceAndResumesIt) {
    // Seeds 0 and 1 give the same sequence.
    for (const int seed : {0, 1}) {
        Randoms random(seed);
        EXPECT_FLOAT_EQ(random.Next(), 8.246953e-08f);
        EXPECT_EQ(random.Next(3, 3), 3);
        EXPECT_FLOAT_EQ(random.Next(), 1.649422e-07f);
        EXPECT_NEAR(random.Next(), 0.691807f, 1e-6f);

        int in_use = 0;
        std::uint64_t a = 0, b = 0;
        random.GetState(in_use, a, b);
        // The different seed shows that Reset replaces the whole state and that nothing of the 77
        // remains.
        Randoms resumed(77);
        resumed.Reset(a, b);
        EXPECT_EQ(in_use, 1);
        EXPECT_EQ(resumed.NextVector(), random.NextVector());
    }
}

TEST(Randoms, ADrawOfExactlyOneStaysInRange) {
    // From the state (0, b) the next sum is b + (b ^ b >> 26), which for this b is within rounding of 2^64.
    const auto about_to_draw_one = [] {
        Randoms random(1);
        // b >> 26 is 2^37 - 1, so the sum is 2^64 - 2^37 - 1. As a fraction of 2^64 it is nearer
        // to 1 than to any smaller float.
        random.Reset(0, 0x7FFF'FFFF'FFFF'FFFF);
        return random;
    };
    ASSERT_EQ(about_to_draw_one().Next(), 1.0f);
    // Scaling 1.0 to the range of an int would overflow, so the result is held at INT_MAX. In the
    // same way, the next draw must not go beyond its upper bound.
    EXPECT_EQ(about_to_draw_one().NextInt(), INT_MAX);
    EXPECT_EQ(about_to_draw_one().Next(0, 1 << 20), 1 << 20);

    Randoms random(5);
    std::set<int> seen;
    // For integers both bounds can be drawn. The fixed seed makes the 200 draws the same on every
    // run.
    for (int i = 0; i < 200; ++i) seen.insert(random.Next(0, 2));
    EXPECT_EQ(seen, (std::set{0, 1, 2}));
    // Each starts at the opposite end of the range, so the first draw replaces both.
    float low = 7, high = 5;
    for (int i = 0; i < 200; ++i) {
        const float drawn = random.Next(5.0f, 7.0f);
        low = std::min(low, drawn);
        high = std::max(high, drawn);
    }
    EXPECT_TRUE(low >= 5 && low < 5.1f && high > 6.9f && high < 7) << low << " " << high;
}

TEST(Spring, StepsImplicitlyAndDampsAsAsked) {
    Spring_V3 step;
    step.target_value = {1, 0, -2};
    // With all three parameters at 1, the implicit step divides by 1 + 2 + 1 = 4, so the value
    // covers a quarter of the way to its target and the velocity becomes a quarter of it.
    step.update(1, 1, 1);
    EXPECT_EQ(step.value, (Vec3{0.25f, 0, -0.5f}));
    EXPECT_EQ(step.velocity, (Vec3{0.25f, 0, -0.5f}));

    Spring spring;
    spring.value = 1;
    spring.oscillation_frequency = 1;
    spring.oscillation_reduction = 0.5f;
    spring.time_duration = 1;
    spring._h = 1e-4f;
    // Turns the wished-for behaviour into a damping ratio, and so must follow the settings and
    // precede update. Falling to half in one second at one oscillation per second needs ln 2 / 2π
    // = 0.1103.
    spring.update_parameters();
    EXPECT_NEAR(spring._zeta, 0.1103178f, 1e-6f);
    // 10,000 steps of 1e-4 seconds make one second, that is one full swing, after which half of
    // the starting 1 is left.
    for (int i = 0; i < 10'000; ++i) spring.update();
    EXPECT_NEAR(spring.value, 0.5f, 0.01f);
}

TEST(Interpolator, EasesByItsType) {
    using enum Interpolator::Type;
    // Sin is sin(t * π / 2) and OMCos is 1 - cos(t * π / 2), both taken at a half.
    const std::pair<Interpolator::Type, float> at_a_half[] = {{Linear, 0.5f},    {Smoothstep, 0.5f},
                                                              {Sin, 0.7071068f}, {OMCos, 0.2928932f},
                                                              {Square, 0.25f},   {Sqrt, 0.7071068f}};
    for (const auto& [type, expected] : at_a_half) EXPECT_NEAR(Interpolator{type}.LinearToType(0.5f), expected, 1e-6f);
    // Smoothstep clamps its input, but Linear passes values beyond 1 straight on.
    EXPECT_EQ(Interpolator{Smoothstep}.LinearToType(1.5f), 1);
    EXPECT_EQ(Interpolator{Linear}.LinearToType(1.5f), 1.5f);
}

TEST(Interpolator, FromTakesACopyOfTheCurveOrNone) {
    const Interpolator source{Interpolator::Type::AnimationCurve,
                              std::make_shared<engine::Curve>(engine::Curve::linear(0, 0, 1, 4))};
    Interpolator copy;
    copy.From(source);
    // The source is const, but the curve behind its pointer is not. If the two shared one curve,
    // emptying it here would change the copy, which still has to give 4 * 0.5 = 2.
    source.animation_curve->keys.clear();
    EXPECT_FLOAT_EQ(copy.LinearToType(0.5f), 2);
    // Copying from an interpolator without a curve drops the old one.
    copy.From({});
    EXPECT_FALSE(copy.animation_curve);
}

TEST(Utilities, WrapsAndClampsAngles) {
    EXPECT_EQ(Utilities::deg_to_0_360(-90), 270);
    // The range is -180 up to but not including 180.
    EXPECT_EQ(Utilities::deg_to_center0(180), -180);
    // The allowed arc runs from 300 through 0 to 60. Angles outside it go to the nearer end, and
    // 180, which is equally far from both, goes to 60.
    const std::pair<float, float> through_zero[] = {{350, 350}, {30, 30},      {100, 60},
                                                    {180, 60},  {180.5f, 300}, {200, 300}};
    for (const auto& [angle, clamped] : through_zero) EXPECT_EQ(Utilities::clamp_deg_0_360(angle, 300, 60), clamped);
    EXPECT_EQ(Utilities::clamp_deg_0_360(100, 20, 60), 60);
    EXPECT_EQ(Utilities::clamp_deg_0_360(100, 40, 40), 40) << "a range of one angle";
    // The line x = 1 meets a circle of radius 2 at 60 degrees, and the target lies at 90.
    EXPECT_NEAR(Utilities::get_angle_deg_to_align_two_points_to_target({0, 2}, {1, 1}, {1, 0}), -30, 1e-3f);
}

TEST(Utilities, ComparesSignsAndSizes) {
    struct Case {
        float a, b;
        bool same_sign, a_greater;
    };
    // Zero is a sign of its own: it matches only another zero. Sizes are compared strictly and
    // only where the signs agree, so -2 beats -1, but 2 does not beat -1, nor 1 beat 1.
    const Case cases[] = {{2, 1, true, true},    {1, 2, true, false},   {-2, -1, true, true},  {0, 0, true, false},
                          {0, 1, false, false},  {1, 0, false, false},  {0, -1, false, false}, {-1, 0, false, false},
                          {2, -1, false, false}, {-2, 1, false, false}, {1, 1, true, false}};
    for (const auto& [a, b, same_sign, a_greater] : cases) {
        EXPECT_EQ(Utilities::same_sign(a, b), same_sign) << a << " " << b;
        EXPECT_EQ(Utilities::a_greater_in_module_than_b_and_same_sign(a, b), a_greater) << a << " " << b;
    }
    EXPECT_TRUE(Utilities::f_eps(1, 1.05f, 0.1f));
    // A quarter is exact in a float, so this really tests the limit, which is excluded.
    EXPECT_FALSE(Utilities::f_eps(1, 1.25f, 0.25f));
    EXPECT_FALSE(Utilities::v3_eps({0, 0, 0}, {0, 0, 1}, 0.5f));
    EXPECT_TRUE(Utilities::v3_eps({0, 0, 0}, {0.25f, -0.25f, 0.25f}, 0.5f));
}

TEST(Utilities, FoldsInThirtyTwoBits) {
    // 30000 + 30000 does not fit 16 bits, so the sum is kept in an int. Past INT_MAX it wraps
    // round.
    EXPECT_EQ(Utilities::sum(std::array<std::int16_t, 3>{30000, 30000, -1}), 59999);
    EXPECT_EQ(Utilities::sum(std::array{INT_MAX, 1}), INT_MIN);
    // An empty product is 1, and doubles are multiplied as doubles.
    EXPECT_EQ(Utilities::mult(std::vector<int>()), 1);
    EXPECT_EQ(Utilities::mult(std::array{0.5, 3.0}), 1.5);
    // Layers 0 and 8 give 1 + 256, and 40 adds no bit of its own.
    EXPECT_EQ(Utilities::layer_mask_from_int(std::array{0, 8, 40}), 257u);

    LayerIndex layer;
    EXPECT_EQ(std::pair(layer.index(), layer.mask()), std::pair(0, 1)) << "the default layer";
    layer.Set(9);
    // Values outside 1 to 31 are ignored, so even 0, the layer it starts with, cannot be set
    // again.
    for (const int out_of_range : {0, 32, -1}) layer.Set(out_of_range);
    EXPECT_EQ(std::pair(layer.index(), layer.mask()), std::pair(9, 512));
}

TEST(V3, ReadsBackWhatWasWrittenInEveryOrder) {
    const std::pair<void (V3::*)(V3), V3 (V3::*)() const> triples[] = {
        {&V3::set_xyz, &V3::xyz}, {&V3::set_xzy, &V3::xzy}, {&V3::set_yxz, &V3::yxz},
        {&V3::set_yzx, &V3::yzx}, {&V3::set_zyx, &V3::zyx}, {&V3::set_zxy, &V3::zxy}};
    const std::pair<void (V3::*)(Vec2), Vec2 (V3::*)() const> pairs[] = {
        {&V3::set_xy, &V3::xy}, {&V3::set_xz, &V3::xz}, {&V3::set_yz, &V3::yz},
        {&V3::set_yx, &V3::yx}, {&V3::set_zx, &V3::zx}, {&V3::set_zy, &V3::zy}};
    for (V3 v; const auto& [set, get] : triples) {
        (v.*set)({1, 2, 3});
        EXPECT_TRUE((v.*get)() == V3(1, 2, 3));
    }
    for (const auto& [set, get] : pairs) {
        // All components start at 4. After 1 and 2 are written, a sum of 7 shows that the third
        // one was left alone.
        V3 v(4);
        (v.*set)({1, 2});
        EXPECT_EQ((v.*get)(), (Vec2{1, 2}));
        EXPECT_EQ(v.x + v.y + v.z, 7);
    }
}

TEST(RectExtensions, MergesAndFindsTheNearestPoint) {
    // The result spans x from 0 to 15 and y from -5 to 10.
    EXPECT_EQ(RectExtensions::Merge({0, 0, 10, 10}, {5, -5, 10, 10}), (engine::Rect{0, -5, 15, 15}));
    EXPECT_EQ(RectExtensions::GetClosestPointToPoint({0, 0, 10, 10}, {6, 6}), (Vec2{5, 5}));
    // The answer is one of a few fixed points, such as the centre above, and not the nearest point
    // of the edge, which would be (5, 0). Two corners are equally far away, and (0, 0) wins.
    EXPECT_EQ(RectExtensions::GetClosestPointToPoint({0, 0, 10, 10}, {5, -20}), (Vec2{0, 0}));
    constexpr RectOffset offset{.left = 1, .right = 4, .top = 2, .bottom = 7};
    // The members are edge positions and not margins, so the width is 4 - 1 = 3 and the height 7 -
    // 2 = 5.
    EXPECT_EQ((std::pair{RectExtensions::width(offset), RectExtensions::height(offset)}), (std::pair{3, 5}));
}

}  // namespace
}  // namespace zun
