#include "engine/base/math.h"

#include "engine/base/curve.h"
#include "engine/base/yaml.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

using support::near;

TEST(Rotation, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_TRUE(near(Quat::from_euler(0, 90, 0) * Vec3::forward, Vec3::right));
    EXPECT_TRUE(near(Quat::from_euler(90, 0, 0) * Vec3::forward, Vec3::down));
    EXPECT_TRUE(near(Quat::from_euler(90, 90, 90) * Vec3::right, Vec3::right));
    EXPECT_TRUE(near(Quat::from_euler(90, 90, 0) * Vec3::up, Vec3::right));
}

TEST(Rotation, ReadsBackInOneTurn) {
    const std::pair<Vec3, Vec3> cases[] = {{{10, 20, 30}, {10, 20, 30}},      {{-10, -90, -30}, {350, 270, 330}},
                                           {{90, 40, 0}, {90, 40, 0}},        {{100, 0, 0}, {80, 180, 180}},
                                           {{72, -90, -1e-6f}, {72, 270, 0}}, {{89.9f, -97, 0}, {89.9f, 263, 0}}};
    for (const auto& [set, read] : cases) EXPECT_TRUE(near(Quat::from_euler(set).euler(), read, 0.02f));
}

TEST(Rotation, SurvivesDegenerateInput) {
    const Quat zero{0, 0, 0, 0};
    EXPECT_EQ(zero.euler(), Vec3::zero);
    EXPECT_EQ(zero * Vec3::up, Vec3::up);
    EXPECT_EQ(normalized(Vec3::zero), Vec3::zero);
    EXPECT_EQ(Quat::look_rotation(Vec3::zero), Quat::identity);
    EXPECT_TRUE(near(Quat::look_rotation(Vec3::up) * Vec3::forward, Vec3::up));
    EXPECT_TRUE(near(Quat::from_to(Vec3::right, Vec3::left) * Vec3::right, Vec3::left));
}

TEST(Matrix, ComesApartAsItWasPutTogether) {
    const Quat rotation = Quat::from_euler(10, 200, 30);
    const Mat4 matrix = Mat4::from_pose({1, 2, 3}, rotation, {2, 3, 4});
    EXPECT_TRUE(near(matrix.rotation(), rotation));
    EXPECT_TRUE(near(matrix.scale(), {2, 3, 4}));
    EXPECT_TRUE(near(inverse(matrix).transform_point(matrix.transform_point({5, 6, 7})), {5, 6, 7}));
}

TEST(Value, ReadsAColourFromThreeOrFourNumbersOrFromItsText) {
    EXPECT_EQ(Value(Vec3{1, 0.5f, 0}).as_color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(Value(Vec4{1, 0.5f, 0, 0.25f}).as_color(), (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(Value("#ff0000").as_color(), (Color{1, 0, 0, 1}));
    EXPECT_THROW(Value(Vec2{1, 0.5f}).as_color(), std::exception);
}

TEST(Curve, JoinsKeysAndWraps) {
    const std::tuple<const char*, float, float> cases[] = {{"[[0, 0], [1, 10], [3, 0]]", 2, 5},
                                                           {"[[0, 0], [1, 10]]", 7, 10},
                                                           {"smooth", 0.25f, 0.15625f},
                                                           {"ease_in", 0.5f, 0.25f},
                                                           {"{keys: linear, after: loop}", 1.25f, 0.25f},
                                                           {"{keys: linear, before: ping_pong}", -0.25f, 0.25f},
                                                           {"[[0, 1, .inf], [1, 2]]", 0.9f, 1}};
    for (const auto& [yaml, time, value] : cases) {
        EXPECT_NEAR(Curve::from_data(parse_yaml(yaml)).evaluate(time), value, 1e-5) << yaml;
    }
}

}  // namespace
}  // namespace engine
