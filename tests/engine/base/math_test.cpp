/*
 * Pins down the conventions of the maths types with small worked cases: rotations, scalars,
 * vectors, matrices, shapes, colours, curves and random numbers. Most tests are tables of input
 * and expected result, compared exactly where the result must be exact and within a tolerance
 * where rounding comes in. Much of the weight lies on the edges, such as zero vectors, empty spans
 * and values just past a limit, since callers rely on getting a usable answer there.
 */
#include "engine/base/math.h"

#include <cmath>
#include <set>

#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/base/geometry.h"
#include "engine/base/random.h"
#include "engine/base/yaml.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

using support::near;

TEST(Rotation, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_TRUE(near(Quat::from_euler(0, 90, 0) * Vec3::forward, Vec3::right));
    EXPECT_TRUE(near(Quat::from_euler(90, 0, 0) * Vec3::forward, Vec3::down));
    // Step by step: Z takes right to up, X takes up to forward, and Y takes forward back to right.
    // Another order of the three turns would end elsewhere.
    EXPECT_TRUE(near(Quat::from_euler(90, 90, 90) * Vec3::right, Vec3::right));
    EXPECT_TRUE(near(Quat::from_euler(90, 90, 0) * Vec3::up, Vec3::right));
}

TEST(Rotation, ReadsBackInOneTurn) {
    // Angles come back from 0 up to but not including 360, so -10 reads as 350, and a Z of -1e-6
    // reads as 0 rather than 360. An X of 100 is past the pole and reads as 80 with the other two
    // turned by 180, which is the same rotation. The cases at 90 and 89.9 test the pole, where Y
    // and Z turn about nearly the same axis.
    const std::pair<Vec3, Vec3> cases[] = {{{10, 20, 30}, {10, 20, 30}},      {{-10, -90, -30}, {350, 270, 330}},
                                           {{90, 40, 0}, {90, 40, 0}},        {{100, 0, 0}, {80, 180, 180}},
                                           {{72, -90, -1e-6f}, {72, 270, 0}}, {{89.9f, -97, 0}, {89.9f, 263, 0}}};
    for (const auto& [set, read] : cases) EXPECT_TRUE(near(Quat::from_euler(set).euler(), read, 0.02f));
}

TEST(Rotation, SurvivesDegenerateInput) {
    const Quat zero{0, 0, 0, 0};
    EXPECT_EQ(zero.euler(), Vec3::zero);
    EXPECT_EQ(zero * Vec3::up, Vec3::up);
    const Quat turn = Quat::from_euler(10, 20, 30);
    EXPECT_EQ(zero * turn, turn) << "a rotation left all zeros, as a file may give it, turns nothing";
    EXPECT_EQ(normalized(Vec3::zero), Vec3::zero);
    EXPECT_EQ(Quat::look_rotation(Vec3::zero), Quat::identity);
    // Straight up is the awkward direction: it is parallel to the usual up vector, so their cross
    // product is zero and gives no sideways axis.
    EXPECT_TRUE(near(Quat::look_rotation(Vec3::up) * Vec3::forward, Vec3::up));
    // Opposite vectors have a zero cross product too, and any axis at right angles to them would
    // do. Only the result is checked, not the axis.
    EXPECT_TRUE(near(Quat::from_to(Vec3::right, Vec3::left) * Vec3::right, Vec3::left));
}

TEST(Scalars, KeepToTheirRangesAtTheEdges) {
    // Some of the sums: inverse_lerp(2, 6, 3) is (3 - 2) / (6 - 2) = 0.25, and smooth_step at 0.25
    // is 0.25² × (3 - 0.5) = 0.15625 of the way to 10. A clamp with crossed limits gives the low
    // one. Half a turn is 180 and not -180, whichever way it is asked for here. For repeat, 360 -
    // 1e-7 has no float of its own and rounds to 360, which must become 0 to stay below the
    // length.
    const std::tuple<const char*, float, float> cases[] = {
        {"inverse_lerp inside", inverse_lerp(2, 6, 3), 0.25f},
        {"inverse_lerp backwards", inverse_lerp(6, 2, 5), 0.25f},
        {"inverse_lerp past the end", inverse_lerp(2, 6, 10), 1},
        {"inverse_lerp of an empty span", inverse_lerp(2, 2, 5), 0},
        {"lerp clamps", lerp(2, 6, 2), 6},
        {"lerp_unclamped does not", lerp_unclamped(2, 6, 2), 10},
        {"clamp when low exceeds high", clamp(2, 3, 1), 3},
        {"smooth_step eases", smooth_step(0, 10, 0.25f), 1.5625f},
        {"move_towards a step", move_towards(0, 10, 3), 3},
        {"move_towards downwards", move_towards(10, 0, 3), 7},
        {"move_towards stops on its goal", move_towards(0, 2, 3), 2},
        {"repeat", repeat(7, 3), 1},
        {"repeat below zero", repeat(-1, 3), 2},
        {"repeat at the length", repeat(3, 3), 0},
        {"repeat a hair below zero, which rounds to the length", repeat(-1e-7f, 360), 0},
        {"repeat of no length", repeat(5, 0), 0},
        {"ping_pong rising", ping_pong(1, 2), 1},
        {"ping_pong falling", ping_pong(3, 2), 1},
        {"ping_pong back at the start", ping_pong(4, 2), 0},
        {"delta_angle across north", delta_angle(350, 10), 20},
        {"delta_angle the other way", delta_angle(10, 350), -20},
        {"delta_angle half a turn", delta_angle(0, -180), 180},
    };
    for (const auto& [what, got, expected] : cases) EXPECT_FLOAT_EQ(got, expected) << what;
    EXPECT_TRUE(approximately(1, 1 + 1e-7f));
    EXPECT_TRUE(approximately(0, 0));
    EXPECT_FALSE(approximately(1, 1.001f));
}

TEST(Vectors, MoveProjectAndMeasure) {
    // The gap is 5 long, so a step of 1 covers a fifth of it: (3, 4, 0) / 5.
    EXPECT_TRUE(near(move_towards(Vec3::zero, {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(near(move_towards(Vec3::zero, Vec3::forward, 0.25f), {0, 0, 0.25f})) << "a gap of exactly one";
    EXPECT_EQ(move_towards(Vec3::zero, {3, 4, 0}, 5), Vec3(3, 4, 0));
    EXPECT_EQ(move_towards(Vec3::one, Vec3::one, -1), Vec3::one) << "no gap, no division by it";
    EXPECT_TRUE(near(clamp_length({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    EXPECT_EQ(clamp_length({3, 4, 0}, 6), Vec3(3, 4, 0));
    EXPECT_TRUE(near(project({2, 3, 4}, {0, 2, 0}), {0, 3, 0}));
    EXPECT_EQ(project({2, 3, 4}, Vec3::zero), Vec3::zero);
    EXPECT_TRUE(near(project_on_plane({2, 3, 4}, Vec3::up), {2, 0, 4}));
    EXPECT_TRUE(near(reflect({1, -1, 0}, Vec3::up), {1, 1, 0}));
    // The zero vector is in the list on purpose: it still has to yield a vector of length one, so
    // callers can use the result without a check.
    for (const Vec3 v : {Vec3::up, Vec3{1, 2, 3}, Vec3::zero}) {
        EXPECT_NEAR(length(perpendicular(v)), 1, 1e-5f);
        EXPECT_NEAR(dot(perpendicular(v), v), 0, 1e-5f);
    }
    EXPECT_FLOAT_EQ(angle_between(Vec3::right, {1, 1, 0}), 45);
    EXPECT_EQ(angle_between(Vec3::right, Vec3::zero), 0);
    // The products here are all minus zero. An atan2 of zero and minus zero is half a turn, so the
    // zero vector needs an answer of its own.
    EXPECT_EQ(angle_between(-Vec3::one, Vec3::zero), 0) << "whatever the signs of the zeros";
    EXPECT_FLOAT_EQ(signed_angle(Vec3::forward, Vec3::right, Vec3::up), 90);
    EXPECT_FLOAT_EQ(signed_angle(Vec3::right, Vec3::forward, Vec3::up), -90);
    // Length and direction are blended separately: halfway between lengths 1 and 3 is 2, and
    // halfway between the directions is (1, 0, 1) / √2.
    EXPECT_TRUE(near(slerp(Vec3::right, Vec3::forward * 3, 0.5f), Vec3(1, 0, 1) * (2 / std::sqrt(2.0f))));
    EXPECT_FALSE(is_finite({0, NAN, 0}));
    EXPECT_NEAR(angle_between(Quat::identity, Quat::from_euler(0, 90, 0)), 90, 1e-3f);
    EXPECT_TRUE(near(rotate_towards(Quat::identity, Quat::from_euler(0, 90, 0), 30), Quat::from_euler(0, 30, 0)));
    // A step larger than the 90 degrees left ends on the goal itself, hence the exact comparison.
    EXPECT_EQ(rotate_towards(Quat::identity, Quat::from_euler(0, 90, 0), 100), Quat::from_euler(0, 90, 0));
}

TEST(Matrix, ComesApartAsItWasPutTogether) {
    const Quat rotation = Quat::from_euler(10, 200, 30);
    const Mat4 matrix = Mat4::from_pose({1, 2, 3}, rotation, {2, 3, 4});
    EXPECT_TRUE(near(matrix.rotation(), rotation));
    EXPECT_TRUE(near(matrix.scale(), {2, 3, 4}));
    // The scale differs by axis, so an inverse that merely transposed the rotation part would fail
    // here.
    EXPECT_TRUE(near(inverse(matrix).transform_point(matrix.transform_point({5, 6, 7})), {5, 6, 7}));
    // The lengths of the axes alone cannot show a mirror; the sign has to come from the handedness
    // of the three, and it is reported on X.
    EXPECT_TRUE(near(Mat4::from_pose({}, {}, {-2, 3, 4}).scale(), {-2, 3, 4})) << "a mirror";
    EXPECT_EQ(Mat4{}, Mat4::from_pose(Vec3::zero)) << "a matrix left unset changes nothing";
    // With one axis flattened the determinant is zero, perhaps a hair below it through rounding,
    // and that must not be read as a mirror.
    EXPECT_TRUE(near(Mat4::from_pose({}, rotation, {2, 3, 0}).scale(), {2, 3, 0})) << "flattened, not mirrored";
}

TEST(Geometry, RectsAndBoxesMeetAtTheirEdges) {
    // Position first, then size: the rect runs from (10, 20) to (40, 60).
    const Rect rect{10, 20, 30, 40};
    EXPECT_EQ(rect.max(), (Vec2{40, 60}));
    EXPECT_EQ(rect.center(), (Vec2{25, 40}));
    EXPECT_EQ(Rect::from_min_max({10, 20}, {40, 60}), rect);
    EXPECT_EQ(Rect{}, Rect::from_min_max({}, {})) << "a rect left unset is empty, at the origin";
    EXPECT_TRUE(rect.contains({10, 20})) << "its least corner is inside";
    EXPECT_FALSE(rect.contains({40, 30})) << "its far edges are not";
    EXPECT_FALSE(rect.contains({20, 60}));
    EXPECT_TRUE(rect.overlaps({39, 59, 5, 5}));
    EXPECT_FALSE(rect.overlaps({40, 20, 5, 5})) << "touching is not overlapping";
    // This one ends at y = 20, just where the rect begins, so the near edge touches without
    // overlapping too.
    EXPECT_FALSE(rect.overlaps({10, 15, 5, 5}));
    EXPECT_EQ(rect.intersection({30, 50, 100, 100}), (Rect{30, 50, 10, 10}));
    // Rects that lie apart must give a size of zero, not the negative one that subtracting the
    // corners would leave.
    EXPECT_EQ(rect.intersection({100, 0, 5, 5}).size(), Vec2::zero);

    Bounds box = Bounds::from_min_max({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(box.center, (Vec3{1, 2, 3}));
    // Boxes differ from rects here: the far faces belong to them, and two boxes that share just a
    // corner do intersect.
    EXPECT_TRUE(box.contains({2, 4, 6})) << "the faces count as inside";
    EXPECT_FALSE(box.contains({2, 4, 6.01f}));
    EXPECT_TRUE(box.intersects(Bounds::from_min_max({2, 4, 6}, {3, 5, 7})));
    EXPECT_FALSE(box.intersects(Bounds::from_min_max({0, 4.5f, 0}, {1, 5, 1})));
    // Each axis is clamped on its own: -1 rises to 0, 2 stays, and 9 drops to 6.
    EXPECT_EQ(box.closest_point({-1, 2, 9}), (Vec3{0, 2, 6}));
    box.encapsulate(Vec3{-2, 1, 1});
    EXPECT_EQ(box.min(), (Vec3{-2, 0, 0}));
    EXPECT_EQ(box.max(), (Vec3{2, 4, 6}));
    // These bounds are given as centre and size. A quarter turn about Y swaps the extents along X
    // and Z, so (2, 4, 6) becomes (6, 4, 2), and the centre only takes the shift.
    const Bounds turned =
        Bounds{{0, 0, 0}, {2, 4, 6}}.transformed(Mat4::from_pose({5, 0, 0}, Quat::from_euler(0, 90, 0)));
    EXPECT_TRUE(near(turned.center, {5, 0, 0}));
    EXPECT_TRUE(near(turned.size, {6, 4, 2}));
    EXPECT_EQ((Ray{{1, 2, 3}, Vec3::up}.at(2)), (Vec3{1, 4, 3}));
}

TEST(Value, ReadsAColourFromThreeOrFourNumbersOrFromItsText) {
    // Three numbers leave alpha at 1. Two numbers are no colour and throw instead of being filled
    // up.
    EXPECT_EQ(Value(Vec3{1, 0.5f, 0}).as_color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(Value(Vec4{1, 0.5f, 0, 0.25f}).as_color(), (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(Value("#ff0000").as_color(), (Color{1, 0, 0, 1}));
    EXPECT_THROW(Value(Vec2{1, 0.5f}).as_color(), std::exception);
    EXPECT_EQ(Color{}, Color::black) << "what a colour left unset shows";
}

TEST(Colour, ParsesMixesAndPacks) {
    // In the short form each digit counts twice, so 8 stands for 0x88, and 136 / 255 is 8 / 15.
    // Four digits, a missing "#" and a capital letter in a name are all refused.
    const std::pair<const char*, std::optional<Color>> texts[] = {
        {"#f80", Color{1, 8.0f / 15, 0, 1}}, {"#ff0000", Color::red},  {"#00ff0080", Color{0, 1, 0, 128.0f / 255}},
        {"magenta", Color::magenta},         {"clear", Color::clear},  {"#ff00", std::nullopt},
        {"#gg0000", std::nullopt},           {"ff0000", std::nullopt}, {"Red", std::nullopt},
    };
    for (const auto& [text, color] : texts) EXPECT_EQ(Color::parse(text), color) << text;
    const std::pair<const char*, Color> names[] = {
        {"clear", {0, 0, 0, 0}}, {"black", {0, 0, 0, 1}},   {"white", {1, 1, 1, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"red", {1, 0, 0, 1}},   {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},  {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},  {"magenta", {1, 0, 1, 1}},
    };
    for (const auto& [name, color] : names) EXPECT_EQ(Color::parse(name), color) << name;

    // Hue is counted in whole turns, so 1 meets 0 at red. With no saturation the hue has no effect
    // and the value alone gives the gray.
    const std::tuple<float, float, float, Color> hsv[] = {
        {0, 1, 1, Color::red},           {1.0f / 3, 1, 1, Color::green}, {2.0f / 3, 1, 0.5f, Color{0, 0, 0.5f}},
        {1.0f / 6, 1, 1, Color::yellow}, {0.5f, 0, 0.5f, Color::gray},   {1, 0.5f, 1, Color{1, 0.5f, 0.5f}},
    };
    for (const auto& [hue, saturation, value, color] : hsv) {
        const Color made = Color::from_hsv(hue, saturation, value);
        EXPECT_NEAR(length(Vec4{made.r - color.r, made.g - color.g, made.b - color.b, made.a - color.a}), 0, 1e-5f)
            << hue << " " << saturation << " " << value;
    }

    const Color a{0.2f, 0.4f, 0.6f, 0.8f}, b{0.1f, 0.5f, 1, 0.5f};
    // Alpha takes part in the arithmetic like the other channels, and sums may leave the range of
    // 0 to 1, as 1.6 and -0.4 do. Only lerp clamps, and it clamps its fraction: 2 gives the second
    // colour.
    const std::pair<Color, Vec4> sums[] = {
        {a + b, {0.3f, 0.9f, 1.6f, 1.3f}},
        {a - b, {0.1f, -0.1f, -0.4f, 0.3f}},
        {a * b, {0.02f, 0.2f, 0.6f, 0.4f}},
        {a * 0.5f, {0.1f, 0.2f, 0.3f, 0.4f}},
        {lerp(a, b, 0.25f), {0.175f, 0.425f, 0.7f, 0.725f}},
        {lerp(a, b, 2), {0.1f, 0.5f, 1, 0.5f}},
        {a.with_alpha(0.1f), {0.2f, 0.4f, 0.6f, 0.1f}},
    };
    for (const auto& [got, wanted] : sums) EXPECT_NEAR(length(Vec4{got.r, got.g, got.b, got.a} - wanted), 0, 1e-5f);

    // 0.5 × 255 is 127.5, which rounds up to 128; cutting it off would give 127.
    EXPECT_EQ(to_rgba8({-0.5f, 0.5f, 1.5f, 1}), (Rgba8{0, 128, 255, 255})) << "clamped and rounded";
    // Every byte has to survive the way to floats and back, even with an alpha of 0.
    EXPECT_EQ(to_rgba8(to_color(Rgba8{1, 2, 254, 0})), (Rgba8{1, 2, 254, 0}));
}

TEST(Curve, JoinsKeysAndWraps) {
    // A key is time, value, then the slope arriving and the slope leaving; a single slope serves
    // both sides, and an infinite one holds the value until the next key. Wrapping works on the
    // span of the keys, not from zero: for keys at 1 and 4, time 5 loops to 2 and gives 2, or
    // bounces to 3 and gives 4. The last key keeps its own value, so a loop at 4 gives 6, not 0.
    // With slopes of 4 and 0, the halfway point is 0.5 + 4 × 0.125 = 1.
    const std::tuple<const char*, float, float> cases[] = {{"[[0, 0], [1, 10], [3, 0]]", 2, 5},
                                                           {"[[0, 0], [1, 10]]", 7, 10},
                                                           {"smooth", 0.25f, 0.15625f},
                                                           {"ease_in", 0.5f, 0.25f},
                                                           {"{keys: linear, after: loop}", 1.25f, 0.25f},
                                                           {"{keys: linear, before: ping_pong}", -0.25f, 0.25f},
                                                           {"{keys: [[1, 0], [4, 6]], after: ping_pong}", 5, 4},
                                                           {"{keys: [[1, 0], [4, 6]], after: loop}", 5, 2},
                                                           {"{keys: [[1, 0], [4, 6]], after: loop}", 4, 6},
                                                           {"[[0, 1, .inf], [1, 2]]", 0.9f, 1},
                                                           {"3", 7, 3},
                                                           {"[[1, 5]]", 0, 5},
                                                           {"ease_out", 0.5f, 0.75f},
                                                           {"[[0, 0, 2], [1, 1, 2]]", 0.25f, 0.34375f},
                                                           {"[[0, 0, 0, 4], [1, 1, 0, 0]]", 0.5f, 1},
                                                           {"{keys: [[1, 0], [4, 6]], before: loop}", -1, 2}};
    for (const auto& [yaml, time, value] : cases) {
        EXPECT_NEAR(Curve::from_data(parse_yaml(yaml)).evaluate(time), value, 1e-5) << yaml;
    }
    EXPECT_EQ(Curve{}.evaluate(1), 0);
    EXPECT_FLOAT_EQ(Curve::linear(0, 0, 2, 4).evaluate(1.5f), 3);
    // Time 0.5 is a quarter of the way from 0 to 2, where the easing is 0.15625, and 4 times that
    // is 0.625.
    EXPECT_FLOAT_EQ(Curve::smooth(0, 0, 2, 4).evaluate(0.5f), 0.625f);
    // In turn: times that run backwards, a key with too few numbers, one with too many, an unknown
    // way to wrap, an unknown field and an unknown name.
    for (const char* wrong : {"[[1, 0], [0, 1]]", "[[1]]", "[[0, 1, 2, 3, 4]]", "{keys: linear, after: bounce}",
                              "{keys: linear, later: loop}", "wobbly"}) {
        EXPECT_THROW(Curve::from_data(parse_yaml(wrong)), ContentError) << wrong;
    }
}

TEST(Random, GivesTheSameNumbersEverywhereAndKeepsToItsRanges) {
    // The published first outputs of SplitMix64 for this seed.
    Random reference(1234567);
    // The exact bits matter, since any change to the generator would change every sequence drawn
    // from a stored seed.
    EXPECT_EQ(reference.bits(), 6457827717110365317u);
    EXPECT_EQ(reference.bits(), 3203168211198807973u);

    Random random(7);
    EXPECT_EQ(random.range(5, 5), 5);
    // A range that is empty or backwards gives its low end instead of dividing by a width of zero
    // or less.
    EXPECT_EQ(random.range(5, 3), 5);
    std::set<int> faces;
    // These start at the opposite ends, so that the first draw replaces both.
    float least = 1, most = 0, circle_radius = 0, ball_radius = 0;
    Vec3 sphere_sum, turned_sum;
    constexpr int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        faces.insert(random.range(-2, 3));
        // The width of this range is 4 billion, more than an int of 32 bits can hold, so it cannot
        // be worked out in int.
        const int wide = random.range(-2'000'000'000, 2'000'000'000);
        EXPECT_TRUE(wide >= -2'000'000'000 && wide < 2'000'000'000) << wide;
        const float value = random.value();
        least = std::min(least, value);
        most = std::max(most, value);
        const float ranged = random.range(-3.0f, -1.0f);
        // For whole numbers the high end is left out, but for floats it is allowed, as rounding
        // can land on it.
        EXPECT_TRUE(ranged >= -3 && ranged <= -1) << ranged;
        const Vec3 on = random.on_unit_sphere();
        EXPECT_NEAR(length(on), 1, 1e-4f);
        sphere_sum += on;
        ball_radius += length(random.in_unit_sphere());
        circle_radius += length(random.in_unit_circle());
        const Quat turn = random.rotation();
        EXPECT_NEAR(dot(turn, turn), 1, 1e-4f);
        turned_sum += turn * Vec3::forward;
    }
    // All five values must turn up and 3 must not. With 4000 draws, missing one by chance is out
    // of the question.
    EXPECT_EQ(faces, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_LT(least, 0.01f);
    EXPECT_GT(most, 0.99f);
    EXPECT_LT(most, 1);
    // Spread evenly: over the sphere, through the ball (a mean radius of 3/4) and over the disc (2/3).
    EXPECT_LT(length(sphere_sum / draws), 0.05f);
    EXPECT_LT(length(turned_sum / draws), 0.05f);
    // In an even ball the share of points within radius r is r³, which makes the mean radius 3/4;
    // on a disc it is r² and 2/3. Drawing the radius itself evenly would give 1/2 for both and
    // crowd the centre.
    EXPECT_NEAR(ball_radius / draws, 0.75f, 0.02f);
    EXPECT_NEAR(circle_radius / draws, 2.0f / 3, 0.02f);
}

}  // namespace
}  // namespace engine
