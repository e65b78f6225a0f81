#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "morlinx/media/drawing/colors.h"
#include "morlinx/media/drawing/glx.h"
#include "morlinx/media/drawing/graph_plot.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using engine::Color;
using engine::Vec3;
using engine::immediate::Vertex;
using support::near;
using Drawing = support::WorldTest;

std::vector<Vertex> vertices_of(const std::function<void()>& draw) {
    std::vector<Vertex> all;
    const auto recording = engine::immediate::on_draw().subscribe(
        [&all](const auto& batch, auto&) { all.insert(all.end(), batch.vertices.begin(), batch.vertices.end()); });
    draw();
    return all;
}

TEST_F(Drawing, LinesTakeWhatPointsAndColoursThereAre) {
    const std::vector<Vec3> points{{0}, {1}, {2}, {3}, {4}};
    const auto pairs = vertices_of([&] { GLX::DrawLines(points, std::array{Color::red}, false, true, Color::blue); });
    ASSERT_EQ(pairs.size(), 6u);
    EXPECT_TRUE(pairs[1].color == Color::red && pairs[2].color == GLX::color && pairs[5].color == Color::blue);
    EXPECT_TRUE(pairs[2].position == points[2] && pairs[5].position == points[4]);
    EXPECT_EQ(vertices_of([&] { GLX::DrawLines(points, {}, true, false, {}); }).size(), 8u);
    EXPECT_TRUE(vertices_of([] { GLX::DrawLines({}, {}, true, true, {}); }).empty());
}

TEST_F(Drawing, ADiscSweepsTheShorterWayWhicheverWayItFaces) {
    const float half = std::sqrt(2.0f);
    for (const auto& [second, end, steps] :
         {std::tuple{Vec3{0, 1, 0}, Vec3{0, 2, 0}, 90u}, {{1, 1, 0}, {half, half, 0}, 45u}}) {
        for (const Vec3 normal : {Vec3::forward, Vec3::back}) {
            const auto fan = vertices_of([&] { GLX::DrawFilledDisc({}, {2, 0, 0}, second, normal, Color::red); });
            ASSERT_EQ(fan.size(), 3 * steps);
            EXPECT_TRUE(near(fan[fan.size() - 2].position, end)) << steps;
        }
    }
}

TEST_F(Drawing, EachShapeFillsItsBounds) {
    const float head = 0.999f * std::tan(engine::radians(15)), widest = std::tan(engine::radians(89.9f));
    const struct {
        std::function<void()> draw;
        std::size_t lines;
        Vec3 low, high;
    } shapes[] = {
        {[] { GLX::DrawPoint({1, 1, 1}, 2.0f); }, 3, {0, 0, 0}, {2, 2, 2}},
        {[] { GLX::DrawBounds({{1, 2, 3}, {2, 4, 6}}); }, 12, {0, 0, 0}, {2, 4, 6}},
        {[] { GLX::DrawLocalCube(engine::Mat4::from_pose({5, 0, 0}), Vec3::one * 2); }, 12, {4, -1, -1}, {6, 1, 1}},
        {[] { GLX::DrawCircle({}, Vec3::zero, 2.0f); }, 91, {-2, 0, -2}, {2, 0, 2}},
        {[] { GLX::DrawCylinder({}, {0, 0, 5}); }, 3 * 91 + 8, {-1, -1, 0}, {1, 1, 5}},
        {[] { GLX::DrawCone(Vec3::zero); }, 2 * 91 + 4, {-1, 0, -1}, {1, 1, 1}},
        {[] { GLX::DrawCone(Vec3::zero, 120); }, 2 * 91 + 4, {-widest, 0, -widest}, {widest, 1, widest}},
        {[] { GLX::DrawArrow({}, {0, 0, 3}); }, 2 * 91 + 5, {-head, -head, 0}, {head, head, 3}},
        {[] { GLX::DrawCapsule({}, {0, 6, 0}); }, 2 * 91 + 204, {-1, 0, -1}, {1, 6, 1}},
        {[] { GLX::DrawCapsule({}, {0, 1, 0}); }, 2 * 91 + 204, {-1, -0.5f, -1}, {1, 1.5f, 1}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(&shape - shapes);
        const auto ends = vertices_of(shape.draw);
        ASSERT_EQ(ends.size(), 2 * shape.lines);
        engine::Bounds around{ends[0].position};
        for (const Vertex& end : ends) around.encapsulate(end.position);
        EXPECT_TRUE(near(around.min(), shape.low, 0.01f));
        EXPECT_TRUE(near(around.max(), shape.high, 0.01f));
    }
}

TEST_F(Drawing, ShapesReachThePictureInTheirOwnColours) {
    EXPECT_TRUE(vertices_of([] { GLX::DrawFilledRectangle({0, 0, 9, 9}, Color::red); }).empty());

    const auto camera = spawn(R"(
        position: [0, 0, -5]
        Camera: {orthographic: true, clear: color, background: black, target: {size: [100, 100]}}
    )")
                            ->get<engine::Camera>();
    camera->on_rendered.add(*camera, [&] {
        GLX::DrawFilledRectangle({10, 20, 10, 10}, {0.5f, 0, 0}, nullptr, camera.get());
        GLX::DrawFilledDisc({}, {4, 0, 0}, {0, 4, 0}, Vec3::forward, Color::green);
    });
    step();
    const engine::Image picture = camera->target->to_image();
    EXPECT_NEAR(picture.at(15, 25).r, 128, 1);
    EXPECT_EQ(picture.at(15, 35).r, 0);
    EXPECT_EQ(picture.at(70, 70).g, 255);
    EXPECT_EQ(picture.at(70, 30).g, 0);
}

TEST_F(Drawing, APlotDrawsABarWithTicksAndWrapsAround) {
    const auto plot = spawn(R"(
        Camera: {}
        Box: {}
        Canvas: {}
        children: {Plot: {Box: {size: [3, 25]}, RawImage: {}, Graph_Plot: {min: -1, max: 1, value: 0}}}
    )")
                          ->get_in_children<Graph_Plot>();
    const auto column = [&plot](int x) {
        std::string lit;
        for (int y = 0; y < 25; ++y) lit += plot->texture->pixel(x, y).r > 0 ? '#' : '.';
        return lit;
    };
    step();
    plot->value = 9;
    step();
    EXPECT_EQ(column(0), ".#.##.#.##.##..#.#..#.#..");
    EXPECT_EQ(column(1), ".#.##.#.##.#.##.#.##.#.##");

    plot->max = plot->min;
    step(2);
    EXPECT_EQ(column(0), "#.#..#.#..#.#..#.#..#.#..");
    EXPECT_EQ(column(1), std::string(25, '.'));
}

TEST(Colors, PrintAndMask) {
    using namespace Colors;
    EXPECT_EQ(ToHex(cAliceBlue, false), "EFF7FF");
    EXPECT_EQ(ToHex(Color{0.5f, -1, 2, 0}), "007F00FF");
    EXPECT_EQ(SelectiveSet(cRed, Selected(cBlue, 0, 0, 1, 0)), cMagenta);
}

}  // namespace
}  // namespace zun
