/*
 * Turns lines, outlines, rectangles and disc sectors into vertex lists and draws them at once.
 * World shapes go through draw_in or straight to submit; screen shapes first pass through
 * draw_on_screen, which converts camera pixels to the unit square. Both paths end in submit, which
 * picks the material, sets its colour and issues the draw. The two default materials are shared
 * between calls, so each submit overwrites the colour left by the one before.
 */
#include "morlinx/media/drawing/glx.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "morlinx/core/maths/maths.h"
#include "morlinx/core/maths/rect_extensions.h"

namespace zun::GLX {
namespace {

using engine::Camera;
using engine::immediate::Primitive;
using engine::immediate::Space;
using engine::immediate::Vertex;
using Points = std::vector<Vec3>;

Material make_material(std::string_view shader) {
    Material material(engine::Shader::find(shader));
    material.set_blend(engine::Blend::alpha);
    return material;
}

// A caller's own material is changed too: it keeps `material_color` after the draw. Empty input
// returns before any material is touched.
void submit(Primitive primitive, std::span<const Vertex> vertices, Space space, Color material_color,
            Material* material) {
    if (vertices.empty()) return;
    Material& used = material ? *material : LineMaterial();
    used.set_color(material_color);
    engine::immediate::draw({primitive, vertices, space}, used);
}

void draw_in(Space space, Primitive primitive, const Points& points, Color tint, Material* material) {
    std::vector<Vertex> vertices;
    for (const Vec3 point : points) vertices.push_back({point, tint});
    submit(primitive, vertices, space, tint, material);
}

void draw_on_screen(Primitive primitive, Points pixels, Color tint, Material* material, const Camera* camera) {
    // The fallback is looked up on every call, so a change of main camera takes effect at the next
    // draw.
    if (!camera) camera = Camera::main().get();
    if (!camera) return;
    for (Vec3& point : pixels) point = camera->screen_to_viewport({point.x, point.y, 0});
    draw_in(Space::unit_square, primitive, pixels, tint, material);
}

Vec3 flat(Vec2 point) { return {point.x, point.y, 0}; }

// Only the first four points are used, and they have to go round the rectangle, since both the
// outline and the quad join them in this order.
Points corners_of(engine::Rect rectangle) {
    const auto points = RectExtensions::GetCornerAndCenterPoints(rectangle);
    return {flat(points[0]), flat(points[1]), flat(points[2]), flat(points[3])};
}

/// The ends of the segments that go once round the corners.
Points outline(const Points& corners) {
    Points ends;
    // The modulo closes the loop: four corners give 0-1, 1-2, 2-3, 3-0, so eight ends. With no
    // corners the loop body never runs, so there is no division by zero.
    for (std::size_t i = 0; i < corners.size(); ++i)
        ends.insert(ends.end(), {corners[i], corners[(i + 1) % corners.size()]});
    return ends;
}

// The radius comes from `first` alone; `second` gives only a direction, so the arc need not pass
// through it.
Points sector_triangles(Vec3 centre, Vec3 first, Vec3 second, Vec3 normal) {
    const Vec3 from = normalized(first - centre), to = normalized(second - centre);
    const float radius = distance(first, centre);
    const float angle = Maths::SafeAcos(dot(from, to)) * 57.29578f;
    // Written as a negation so that an angle that is not a number is refused too. The limit also
    // guarantees at least two steps, which keeps steps - 1 below from being zero.
    if (!(angle >= 2)) return {};

    // The angle from the arc cosine has no sign. The cross product tells on which side of `normal`
    // the second point lies, so the sweep turns towards it.
    const float sweep = dot(cross(from, to), normal) < 0 ? -angle : angle;
    const int steps = static_cast<int>(angle);
    Points triangles;
    Vec3 previous = centre + from * radius;
    for (int i = 0; i < steps; ++i) {
        // The fraction runs from 0 to 1 inclusive, so the last triangle ends exactly on the second
        // direction. The first has no area, because `next` is then the starting point: 90 degrees
        // give 90 triangles, 89 of them visible.
        const Vec3 next = centre + engine::Quat::from_angle_axis(sweep * i / (steps - 1), normal) * from * radius;
        triangles.insert(triangles.end(), {centre, next, previous});
        previous = next;
    }
    return triangles;
}

}  // namespace

// Built on the first call and then kept, so the shader is not looked up again for each line.
Material& LineMaterial() {
    static Material material = make_material("zun/GLX/Line");
    return material;
}

Material& FillMaterial() {
    static Material material = make_material("zun/GLX/Fill");
    return material;
}

void DrawScreen(const Material& material) {
    // The corners go round the unit square, as a quad needs. No colour is set on the material,
    // unlike in submit.
    constexpr Vertex corners[] = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 1, 0}}, {{1, 0, 0}}};
    engine::immediate::draw({Primitive::quads, corners, Space::unit_square}, material);
}

void DrawLine(Vec3 firstPoint, Vec3 secondPoint, Color firstPointColor, Color secondPointColor,
              Material* lineMaterial) {
    const Vertex ends[] = {{firstPoint, firstPointColor}, {secondPoint, secondPointColor}};
    submit(Primitive::lines, ends, Space::world, firstPointColor, lineMaterial);
}

void DrawLine(Vec3 firstPoint, Vec3 secondPoint, Color lineColor, Material* lineMaterial) {
    DrawLine(firstPoint, secondPoint, lineColor, lineColor, lineMaterial);
}

void DrawLine(Vec3 firstPoint, Vec3 secondPoint, Material* lineMaterial) {
    DrawLine(firstPoint, secondPoint, color, lineMaterial);
}

void DrawRay(Vec3 firstPoint, Vec3 direction, Color lineColor, Material* lineMaterial) {
    DrawLine(firstPoint, firstPoint + direction, lineColor, lineMaterial);
}

void DrawRay(Vec3 firstPoint, Vec3 direction, Material* lineMaterial) {
    DrawRay(firstPoint, direction, color, lineMaterial);
}

void DrawLines(std::span<const Vec3> linePoints, std::span<const Color> lineColors, bool drawConnectedLines, bool loop,
               Color loopLineColor, Material* lineMaterial) {
    std::vector<Vertex> ends;
    const auto add = [&ends](Vec3 from, Vec3 to, Color tint) { ends.insert(ends.end(), {{from, tint}, {to, tint}}); };
    // Testing i + 1 keeps an empty span from wrapping below zero and drops an unpaired last point.
    // In pairs, points 2 and 3 form segment 1 and so take lineColors[1].
    for (std::size_t i = 0, segment = 0; i + 1 < linePoints.size(); i += drawConnectedLines ? 1 : 2, ++segment) {
        add(linePoints[i], linePoints[i + 1], segment < lineColors.size() ? lineColors[segment] : color);
    }
    if (loop && !linePoints.empty()) add(linePoints.front(), linePoints.back(), loopLineColor);
    // All segments share one draw, so the material gets a single colour, that of the last segment,
    // while the vertices keep their own.
    if (!ends.empty()) submit(Primitive::lines, ends, Space::world, ends.back().color, lineMaterial);
}

void DrawFilledDisc(Vec3 discCenter, Vec3 firstPoint, Vec3 secondPoint, Vec3 discPlaneNormal, Color discColor,
                    Material* discMaterial) {
    const Points triangles = sector_triangles(discCenter, firstPoint, secondPoint, discPlaneNormal);
    draw_in(Space::world, Primitive::triangles, triangles, discColor, discMaterial);
}

void DrawLine(Vec2 firstPoint, Vec2 secondPoint, Color lineColor, Material* lineMaterial, const Camera* camera) {
    draw_on_screen(Primitive::lines, {flat(firstPoint), flat(secondPoint)}, lineColor, lineMaterial, camera);
}

void DrawCircleBorderLines2D(std::span<const Vec3> borderLinePoints, Vec3 circleCenter, Color borderLineColor,
                             float radiusScale, Material* borderLineMaterial, const Camera* camera) {
    Points ring;
    for (const Vec3 point : borderLinePoints) {
        // The first point sets the radius for the whole ring. front() is reached only inside the
        // loop, so an empty span is fine and draws nothing.
        const float radius = distance(borderLinePoints.front(), circleCenter) * radiusScale;
        ring.push_back(circleCenter + normalized(point - circleCenter) * radius);
    }
    draw_on_screen(Primitive::lines, outline(ring), borderLineColor, borderLineMaterial, camera);
}

void DrawRectangleBorderLines(std::span<const Vec2> borderLinePoints, Color borderLineColor,
                              Material* borderLineMaterial, const Camera* camera) {
    Points corners;
    for (const Vec2 point : borderLinePoints) corners.push_back(flat(point));
    draw_on_screen(Primitive::lines, outline(corners), borderLineColor, borderLineMaterial, camera);
}

void DrawRectangleBorderLines(engine::Rect rectangle, Color borderLineColor, Material* borderLineMaterial,
                              const Camera* camera) {
    draw_on_screen(Primitive::lines, outline(corners_of(rectangle)), borderLineColor, borderLineMaterial, camera);
}

void DrawFilledRectangle(engine::Rect rectangle, Color rectangleColor, Material* rectangleMaterial,
                         const Camera* camera) {
    draw_on_screen(Primitive::quads, corners_of(rectangle), rectangleColor, rectangleMaterial, camera);
}

void DrawFilledDisc(Vec2 discCenter, Vec2 firstPoint, Vec2 secondPoint, Color discColor, Material* discMaterial,
                    const Camera* camera) {
    // The sector is built in pixels and converted afterwards, so it stays round when the picture
    // is not square.
    const Points triangles = sector_triangles(flat(discCenter), flat(firstPoint), flat(secondPoint), Vec3::forward);
    draw_on_screen(Primitive::triangles, triangles, discColor, discMaterial, camera);
}

}  // namespace zun::GLX
