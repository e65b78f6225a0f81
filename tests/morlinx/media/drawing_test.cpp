/*
 * Checks the drawing helpers through the vertices they send to immediate mode and, in two tests,
 * through pixels: a camera's picture and the plot's texture. The vertex tests rest on vertices_of,
 * which runs a drawing call and returns what its batches held, in order. Lines take two vertices
 * and triangles three, so the counts tell how many pieces were drawn and the positions where they
 * went. The colour tests at the end need no world.
 */
#include <algorithm>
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
    // The listener appends, since one drawing call may send several batches. It refers to the
    // local vector, so the subscription must not outlast this function.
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
    // Joined into a strip, the same five points give four lines.
    EXPECT_EQ(vertices_of([&] { GLX::DrawLines(points, {}, true, false, {}); }).size(), 8u);
    // Without points there is nothing to close, so asking for the closing line adds nothing.
    EXPECT_TRUE(vertices_of([] { GLX::DrawLines({}, {}, true, true, {}); }).empty());
}

TEST_F(Drawing, ADiscSweepsTheShorterWayWhicheverWayItFaces) {
    // A sweep of 45 degrees at radius 2 ends at 2 * cos 45, the square root of 2, in both x and y.
    const float half = std::sqrt(2.0f);
    for (const auto& [second, end, steps] :
         {std::tuple{Vec3{0, 1, 0}, Vec3{0, 2, 0}, 90u}, {{1, 1, 0}, {half, half, 0}, 45u}}) {
        // With a fixed sense of rotation, one of the two normals would turn the 90 degrees into
        // 270. The same count for both shows that the shorter way is taken.
        for (const Vec3 normal : {Vec3::forward, Vec3::back}) {
            // The first arm sets the radius, 2, and the second gives just a direction: (0, 1, 0)
            // ends the arc at (0, 2, 0).
            const auto fan = vertices_of([&] { GLX::DrawFilledDisc({}, {2, 0, 0}, second, normal, Color::red); });
            // There is one triangle for each degree swept.
            ASSERT_EQ(fan.size(), 3 * steps);
            // The middle vertex of the last triangle is the rim point where the sweep ends.
            EXPECT_TRUE(near(fan[fan.size() - 2].position, end)) << steps;
        }
    }
}

TEST_F(Drawing, EachShapeFillsItsBounds) {
    // head is the radius of a 15 degree cone 0.999 long, about 0.268. widest is about 573: the
    // cone asked for with 120 degrees comes out as one of 89.9, where the tangent is still finite.
    const float head = 0.999f * std::tan(engine::radians(15)), widest = std::tan(engine::radians(89.9f));
    // Counts are written as rings of 91 lines plus straight or arc pieces. A zero normal or
    // direction makes the circle and the cones stand along y. The second capsule is shorter than
    // its two caps of radius 1, so it becomes a ball round its middle at y = 0.5 and reaches past
    // both given ends, from -0.5 to 1.5.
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
        // Stops here on a wrong count, so that ends[0] below is not read from an empty list.
        ASSERT_EQ(ends.size(), 2 * shape.lines);
        // Starts at the first vertex; starting at the origin would stretch the cube that lies
        // between x = 4 and 6 back to 0.
        engine::Bounds around{ends[0].position};
        for (const Vertex& end : ends) around.encapsulate(end.position);
        EXPECT_TRUE(near(around.min(), shape.low, 0.01f));
        EXPECT_TRUE(near(around.max(), shape.high, 0.01f));
    }
    const auto cone = vertices_of([] { GLX::DrawCone(Vec3::zero); });
    // The slanted lines do not end at half height, so the vertices found there are the 2 * 91 ends
    // of one ring.
    EXPECT_EQ(std::ranges::count_if(cone, [](const Vertex& end) { return std::abs(end.position.y - 0.5f) < 1e-4f; }),
              2 * 91)
        << "a cone rings its middle as well as its base";
    const auto capsule = vertices_of([] { GLX::DrawCapsule({}, {0, 6, 0}); });
    int sides = 0;
    for (std::size_t i = 0; i + 1 < capsule.size(); i += 2) {
        const Vec3 low = capsule[i].position, high = capsule[i + 1].position;
        // Caps of radius 1 leave 4 of the capsule's length of 6 for the sides, hence the limit
        // 3.9. Ring pieces are level and fail it, and equal x and z at both ends make a line
        // parallel to the axis.
        sides += std::abs(high.y - low.y) > 3.9f && near(Vec3{low.x, 0, low.z}, {high.x, 0, high.z});
    }
    EXPECT_EQ(sides, 4) << "a capsule's four sides run along its axis";
}

TEST_F(Drawing, ShapesReachThePictureInTheirOwnColours) {
    // No camera has been spawned yet, so a rectangle given in pixels is not drawn.
    EXPECT_TRUE(vertices_of([] { GLX::DrawFilledRectangle({0, 0, 9, 9}, Color::red); }).empty());

    const auto camera = spawn(R"(
        position: [0, 0, -5]
        Camera: {orthographic: true, clear: color, background: black, target: {size: [100, 100]}}
    )")
                            ->get<engine::Camera>();
    const auto border =
        vertices_of([&] { GLX::DrawRectangleBorderLines({10, 20, 10, 10}, Color::red, nullptr, camera.get()); });
    ASSERT_EQ(border.size(), 8u) << "a line for each side";
    EXPECT_EQ(border.back().position, border.front().position) << "the last side ends where the first began";
    // The shapes are drawn from the camera's rendering event, so they land in its target picture
    // once the step below renders it.
    camera->on_rendered.add(*camera, [&] {
        GLX::DrawFilledRectangle({10, 20, 10, 10}, {0.5f, 0, 0}, nullptr, camera.get());
        GLX::DrawFilledDisc({}, {4, 0, 0}, {0, 4, 0}, Vec3::forward, Color::green);
    });
    step();
    const engine::Image picture = camera->target->to_image();
    // 0.5 * 255 is 127.5, hence 128 with one either way. The rectangle covers y from 20 to 30, so
    // the pixel at 35 keeps the black background.
    EXPECT_NEAR(picture.at(15, 25).r, 128, 1);
    EXPECT_EQ(picture.at(15, 35).r, 0);
    // At 10 pixels to a unit with the origin at (50, 50), this pixel is the point (2, 2), 2.83
    // from the centre and within the radius of 4. (70, 30) is (2, -2), outside the quarter that
    // was swept.
    EXPECT_EQ(picture.at(70, 70).g, 255);
    EXPECT_EQ(picture.at(70, 30).g, 0);
}

TEST_F(Drawing, APlotDrawsABarWithTicksAndWrapsAround) {
    const auto canvas = spawn(R"(
        Camera: {}
        Box: {}
        Canvas: {}
        children:
          Plot: {Box: {size: [3, 25]}, RawImage: {}, Graph_Plot: {min: -1, max: 1, value: 0}}
          Flat: {Box: {size: [3, 0]}, RawImage: {}, Graph_Plot: {min: -1, max: 1, value: 0}}
    )");
    const auto plot = canvas->find("Plot")->get<Graph_Plot>();
    // Reads one column as text, beginning at row 0, where the bar starts.
    const auto column = [&plot](int x) {
        std::string lit;
        for (int y = 0; y < 25; ++y) lit += plot->texture->pixel(x, y).r > 0 ? '#' : '.';
        return lit;
    };
    step();
    // A value above max is clamped, so the next column gets a full bar.
    plot->value = 9;
    step();
    // Ticks fall on rows 0, 2, 5, 7 and so on, one for every 2.5 rows. The value 0 is half way, so
    // the bar fills rows 0 to 11, where the ticks show as dark gaps. Above it the ticks are the
    // lit rows, starting with row 12.
    EXPECT_EQ(column(0), ".#.##.#.##.##..#.#..#.#..");
    EXPECT_EQ(column(1), ".#.##.#.##.#.##.#.##.#.##");

    // An empty range gives no bar and leaves just the ticks. Of the two steps, the first fills the
    // last of the three columns and the second wraps round to column 0.
    plot->max = plot->min;
    step(2);
    EXPECT_EQ(column(0), "#.#..#.#..#.#..#.#..#.#..");
    // The column after the newest one is blanked, which keeps a gap between new values and old
    // ones.
    EXPECT_EQ(column(1), std::string(25, '.'));
    EXPECT_EQ(canvas->find("Flat")->get<Graph_Plot>()->texture->height(), 1) << "a box of no height gets one row";
}

// Each channel is the standard's byte over 255, to two decimals.
TEST(Colors, AreTheNamedColoursOfTheWebToTwoDecimals) {
    using namespace Colors;
    // The names follow the web and not their everyday sense: Green is 008000 while 00FF00 is Lime,
    // and DarkGray is lighter than Gray. Aqua and Cyan are the same colour, as are Fuchsia and
    // Magenta.
    const std::tuple<const char*, Color, std::uint32_t> palette[] = {
        {"AliceBlue", cAliceBlue, 0xF0F8FF},
        {"AntiqueWhite", cAntiqueWhite, 0xFAEBD7},
        {"Aqua", cAqua, 0x00FFFF},
        {"Aquamarine", cAquamarine, 0x7FFFD4},
        {"Azure", cAzure, 0xF0FFFF},
        {"Beige", cBeige, 0xF5F5DC},
        {"Bisque", cBisque, 0xFFE4C4},
        {"Black", cBlack, 0x000000},
        {"BlanchedAlmond", cBlanchedAlmond, 0xFFEBCD},
        {"Blue", cBlue, 0x0000FF},
        {"BlueViolet", cBlueViolet, 0x8A2BE2},
        {"Brown", cBrown, 0xA52A2A},
        {"BurlyWood", cBurlyWood, 0xDEB887},
        {"CadetBlue", cCadetBlue, 0x5F9EA0},
        {"Chartreuse", cChartreuse, 0x7FFF00},
        {"Chocolate", cChocolate, 0xD2691E},
        {"Coral", cCoral, 0xFF7F50},
        {"CornflowerBlue", cCornflowerBlue, 0x6495ED},
        {"Cornsilk", cCornsilk, 0xFFF8DC},
        {"Crimson", cCrimson, 0xDC143C},
        {"Cyan", cCyan, 0x00FFFF},
        {"DarkBlue", cDarkBlue, 0x00008B},
        {"DarkCyan", cDarkCyan, 0x008B8B},
        {"DarkGoldenRod", cDarkGoldenRod, 0xB8860B},
        {"DarkGray", cDarkGray, 0xA9A9A9},
        {"DarkGreen", cDarkGreen, 0x006400},
        {"DarkKhaki", cDarkKhaki, 0xBDB76B},
        {"DarkMagenta", cDarkMagenta, 0x8B008B},
        {"DarkOliveGreen", cDarkOliveGreen, 0x556B2F},
        {"DarkOrange", cDarkOrange, 0xFF8C00},
        {"DarkOrchid", cDarkOrchid, 0x9932CC},
        {"DarkRed", cDarkRed, 0x8B0000},
        {"DarkSalmon", cDarkSalmon, 0xE9967A},
        {"DarkSeaGreen", cDarkSeaGreen, 0x8FBC8F},
        {"DarkSlateBlue", cDarkSlateBlue, 0x483D8B},
        {"DarkSlateGray", cDarkSlateGray, 0x2F4F4F},
        {"DarkTurquoise", cDarkTurquoise, 0x00CED1},
        {"DarkViolet", cDarkViolet, 0x9400D3},
        {"DeepPink", cDeepPink, 0xFF1493},
        {"DeepSkyBlue", cDeepSkyBlue, 0x00BFFF},
        {"DimGray", cDimGray, 0x696969},
        {"DodgerBlue", cDodgerBlue, 0x1E90FF},
        {"FireBrick", cFireBrick, 0xB22222},
        {"FloralWhite", cFloralWhite, 0xFFFAF0},
        {"ForestGreen", cForestGreen, 0x228B22},
        {"Fuchsia", cFuchsia, 0xFF00FF},
        {"Gainsboro", cGainsboro, 0xDCDCDC},
        {"GhostWhite", cGhostWhite, 0xF8F8FF},
        {"Gold", cGold, 0xFFD700},
        {"GoldenRod", cGoldenRod, 0xDAA520},
        {"Gray", cGray, 0x808080},
        {"Green", cGreen, 0x008000},
        {"GreenYellow", cGreenYellow, 0xADFF2F},
        {"HoneyDew", cHoneyDew, 0xF0FFF0},
        {"HotPink", cHotPink, 0xFF69B4},
        {"IndianRed", cIndianRed, 0xCD5C5C},
        {"Indigo", cIndigo, 0x4B0082},
        {"Ivory", cIvory, 0xFFFFF0},
        {"Khaki", cKhaki, 0xF0E68C},
        {"Lavender", cLavender, 0xE6E6FA},
        {"LavenderBlush", cLavenderBlush, 0xFFF0F5},
        {"LawnGreen", cLawnGreen, 0x7CFC00},
        {"LemonChiffon", cLemonChiffon, 0xFFFACD},
        {"LightBlue", cLightBlue, 0xADD8E6},
        {"LightCoral", cLightCoral, 0xF08080},
        {"LightCyan", cLightCyan, 0xE0FFFF},
        {"LightGoldenRodYellow", cLightGoldenRodYellow, 0xFAFAD2},
        {"LightGray", cLightGray, 0xD3D3D3},
        {"LightGreen", cLightGreen, 0x90EE90},
        {"LightPink", cLightPink, 0xFFB6C1},
        {"LightSalmon", cLightSalmon, 0xFFA07A},
        {"LightSeaGreen", cLightSeaGreen, 0x20B2AA},
        {"LightSkyBlue", cLightSkyBlue, 0x87CEFA},
        {"LightSlateGray", cLightSlateGray, 0x778899},
        {"LightSteelBlue", cLightSteelBlue, 0xB0C4DE},
        {"LightYellow", cLightYellow, 0xFFFFE0},
        {"Lime", cLime, 0x00FF00},
        {"LimeGreen", cLimeGreen, 0x32CD32},
        {"Linen", cLinen, 0xFAF0E6},
        {"Magenta", cMagenta, 0xFF00FF},
        {"Maroon", cMaroon, 0x800000},
        {"MediumAquaMarine", cMediumAquaMarine, 0x66CDAA},
        {"MediumBlue", cMediumBlue, 0x0000CD},
        {"MediumOrchid", cMediumOrchid, 0xBA55D3},
        {"MediumPurple", cMediumPurple, 0x9370DB},
        {"MediumSeaGreen", cMediumSeaGreen, 0x3CB371},
        {"MediumSlateBlue", cMediumSlateBlue, 0x7B68EE},
        {"MediumSpringGreen", cMediumSpringGreen, 0x00FA9A},
        {"MediumTurquoise", cMediumTurquoise, 0x48D1CC},
        {"MediumVioletRed", cMediumVioletRed, 0xC71585},
        {"MidnightBlue", cMidnightBlue, 0x191970},
        {"MintCream", cMintCream, 0xF5FFFA},
        {"MistyRose", cMistyRose, 0xFFE4E1},
        {"Moccasin", cMoccasin, 0xFFE4B5},
        {"NavajoWhite", cNavajoWhite, 0xFFDEAD},
        {"Navy", cNavy, 0x000080},
        {"OldLace", cOldLace, 0xFDF5E6},
        {"Olive", cOlive, 0x808000},
        {"OliveDrab", cOliveDrab, 0x6B8E23},
        {"Orange", cOrange, 0xFFA500},
        {"OrangeRed", cOrangeRed, 0xFF4500},
        {"Orchid", cOrchid, 0xDA70D6},
        {"PaleGoldenRod", cPaleGoldenRod, 0xEEE8AA},
        {"PaleGreen", cPaleGreen, 0x98FB98},
        {"PaleTurquoise", cPaleTurquoise, 0xAFEEEE},
        {"PaleVioletRed", cPaleVioletRed, 0xDB7093},
        {"PapayaWhip", cPapayaWhip, 0xFFEFD5},
        {"PeachPuff", cPeachPuff, 0xFFDAB9},
        {"Peru", cPeru, 0xCD853F},
        {"Pink", cPink, 0xFFC0CB},
        {"Plum", cPlum, 0xDDA0DD},
        {"PowderBlue", cPowderBlue, 0xB0E0E6},
        {"Purple", cPurple, 0x800080},
        {"RebeccaPurple", cRebeccaPurple, 0x663399},
        {"Red", cRed, 0xFF0000},
        {"RosyBrown", cRosyBrown, 0xBC8F8F},
        {"RoyalBlue", cRoyalBlue, 0x4169E1},
        {"SaddleBrown", cSaddleBrown, 0x8B4513},
        {"Salmon", cSalmon, 0xFA8072},
        {"SandyBrown", cSandyBrown, 0xF4A460},
        {"SeaGreen", cSeaGreen, 0x2E8B57},
        {"SeaShell", cSeaShell, 0xFFF5EE},
        {"Sienna", cSienna, 0xA0522D},
        {"Silver", cSilver, 0xC0C0C0},
        {"SkyBlue", cSkyBlue, 0x87CEEB},
        {"SlateBlue", cSlateBlue, 0x6A5ACD},
        {"SlateGray", cSlateGray, 0x708090},
        {"Snow", cSnow, 0xFFFAFA},
        {"SpringGreen", cSpringGreen, 0x00FF7F},
        {"SteelBlue", cSteelBlue, 0x4682B4},
        {"Tan", cTan, 0xD2B48C},
        {"Teal", cTeal, 0x008080},
        {"Thistle", cThistle, 0xD8BFD8},
        {"Tomato", cTomato, 0xFF6347},
        {"Turquoise", cTurquoise, 0x40E0D0},
        {"Violet", cViolet, 0xEE82EE},
        {"Wheat", cWheat, 0xF5DEB3},
        {"White", cWhite, 0xFFFFFF},
        {"WhiteSmoke", cWhiteSmoke, 0xF5F5F5},
        {"Yellow", cYellow, 0xFFFF00},
        {"YellowGreen", cYellowGreen, 0x9ACD32}};
    // A row dropped from the table fails here; the loop below could not notice it.
    ASSERT_EQ(std::size(palette), 141u);
    for (const auto& [name, colour, rgb] : palette) {
        const auto channel = [&](int shift) {
            // Dividing the byte by 2.55 gives a percentage, which is rounded and scaled back: F0
            // is 240, or 94.1 percent, and becomes 0.94.
            return std::round(static_cast<float>(rgb >> shift & 0xFF) / 2.55f) / 100;
        };
        EXPECT_TRUE(std::abs(colour.r - channel(16)) < 1e-3f && std::abs(colour.g - channel(8)) < 1e-3f &&
                    std::abs(colour.b - channel(0)) < 1e-3f && colour.a == 1)
            << name;
    }
}

TEST(Colors, PrintAndMask) {
    using namespace Colors;
    // 0.94 * 255 is 239.7, which is cut down to EF and not rounded up to F0, so a named colour
    // need not print as its web code.
    EXPECT_EQ(ToHex(cAliceBlue, false), "EFF7FF");
    // Alpha is printed first. 0.5 gives 7F, while -1 and 2 are clamped to 00 and FF.
    EXPECT_EQ(ToHex(Color{0.5f, -1, 2, 0}), "007F00FF");
    // Just the blue channel of cBlue is selected, so the red below it stays and the two add up to
    // magenta.
    EXPECT_EQ(SelectiveSet(cRed, Selected(cBlue, 0, 0, 1, 0)), cMagenta);
}

}  // namespace
}  // namespace zun
