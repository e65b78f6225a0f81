/*
 * Builds the surfaces of the basic shapes from plain numbers. Most builders pass `add_grid` a
 * function that places the vertex at a column and row, counted from 0 up to and including the
 * number of cells. Round shapes first draw a profile of positions and normals, which `revolve`
 * sweeps about the y axis. `smoothed`, `star_outline` and `gear_outline` just make points, and
 * `cut_into_triangles` fills a flat outline. Angles on a circle are counted in turns, where 1 is a
 * full circle.
 */
#include "engine/render/models/shapes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::models {
namespace {

using Vertex = Surface::Vertex;

float fraction(int part, int whole) { return static_cast<float>(part) / static_cast<float>(whole); }
// 0 turns point along x and 0.25 along y.
Vec2 on_circle(float turns) { return {std::cos(turns * 2 * pi), std::sin(turns * 2 * pi)}; }
// Positive if `b` lies anticlockwise of `a`.
float cross_2d(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// The unit normal on the right-hand side: a step straight up gives (1, 0). That is outwards for an
// anticlockwise outline and for a profile that runs from bottom to top.
Vec2 right_of(Vec2 from, Vec2 to) { return normalized(Vec2{to.y - from.y, from.x - to.x}); }

Vec3 axis(int index, float length = 1) {
    Vec3 v;
    v[index] = length;
    return v;
}

/// Upright and unmirrored for someone who faces that side of a box.
Vec2 box_uv(Vec3 position, Vec3 size, Vec3 face) {
    const Vec3 unit{position.x / size.x, position.y / size.y, position.z / size.z};
    // On the top and bottom, `up` would be parallel to the face and the cross product 0, so
    // `forward` takes its place.
    const Vec3 up = face.y == 0 ? Vec3::up : Vec3::forward;
    return {0.5f + dot(unit, cross(face, up)), 0.5f + dot(unit, up)};
}

// Adds the flat bevels between the six faces of a box: a triangle at each of the 8 corners and a
// strip along each of the 12 edges.
void add_chamfers(Surface& box, Vec3 size, float round) {
    const Vec3 inner = size / 2 - Vec3::one * round;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` pick the signs: 5 is 101 in binary and gives +x, -y, +z.
        const Vec3 sign{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
        const auto add = [&](Vec3 at, int side, int seen_from) {
            // From the corner of the inner box, straight out along one axis. This lands on the
            // corner of that axis's face, so bevel and face meet.
            const Vec3 normal = axis(side, sign[side]), position = inner * at + normal * round;
            return box.add({position, normal, box_uv(position, size, axis(seen_from, sign[seen_from]))});
        };
        const std::array tip{add(sign, 0, 2), add(sign, 1, 2), add(sign, 2, 2)};
        box.join(tip[0], tip[1], tip[2]);
        for (int along = 0; along < 3; ++along) {
            // An edge is reached from both its corners; taking it from the negative end adds it
            // once.
            if (sign[along] > 0) continue;
            // Turns the -1 on this axis into 1. The other two signs stay, so the normals hold at
            // both ends.
            const Vec3 far = sign + axis(along, 2);
            const int a = (along + 1) % 3, b = (along + 2) % 3;
            const std::array edge{add(sign, a, a), add(sign, b, a), add(far, b, a), add(far, a, a)};
            box.join(edge[0], edge[1], edge[2], edge[3]);
        }
    }
}

// In a half plane through the axis: x is the distance from the axis and y the height.
struct ProfilePoint {
    Vec2 position, normal;
};

Surface revolve(std::span<const ProfilePoint> profile, int sides, float turns = 1) {
    Surface surface;
    // The profile needs at least two points, since the texture coordinate divides by the number of
    // rows.
    const int rows = static_cast<int>(profile.size()) - 1;
    surface.add_grid(sides, rows, [&](int column, int row) {
        const auto [position, normal] = profile[row];
        // The sweep starts at +z. After a full turn the last column lies on the first again, but
        // with 1 instead of 0 as its texture coordinate, so a texture wraps without running
        // backwards.
        const Vec2 way = on_circle(fraction(column, sides) * turns + 0.25f);
        return Vertex{{way.x * position.x, position.y, way.y * position.x},
                      {way.x * normal.x, normal.y, way.y * normal.x},
                      {fraction(column, sides), fraction(row, rows)}};
    });
    return surface;
}

void add_arc(std::vector<ProfilePoint>& profile, Vec2 center, float radius, float from_turns, float to_turns,
             int steps) {
    // Both ends are included, so this adds one point more than `steps`. The direction from the
    // centre serves as the normal.
    for (int i = 0; i <= steps; ++i) {
        const Vec2 way = on_circle(lerp(from_turns, to_turns, fraction(i, steps)));
        profile.push_back({center + way * radius, way});
    }
}

// The mean of the directions into and out of a point, so a corner from x to y is passed
// diagonally. At the ends the clamped index makes one of the two differences zero.
Vec3 heading_at(std::span<const Vec3> path, int i) {
    const int last = static_cast<int>(path.size()) - 1;
    return normalized(normalized(path[std::min(i + 1, last)] - path[i]) +
                      normalized(path[i] - path[std::max(i - 1, 0)]));
}

}  // namespace

// Cuts off ears, which are corners that turn left and hold no other outline point. This needs an
// anticlockwise outline; one of n points that does not cross itself gives n - 2 triangles, such as
// 2 for a square.
std::vector<std::array<std::uint32_t, 3>> cut_into_triangles(std::span<const Vec2> outline) {
    std::vector<std::array<std::uint32_t, 3>> ears;
    std::vector<std::uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    // `misses` counts the corners tried since the last ear. A full round without one ends the
    // loop, so an outline that crosses itself gives fewer triangles instead of hanging.
    for (std::size_t i = 0, misses = 0; left.size() >= 3 && misses < left.size(); i = (i + 1) % left.size()) {
        const auto a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
        const auto is_left = [&](std::uint32_t from, std::uint32_t to, std::uint32_t point) {
            // Zero counts as left, so a point on a straight line can be cut off too, as a triangle
            // without area.
            return cross_2d(outline[to] - outline[from], outline[point] - outline[from]) >= 0;
        };
        const bool is_ear =
            is_left(a, b, c) && std::ranges::none_of(left, [&](std::uint32_t p) {
                return p != a && p != b && p != c && is_left(a, b, p) && is_left(b, c, p) && is_left(c, a, p);
            });
        misses = is_ear ? 0 : misses + 1;
        if (!is_ear) continue;
        ears.push_back({a, b, c});
        // The next point slides into place i and the loop then steps past it, which spreads the
        // cuts around the outline instead of fanning them from one corner.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return ears;
}

Surface box(Vec3 size, float round, int steps) {
    // At most half the shortest side, so that the inner box is not turned inside out: a size of 2,
    // 1, 4 allows 0.5.
    round = std::min({round, size.x / 2, size.y / 2, size.z / 2});
    const Vec3 inner = size / 2 - Vec3::one * round;
    const int rim = round > 0 ? steps - 1 : 0;  // Cells with which a face curls round to meet its neighbour.
    Surface surface;
    for (int side = 0; side < 6; ++side) {
        const Vec3 face = axis(side % 3, side < 3 ? 1 : -1);
        surface.add_grid(2 * rim + 1, 2 * rim + 1, [&](int column, int row) {
            Vec3 corner = face, normal = face;
            for (const auto [index, along] : {std::pair{column, (side + 1) % 3}, std::pair{row, (side + 2) % 3}}) {
                // Columns up to `rim` sit on the low corner of the inner box and the rest on the
                // high one, so the cell between them is the flat part.
                corner[along] = index > rim ? 1 : -1;
                // The tangent makes the steps equal in angle. With a rim of 2, columns 0 to 5 give
                // -1, -0.41, 0, 0, 0.41, 1: flat across the middle cell, and 45 degrees at the
                // outside, where the neighbouring face arrives at the same normal.
                if (rim > 0) normal[along] = std::tan(fraction(index - rim - (index > rim), rim) * pi / 4);
            }
            const Vec3 position = inner * corner + normalized(normal) * round;
            return Vertex{position, normalized(normal), box_uv(position, size, face)};
        });
    }
    // With a single step the faces stay flat and end short of each other, so the gaps are closed
    // with bevels.
    if (round > 0 && rim == 0) add_chamfers(surface, size, round);
    return surface;
}

Surface sphere(Vec3 radii, int sides, bool half) {
    std::vector<ProfilePoint> profile;
    // A unit arc from the lower pole, or from the equator for a half, up to the top. Steps are
    // rounded up: 12 sides give 6 for a whole sphere and 3 for a half, which is left open below.
    add_arc(profile, {}, 1, half ? 0 : -0.25f, 0.25f, half ? (sides + 3) / 4 : (sides + 1) / 2);
    Surface surface = revolve(profile, sides);
    surface.transform(Mat4::from_pose({}, {}, radii));
    return surface;
}

Surface capsule(float radius, float height, int sides) {
    // Half the straight part. `height` includes the caps: a radius of 0.5 and a height of 2 put
    // the cap centres at -0.5 and 0.5. If the height is under twice the radius, the result is a
    // sphere of that radius.
    const float reach = std::max(height / 2 - radius, 0.f);
    std::vector<ProfilePoint> profile;
    add_arc(profile, {0, -reach}, radius, -0.25f, 0, (sides + 3) / 4);
    add_arc(profile, {0, reach}, radius, 0, 0.25f, (sides + 3) / 4);
    return revolve(profile, sides);
}

Surface cylinder(float radius, float top_radius, float height, float round, int sides) {
    const Vec2 low{radius, -height / 2}, high{top_radius, height / 2}, down{0, -1}, up{0, 1};
    // The normal leans with the wall, so a cone is lit properly. The bevel is measured along the
    // wall and held to half the height, so its two ends cannot pass each other.
    const Vec2 out = right_of(low, high), rise = normalized(high - low) * std::min(round, height / 2);
    // From the centre of the bottom to the centre of the top. Without rounding, cap edge and wall
    // end share a position but keep separate normals, which makes the edge sharp.
    const ProfilePoint profile[] = {
        {{0, low.y}, down}, {{std::max(radius - round, 0.f), low.y}, down},    {low + rise, out},
        {high - rise, out}, {{std::max(top_radius - round, 0.f), high.y}, up}, {{0, high.y}, up}};
    return revolve(profile, sides);
}

Surface torus(float radius, float tube_radius, float arc, int sides, int tube_sides) {
    std::vector<ProfilePoint> profile;
    // Starts and ends at half a turn, on the side facing the axis, so the texture seam is hidden
    // in the hole.
    add_arc(profile, {radius, 0}, tube_radius, -0.5f, 0.5f, tube_sides);
    return revolve(profile, sides, arc / 360);
}

Surface lathe(std::span<const Vec2> points, int sides) {
    std::vector<ProfilePoint> profile;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // At the ends the point stands in for the missing neighbour, so just one edge shapes the
        // normal.
        const Vec2 before = points[i ? i - 1 : i], after = points[std::min(i + 1, points.size() - 1)];
        Vec2 normal = normalized(right_of(before, points[i]) + right_of(points[i], after));
        // On the axis the sweep repeats one point with its normal turned. If the tip is blunt,
        // these are made to agree by pointing straight up or down; a sharp tip keeps its slanted
        // normals.
        const bool is_blunt_pole = points[i].x == 0 && std::abs(normal.y) > 0.75f;
        if (is_blunt_pole) normal = normalized(Vec2{0, normal.y});
        profile.push_back({points[i], normal});
    }
    return revolve(profile, sides);
}

Surface tube(std::span<const Vec3> path, std::span<const float> radii, int sides, bool caps, float flatten) {
    struct Ring {
        Vec3 center;
        Quat frame;
        float radius, lean, along;  // `lean` tips the normals forwards, from -1 to 1.
    };
    const int last = static_cast<int>(path.size()) - 1;
    std::vector<Ring> rings;
    Quat frame = Quat::look_rotation(heading_at(path, 0));
    for (int i = 0; i <= last; ++i) {
        const Vec3 heading = heading_at(path, i);
        // Turns the previous frame to the new heading instead of building one afresh, so the rings
        // do not twist against each other. The points must therefore be handled in order.
        frame = Quat::from_to(frame * Vec3::forward, heading) * frame;
        const float along = fraction(i, last), radius = blend_of(radii, along);
        const auto add_ring = [&](float lean) {
            // A cap reaches 0.8 of the radius beyond the end of the path.
            rings.push_back({path[i] + heading * radius * lean * 0.8f, frame, radius, lean, along});
        };
        // Rings are added in the order they lie along the tube: the start cap from its tip
        // inwards, the end cap out to its tip. Tubes of more than 6 sides get an extra ring per
        // cap to look rounder.
        if (caps && i == 0) add_ring(-1);
        if (caps && i == 0 && sides > 6) add_ring(-0.7f);
        add_ring(0);
        if (caps && i == last && sides > 6) add_ring(0.7f);
        if (caps && i == last) add_ring(1);
    }
    Surface surface;
    surface.add_grid(sides, static_cast<int>(rings.size()) - 1, [&](int column, int row) {
        const Ring& ring = rings[row];
        // Narrows the ring as it leans: 0.7 leaves 0.71 of the radius, and 1 leaves a point.
        const Vec2 way = on_circle(fraction(column, sides)) * std::sqrt(1 - ring.lean * ring.lean);
        return Vertex{ring.center + ring.frame * Vec3{way.x, way.y * flatten, 0} * ring.radius,
                      ring.frame * normalized(Vec3{way.x, way.y / flatten, ring.lean}),
                      {fraction(column, sides), ring.along}};
    });
    return surface;
}

Surface extrusion(std::vector<Vec2> outline, float depth, float round) {
    const std::size_t count = outline.size();
    float area = 0;
    // Begins at the first point, not the origin, which may lie outside the outline.
    Bounds extent{{outline[0].x, outline[0].y, 0}, {}};
    for (std::size_t i = 0; i < count; ++i) {
        area += cross_2d(outline[i], outline[(i + 1) % count]);
        extent.encapsulate(Vec3{outline[i].x, outline[i].y, 0});
    }
    // `right_of` points outwards, and the ears can be cut, just for an anticlockwise outline.
    if (area < 0) std::ranges::reverse(outline);
    round = std::min(round, depth / 2);

    const auto vertex = [&](Vec2 at, float z, Vec3 normal) {
        const Vec2 from_corner = at - extent.min().xy();
        return Vertex{{at.x, at.y, z}, normal, {from_corner.x / extent.size.x, from_corner.y / extent.size.y}};
    };
    const auto edge_normal = [&](std::size_t i) { return right_of(outline[i % count], outline[(i + 1) % count]); };
    // Adding `count - 1` reaches the previous edge without taking an unsigned index below 0.
    const auto corner_normal = [&](std::size_t i) { return normalized(edge_normal(i + count - 1) + edge_normal(i)); };
    std::vector<Vec2> face(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Dividing by the cosine keeps the bevel equally wide along both edges: at a square corner
        // a round of 0.1 moves the point by 0.1 in x and in y. The floor of 0.5 limits the move at
        // sharp corners to twice the round.
        face[i] = outline[i] - corner_normal(i) * round / std::max(dot(corner_normal(i), edge_normal(i)), 0.5f);
    }

    Surface surface;
    for (const float side : {-1.f, 1.f}) {
        const auto first = static_cast<std::uint32_t>(surface.vertices.size());
        for (const Vec2 point : face) surface.add(vertex(point, side * depth / 2, {0, 0, side}));
        for (const auto& [a, b, c] : cut_into_triangles(face)) surface.join(first + a, first + b, first + c);
    }
    // Rows 0 and 3 are the rims of the two faces, and rows 1 and 2 the wall. So the outer cells
    // are the bevels, which shrink to nothing without rounding.
    for (std::size_t edge = 0; depth > 0 && edge < count; ++edge) {
        surface.add_grid(1, 3, [&](int end, int row) {
            const std::size_t i = (edge + end) % count;
            const float side = row < 2 ? -1 : 1;
            if (row == 0 || row == 3) return vertex(face[i], side * depth / 2, {0, 0, side});
            // Corners that turn by less than about 50 degrees are shaded smoothly. A regular
            // 12-sided outline passes with 0.97, while a square has 0.71 and keeps hard edges.
            const bool is_gentle = dot(corner_normal(i), edge_normal(edge)) > 0.9f;
            const Vec2 normal = is_gentle ? corner_normal(i) : edge_normal(edge);
            return vertex(outline[i], side * (depth / 2 - round), {normal.x, normal.y, 0});
        });
    }
    return surface;
}

Surface rock(Vec3 radii, float roughness, int detail, int seed) {
    // Ten corners of an icosahedron, alternately above and below the middle. The poles complete
    // the twelve.
    const auto corner = [](int i) {
        const Vec2 way = on_circle(fraction(i, 10));
        return normalized(Vec3{way.x, i % 2 ? -0.5f : 0.5f, way.y});
    };
    const int cuts = detail + 1;
    Surface surface;
    for (int face = 0; face < 20; ++face) {
        const int i = face % 10;
        // The first ten faces form the belt. The others join two corners of the same height to the
        // pole on their side, up for even ones and down for odd ones.
        const Vec3 a = corner(i), b = corner(i + 2), c = face < 10 ? corner(i + 1) : i % 2 ? Vec3::down : Vec3::up;
        for (int row = 0; row <= cuts; ++row) {
            for (int column = 0; column <= row; ++column) {
                const Vec3 way = normalized(c + (a - c) * fraction(row, cuts) + (b - a) * fraction(column, cuts));
                // Depends on the direction and the seed alone, so points shared by neighbouring
                // faces get the same bump and no cracks open.
                const float bump = noise(way * 1.5f + Vec3::one * 0.5f, seed) + 0.5f * noise(way * 3.7f, seed + 1);
                const auto here = surface.add({way * (1 + bump * roughness), way, way.xy() / 2 + Vec2::one / 2});
                // The previous row has `row` points, so `here - row` is the point above in the
                // same column and `here - row - 1` the one before it. A detail of 1 cuts a face
                // into 4 triangles.
                if (column > 0) surface.join(here, here - 1, here - row - 1);
                if (column > 0 && column < row) surface.join(here, here - row - 1, here - row);
            }
        }
    }
    surface.transform(Mat4::from_pose({}, {}, radii));
    return surface;
}

Surface leaf(const LeafShape& shape) {
    // Bends t so that the sine below peaks at `widest`: 0.25 gives a power of 0.5, which takes
    // 0.25 to 0.5. The clamp keeps the logarithms away from 0 and 1, where this breaks down.
    const float skew = std::log(0.5f) / std::log(clamp(shape.widest, 0.05f, 0.95f));
    // Notched edges need two rows a step, one for the tooth and one for the gap.
    const int rows = shape.notch > 0 ? shape.steps * 2 : shape.steps;
    const float step = shape.length / static_cast<float>(rows);
    const auto pitch_at = [&](float t) { return Quat::from_euler(shape.droop * t, 0, 0); };
    // Walks along the leaf in steps of equal length, each with the pitch at its middle, so
    // drooping bends the leaf without stretching it.
    std::vector<Vec3> rib{Vec3::zero};
    for (int i = 0; i < rows; ++i)
        rib.push_back(rib.back() + pitch_at(fraction(2 * i + 1, 2 * rows)) * Vec3{0, 0, step});

    Surface surface;
    surface.add_grid(2, rows, [&](int column, int row) {
        const float t = fraction(row, rows), side = static_cast<float>(column - 1);
        // The tip is set to 0 outright. The sine is kept from going slightly negative, which `pow`
        // would turn into NaN.
        const float fullness = row == rows ? 0 : std::pow(std::max(std::sin(std::pow(t, skew) * pi), 0.f), 0.85f);
        const bool is_tooth = shape.notch > 0 && row % 2 == 1;
        // A notch of 0.3 draws the gaps in to 0.7 of the full width.
        const float reach = side * fullness * (is_tooth ? 1 : 1 - shape.notch);
        const Quat frame = pitch_at(t) * Quat::from_euler(0, 0, -side * shape.fold);
        const Vec3 offset{reach * shape.width / 2, 0, is_tooth ? std::abs(side) * step * shape.notch * 1.3f : 0};
        return Vertex{rib[row] + frame * offset, frame * Vec3::up, {0.5f + reach / 2, t}};
    });
    // Light shines through a leaf, so its underside shares the top's normals.
    for (const auto& [corners, slot] : std::vector(surface.triangles)) {
        // Swapped corners face the other way. The loop runs over a copy, since the list grows
        // meanwhile.
        surface.triangles.push_back({{corners[0], corners[2], corners[1]}});
    }
    return surface;
}

Surface ribbon(std::span<const Vec3> path, std::span<const float> widths, int cells_across, Vec3 side) {
    const int last = static_cast<int>(path.size()) - 1;
    Surface surface;
    surface.add_grid(cells_across, last, [&](int column, int row) {
        const Vec3 heading = heading_at(path, row);
        // Without a given side the ribbon lies level across its heading. That has no answer on a
        // path straight up, where the cross product is 0, so such a path needs a `side`.
        const Vec3 across = normalized(side == Vec3::zero ? cross(Vec3::up, heading) : side);
        const Vec2 uv{fraction(column, cells_across), fraction(row, last)};
        return Vertex{path[row] + across * blend_of(widths, uv.y) * (uv.x - 0.5f), normalized(cross(heading, across)),
                      uv};
    });
    return surface;
}

Surface disc(Vec2 radii, int sides, int rings, float roughness, int seed) {
    Surface surface;
    surface.add_grid(sides, rings, [&](int column, int row) {
        // The last column uses the very direction of the first, so the rim closes without a gap.
        const Vec2 way = on_circle(fraction(column % sides, sides));
        const Vec2 unit = way * fraction(row, rings);
        // The noise depends on the direction alone, so the inner rings are smaller copies of the
        // ragged rim.
        const Vec2 at = unit * radii * (1 + roughness * noise({way.x * 1.8f, way.y * 1.8f, 0.5f}, seed));
        return Vertex{{at.x, 0, at.y}, Vec3::up, unit / 2 + Vec2::one / 2};
    });
    return surface;
}

Surface plane(Vec2 size, int columns, int rows, float focus) {
    // Draws the grid lines towards the middle if `focus` is above 1, while the ends stay put. With
    // 2, a t of 0.75 lands at 0.16 instead of 0.25.
    const auto spread = [focus](float t) {
        const float centered = t * 2 - 1;
        return centered * lerp(1 / focus, 1.f, centered * centered) / 2;
    };
    Surface surface;
    surface.add_grid(columns, rows, [&](int column, int row) {
        const Vec2 unit{spread(fraction(column, columns)), spread(fraction(row, rows))};
        // Texture coordinates follow the moved position, so the texture is not squeezed along with
        // the cells.
        return Vertex{{unit.x * size.x, 0, unit.y * size.y}, Vec3::up, unit + Vec2::one / 2};
    });
    return surface;
}

std::vector<Vec2> star_outline(int points, float outer, float inner) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at a quarter turn, so the first tip points up. Even points are tips and odd ones
        // the hollows.
        outline.push_back(on_circle(0.25f + fraction(i, points * 2)) * (i % 2 ? inner : outer));
    }
    return outline;
}

std::vector<Vec2> gear_outline(int teeth, float outer, float inner) {
    std::vector<Vec2> outline;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        // Offsets are in parts of one tooth's share of the circle: the tooth top takes 0.32 of it
        // and the gap floor 0.4.
        for (const auto [offset, radius] : {Vec2{-0.3f, inner}, {-0.16f, outer}, {0.16f, outer}, {0.3f, inner}}) {
            outline.push_back(on_circle(0.25f + (static_cast<float>(tooth) + offset) / static_cast<float>(teeth)) *
                              radius);
        }
    }
    return outline;
}

std::vector<Vec3> smoothed(std::span<const Vec3> points, int steps, bool closed) {
    const int count = static_cast<int>(points.size());
    // A closed curve wraps around; adding `count` first keeps the index from going negative. An
    // open one repeats its end points.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    std::vector<Vec3> curve;
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        const Vec3 from = at(i), to = at(i + 1);
        curve.push_back(from);
        // A point given twice makes a sharp corner, as the curves on both sides then aim along
        // their own lines.
        if (from == to) continue;
        // The tangents run parallel to the line between a point's two neighbours, so adjoining
        // pieces meet without a kink.
        const Vec3 leaving = (to - at(i - 1)) / 2, arriving = (at(i + 2) - from) / 2;
        for (int step = 1; step < steps; ++step) {
            const float t = fraction(step, steps), u = 1 - t;
            curve.push_back(lerp(from, to, t * t * (3 - 2 * t)) + leaving * (t * u * u) - arriving * (t * t * u));
        }
    }
    // The loop adds just the start of each piece, so an open curve still lacks its end. Three
    // points at 4 steps give 9.
    if (!closed) curve.push_back(points.back());
    return curve;
}

}  // namespace engine::models
