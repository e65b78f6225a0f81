#include <cmath>

#include "engine/base/random.h"
#include "engine/render/drawing.h"
#include "engine/render/pipeline/stage.h"
#include "engine/render/render_texture.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

/// Has the standard vertex stage sway points all over the world at a moment, and gives how far each has gone, or, over
/// a short while after it, how fast: a texel a point.
std::vector<Color> sway_of(std::span<const Vec3> points, float time, float after = 0) {
    static const auto shader = std::make_shared<Shader>("sway", R"(
        #ifdef VERTEX
        #include "include/vertex.glsl"
        flat out vec4 v_moved;
        void main() {
            vec3 world = world_position();
            vec3 moved = swayed(world);
            v_moved = vec4(moved - world, 0.0);
            gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
        }
        #else
        flat in vec4 v_moved;
        out vec4 o_color;
        void main() { o_color = v_moved; }
        #endif)");
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(points.size()))));
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> positions;
    std::vector<Vec2> corners, sway;
    Mesh::Indices triangles;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto first = static_cast<std::uint32_t>(positions.size());
        const float x = static_cast<float>(static_cast<int>(i) % side),
                    y = static_cast<float>(static_cast<int>(i) / side);
        for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
            positions.push_back(points[i]);
            corners.push_back({(x + corner.x) / static_cast<float>(side), (y + corner.y) / static_cast<float>(side)});
            sway.push_back({1, 0});
        }
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mesh->set_positions(std::move(positions));
    mesh->set_uvs(std::move(corners));
    mesh->set_uvs(std::move(sway), Mesh::sway_glow_set);
    mesh->set_triangles(std::move(triangles));
    const auto target = std::make_shared<RenderTexture>(TextureSpec{side, side, PixelFormat::rgba32f});
    const auto material = std::make_shared<Material>(shader);
    material->two_sided = true;
    CommandBuffer commands;
    commands.set_target(target);
    PropertyBlock moment;
    moment.set_float("u_time", time);
    moment.set_float("u_wind", 1);
    commands.draw(mesh, {}, material, moment);
    commands.execute();
    std::vector<Color> moved = target->read_pixels();
    moved.resize(points.size());
    if (after == 0) return moved;
    const std::vector<Color> later = sway_of(points, time + after);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        moved[i] = {(later[i].r - moved[i].r) / after, (later[i].g - moved[i].g) / after,
                    (later[i].b - moved[i].b) / after};
    }
    return moved;
}

float farthest(std::span<const Color> moves) {
    float most = 0;
    for (const Color& move : moves) most = std::max(most, std::hypot(move.r, move.g, move.b));
    return most;
}

/// What keeps pictures between frames reckons with the sway by bounds of its own, which must hold for the shader as it
/// is, and not be so loose that much is drawn again for nothing.
TEST(Sway, StaysWithinTheBoundsThatThePicturesKeptReckonWith) {
    Random random(7);
    std::vector<Vec3> points;
    for (int i = 0; i < 64 * 64; ++i)
        points.push_back({random.range(-2000.f, 2000.f), random.range(-20.f, 20.f), random.range(-2000.f, 2000.f)});
    const float reach = farthest(sway_of(points, 3.25f));
    EXPECT_LE(reach, sway_reach);
    EXPECT_GT(reach, 0.95f * sway_reach);
    const float speed = farthest(sway_of(points, 3.25f, 1e-3f));
    EXPECT_LE(speed, sway_speed);
    EXPECT_GT(speed, 0.95f * sway_speed);
}

}  // namespace
