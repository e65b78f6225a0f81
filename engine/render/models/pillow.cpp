/*
 * Inflates a flat outline into a closed cushion. `pillow` first makes the outline run
 * anticlockwise, since the area, cotangent and inside tests depend on that direction. `Patch` then
 * fills it with triangles, `bulges` solves for a height at each point, and `slopes` gives the
 * gradients for the normals. The result is laid down twice, mirrored in z, and the two copies meet
 * on the rim, where the height is 0.
 */
#include "engine/render/models/pillow.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/models/shapes.h"

namespace engine::models {
namespace {

using Index = std::uint32_t;
using Corners = std::array<Index, 3>;

// Positive if the points run anticlockwise: (0, 0), (1, 0), (0, 1) give 1.
float twice_area(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
Vec2 left_of(Vec2 way) { return {-way.y, way.x}; }

/// Of the angle at `at`, in a triangle that runs anticlockwise.
float cotangent(Vec2 at, Vec2 next, Vec2 last) {
    // Dot over cross product is cosine over sine, as the side lengths cancel: 0 for a right angle,
    // 1 for 45 degrees. The floor keeps a flat triangle from dividing by 0.
    return dot(next - at, last - at) / std::max(twice_area(at, next, last), 1e-9f);
}

/// The inside of an anticlockwise outline, cut into well-shaped triangles. The outline's points come first.
class Patch {
public:
    std::vector<Vec2> points;
    std::vector<Corners> triangles;
    // Must stay declared after `points`, whose size it takes. Points from this index on are inner
    // ones.
    const Index rim_count;

    explicit Patch(std::vector<Vec2> outline) : points(std::move(outline)), rim_count(points.size()) {
        // Splitting triangles leaves thin ones, so each round of inserting is followed by
        // `even_out`. `open_narrows` comes late because it judges the edges that remain once the
        // inside is filled.
        triangles = cut_into_triangles(points);
        even_out();
        fill();
        even_out();
        open_narrows();
        even_out();
    }

    Vec2 rim(Index i) const { return points[i % rim_count]; }
    Vec2 inward(Index i) const {
        // The mean direction of the two edges that meet here, turned left, which is inwards.
        // Adding `rim_count - 1` steps back by one without going below 0.
        return normalized(left_of(normalized(rim(i) - rim(i + rim_count - 1)) + normalized(rim(i + 1) - rim(i))));
    }

private:
    /// A close ring along the rim, where the surface is steep, and a honeycomb within.
    void fill() {
        Vec2 low = rim(0), high = low;
        float perimeter = 0;
        for (Index i = 0; i < rim_count; ++i) {
            perimeter += distance(rim(i), rim(i + 1));
            low = {std::min(low.x, rim(i).x), std::min(low.y, rim(i).y)};
            high = {std::max(high.x, rim(i).x), std::max(high.y, rim(i).y)};
        }
        const float pitch = perimeter / rim_count;
        // Put this way round, the test also stops on NaN.
        if (!(pitch > 0)) return;
        for (Index i = 0; i < rim_count; ++i) {
            const Vec2 edge = rim(i + 1) - rim(i);
            // An edge shorter than about a third of the pitch gets no ring point: its ends are
            // then less than 0.3 pitch from the spot a quarter pitch inside its middle.
            insert(rim(i) + edge / 2 + left_of(normalized(edge)) * pitch * 0.25f, pitch * 0.3f);
        }
        // Rows lie 0.866 of the spacing apart and odd ones shift by half of it, which makes the
        // triangles equilateral. Neighbours are 1.2 pitch apart, so the room of 0.7 drops points
        // near the rim or the ring, not each other.
        const float spacing = pitch * 1.2f;
        for (int row = 0; low.y + row * spacing * 0.866f < high.y; ++row) {
            for (float x = low.x + row % 2 * spacing / 2; x < high.x; x += spacing) {
                insert({x, low.y + row * spacing * 0.866f}, pitch * 0.7f);
            }
        }
    }

    /// An edge that leads straight across from rim to rim would pinch the surface flat there.
    void open_narrows() {
        // Loops over a copy, because `insert` changes `triangles`.
        for (const Corners& corners : std::vector(triangles)) {
            for (int i = 0; i < 3; ++i) {
                const Index a = corners[i], b = corners[(i + 1) % 3];
                // Rim edges run from i to i + 1, or from the last point to 0, so both kinds are
                // skipped. An inner edge occurs once in each direction, and just the rising one
                // passes, so it is split once.
                if (b >= rim_count || b <= a + 1) continue;
                const Vec2 across = points[b] - points[a];
                // Moved off the edge by a hundredth of its length, into this triangle, since
                // `insert` rejects a point that lies exactly on an edge.
                insert(points[a] + across / 2 + left_of(across) * 0.01f, length(across) * 0.3f);
            }
        }
    }

    /// Unless it lies outside, or within `room` of another point.
    void insert(Vec2 point, float room) {
        if (std::ranges::any_of(points, [&](Vec2 other) { return length_squared(other - point) < room * room; }))
            return;
        const auto around = std::ranges::find_if(triangles, [&](const Corners& corners) {
            const Vec2 a = points[corners[0]], b = points[corners[1]], c = points[corners[2]];
            return twice_area(a, b, point) > 0 && twice_area(b, c, point) > 0 && twice_area(c, a, point) > 0;
        });
        if (around == triangles.end()) return;
        // These are copies, needed because the triangle is overwritten next. That must happen
        // before the list grows, which can invalidate `around`.
        const auto [a, b, c] = *around;
        const Index added = points.size();
        points.push_back(point);
        *around = {a, b, added};
        triangles.insert(triangles.end(), {{b, c, added}, {c, a, added}});
    }

    /// Flips diagonals until the triangulation is Delaunay's.
    void even_out() {
        struct Side {
            std::size_t triangle;
            Index opposite;
        };
        // Keyed by directed edge, from one corner to the next. An inner edge is thus found under
        // both directions, from its two triangles, and a rim edge under one.
        std::map<std::pair<Index, Index>, Side> sides;
        std::vector<std::pair<Index, Index>> doubtful;
        const auto place = [&](std::size_t triangle, Corners corners) {
            triangles[triangle] = corners;
            for (int i = 0; i < 3; ++i) {
                // Edges of a changed triangle are queued again, as a flip can spoil its
                // neighbours.
                doubtful.emplace_back(corners[i], corners[(i + 1) % 3]);
                sides[doubtful.back()] = {triangle, corners[(i + 2) % 3]};
            }
        };
        for (std::size_t i = 0; i < triangles.size(); ++i) place(i, triangles[i]);

        // The limit is for outlines that cross themselves, which never settle.
        for (std::size_t flips_left = triangles.size() * triangles.size(); flips_left > 0 && !doubtful.empty();) {
            const auto [a, b] = doubtful.back();
            doubtful.pop_back();
            // Skips rim edges, which have one side, and edges that were flipped away after being
            // queued.
            if (!sides.contains({a, b}) || !sides.contains({b, a})) continue;
            const Side left = sides[{a, b}], right = sides[{b, a}];
            const Index c = left.opposite, d = right.opposite;
            // The sum is negative when the angles facing the edge add up to over 180 degrees: 120
            // and 90 give -0.58, so the edge flips, while 45 and 45 give 2 and it stays. The small
            // margin stops four points on one circle from flipping back and forth.
            if (cotangent(points[c], points[a], points[b]) + cotangent(points[d], points[b], points[a]) > -1e-3f)
                continue;
            sides.erase({a, b});
            sides.erase({b, a});
            // The quadrilateral a, d, b, c is now cut from c to d. `place` also overwrites the
            // entries of its outer edges.
            place(left.triangle, {c, a, d});
            place(right.triangle, {d, b, c});
            --flips_left;
        }
    }
};

/// How far a membrane that is stretched over the rim bulges under even pressure, from 0 to 1. Its square root is round.
std::vector<float> bulges(const Patch& patch) {
    struct Pull {
        Index from;
        float weight;
    };
    const std::size_t count = patch.points.size();
    std::vector<std::vector<Pull>> pulls(count);
    std::vector<float> pressure(count), bulge(count);
    for (const Corners& corners : patch.triangles) {
        for (int i = 0; i < 3; ++i) {
            const Index at = corners[i], next = corners[(i + 1) % 3], last = corners[(i + 2) % 3];
            const float weight = cotangent(patch.points[at], patch.points[next], patch.points[last]);
            // The angle at `at` weighs the edge facing it. An inner edge gets a pull from both its
            // triangles, and the two add up.
            pulls[next].push_back({last, weight});
            pulls[last].push_back({next, weight});
            pressure[at] += twice_area(patch.points[at], patch.points[next], patch.points[last]);
        }
    }
    // Each pass moves a point towards the weighted mean of its neighbours plus its pressure, using
    // values already updated in that pass. 300 points get 120 passes.
    for (std::size_t pass = 0; pass < 20 + count / 3; ++pass) {
        // Starting after the rim pins the rim at 0.
        for (std::size_t i = patch.rim_count; i < count; ++i) {
            float lift = pressure[i], stiffness = 0;
            for (const Pull pull : pulls[i]) {
                lift += pull.weight * bulge[pull.from];
                stiffness += pull.weight;
            }
            // Overshoots by half to settle sooner: from 0.2 with a target of 0.6 it goes to 0.8.
            // The factor must stay below 2, or the passes diverge.
            bulge[i] += 1.5f * (lift / stiffness - bulge[i]);
        }
    }
    // With no inner points the highest is 0, and the floor leaves a flat result instead of NaN.
    // Clipping below 0 keeps the later square root valid.
    const float highest = std::max(std::ranges::max(bulge), 1e-9f);
    for (float& value : bulge) value = std::max(value / highest, 0.0f);
    return bulge;
}

/// The mean gradient of `values` around each point.
std::vector<Vec2> slopes(const Patch& patch, const std::vector<float>& values) {
    std::vector<Vec2> slope(values.size());
    std::vector<float> weight(values.size(), 1e-9f);
    for (const auto& [a, b, c] : patch.triangles) {
        const Vec2 pa = patch.points[a], pb = patch.points[b], pc = patch.points[c];
        // The triangle's gradient times twice its area. Dividing the sums by the summed areas
        // below therefore gives a mean weighted by area.
        const Vec2 rise = left_of(pc - pb) * values[a] + left_of(pa - pc) * values[b] + left_of(pb - pa) * values[c];
        for (const Index corner : {a, b, c}) {
            slope[corner] += rise;
            weight[corner] += twice_area(pa, pb, pc);
        }
    }
    for (std::size_t i = 0; i < slope.size(); ++i) slope[i] /= weight[i];
    return slope;
}

}  // namespace

Surface pillow(std::vector<Vec2> outline, float depth) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i)
        area += twice_area({}, outline[i], outline[(i + 1) % outline.size()]);
    if (area < 0) std::ranges::reverse(outline);

    const Patch patch(std::move(outline));
    const std::vector<float> bulge = bulges(patch);
    const std::vector<Vec2> slope = slopes(patch, bulge);
    const float half = depth / 2;

    Surface surface;
    for (const float side : {-1.f, 1.f}) {
        const Index first = surface.vertices.size();
        for (Index i = 0; i < patch.points.size(); ++i) {
            // On a circle the bulge at half the radius is about 0.75, so z is 0.87 of `half`, as
            // on an ellipsoid.
            const float z = side * half * std::sqrt(bulge[i]);
            // The true normal divides the slope by the root of the bulge. Scaling it all by z
            // removes that division, which would fail near the rim. On the rim itself z is 0 and
            // both copies point straight outwards, so no seam shows.
            const Vec2 at = patch.points[i],
                       out = i < patch.rim_count ? -patch.inward(i) : slope[i] * (-half * half / 2);
            surface.add({{at.x, at.y, z}, normalized(Vec3{out.x, out.y, z})});
        }
        for (const auto& [a, b, c] : patch.triangles) {
            // Swapping two corners turns the copy at -z to face the other way.
            surface.triangles.push_back(
                {side < 0 ? Corners{first + a, first + c, first + b} : Corners{first + a, first + b, first + c}});
        }
    }
    const Bounds extent = surface.bounds();
    for (Surface::Vertex& vertex : surface.vertices) {
        const Vec3 from_corner = vertex.position - extent.min();
        vertex.uv = {from_corner.x / extent.size.x, from_corner.y / extent.size.y};
    }
    return surface;
}

}  // namespace engine::models
