/*
 * Builds a mesh for each camera from a path of points, either as a joined band or as a row of
 * separate quads. Both measure the length along the path and use the share of it covered to choose
 * width and colour. A trail is the same line with points that it gathers itself in late_update,
 * newest first, each with the time it was made.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/models/shapes.h"
#include "engine/render/quad_list.h"
#include "engine/scene/describe.h"

namespace engine {

void LineRenderer::describe(Describe<LineRenderer>& type) {
    type.extends<Renderer>();
    type.field("points", &LineRenderer::points);
    type.field("world_space", &LineRenderer::world_space);
    type.field("width", &LineRenderer::width).in("cm").at_least(0);
    type.field("colors", &LineRenderer::colors);
    type.field("dot_spacing", &LineRenderer::dot_spacing).in("cm").at_least(0);
    type.field("dot_speed", &LineRenderer::dot_speed).in("cm/s");
}
ENGINE_TYPE(LineRenderer);

std::shared_ptr<Material> LineRenderer::default_material() const { return Material::from_data("unlit_alpha"); }

// Points that are not finite or that repeat the one before are left out, so neighbours always
// differ and no segment divides by a length of zero later.
std::vector<Vec3> LineRenderer::world_points() const {
    std::vector<Vec3> path;
    for (const Vec3 point : points) {
        const Vec3 placed = world_space ? point : object().point_to_world(point);
        if (is_finite(placed) && (path.empty() || placed != path.back())) path.push_back(placed);
    }
    return path;
}

// Without any usable point this is an empty box at the object.
Bounds LineRenderer::bounds() const {
    const std::vector<Vec3> path = world_points();
    Bounds around{path.empty() ? object().position() : path.front(), {}};
    for (const Vec3 point : path) around.encapsulate(Bounds{point, Vec3::one * std::max(width.x, width.y)});
    return around;
}

Renderer::Shape LineRenderer::shape_for(const Camera& camera) {
    const std::vector<Vec3> path = world_points();
    if (path.size() < 2 || colors.empty()) return {};
    std::vector<float> reached{0};
    for (std::size_t i = 1; i < path.size(); ++i) reached.push_back(reached.back() + distance(path[i - 1], path[i]));
    const auto half_width = [&](float t) { return lerp(width.x, width.y, t) / 2; };
    const Object& eye = camera.object();

    QuadList quads;
    if (dot_spacing > 0) {
        constexpr float most_dots = 2000;
        const float spacing = std::max(dot_spacing, reached.back() / most_dots);
        std::size_t next = 1;
        // The first dot starts less than one spacing along. When it wraps to the start, the others
        // stand where their neighbours were, so the row seems to flow on.
        for (float at = repeat(static_cast<float>(Clock::now()) * dot_speed, spacing); at < reached.back();
             at += spacing) {
            while (reached[next] < at) ++next;
            // The dot's segment is found by walking on from the last one. The loop's limit, the
            // full length, keeps that walk within the path.
            const Vec3 center = lerp(path[next - 1], path[next], inverse_lerp(reached[next - 1], reached[next], at));
            const float t = at / reached.back();
            quads.add(center, eye.right() * half_width(t), eye.up() * half_width(t),
                      models::blend_of<Color>(colors, t));
        }
    } else {
        // The heading runs from the point before to the point after, or along the only segment at
        // an end. Adjoining quads thus share the same two corners and a bend leaves no gap.
        const auto edge = [&](std::size_t i, float side) {
            const Vec3 heading = path[std::min(i + 1, path.size() - 1)] - path[i ? i - 1 : i];
            const Vec3 across =
                normalized(cross(camera.orthographic ? eye.forward() : path[i] - eye.position(), heading));
            const float t = reached[i] / reached.back();
            return QuadList::Corner{
                path[i] + across * half_width(t) * side, models::blend_of<Color>(colors, t), {t, side / 2 + 0.5f}};
        };
        for (std::size_t i = 1; i < path.size(); ++i)
            quads.add({edge(i - 1, -1), edge(i - 1, 1), edge(i, 1), edge(i, -1)});
    }
    quads.move_into(mesh_);
    return {&mesh_, {}};
}

void TrailRenderer::describe(Describe<TrailRenderer>& type) {
    type.extends<LineRenderer>();
    type.field("seconds", &TrailRenderer::seconds).in("s").at_least(0);
    type.field("emitting", &TrailRenderer::emitting);
    type.method("clear", &TrailRenderer::clear);
}
ENGINE_TYPE(TrailRenderer);

void TrailRenderer::clear() {
    points.clear();
    times_.clear();
}

// points and times_ run in step, so the oldest is last and both are cut from the back. With
// seconds at 0.5, a point made at 10.0 goes once the clock passes 10.5. An object at rest adds
// nothing until its last point has expired.
void TrailRenderer::late_update() {
    if (emitting && (times_.empty() || points.front() != object().position())) {
        points.insert(points.begin(), object().position());
        times_.insert(times_.begin(), Clock::now());
    }
    while (!times_.empty() && times_.back() + seconds < Clock::now()) times_.pop_back();
    points.resize(times_.size());
}

void TrailRenderer::on_disable() {
    LineRenderer::on_disable();
    clear();
}

}  // namespace engine
