/*
 * Builds small models from YAML text and measures the finished meshes, so that a wrong vertex,
 * normal, texture coordinate or colour shows up as a number. The text goes through one helper that
 * parses it under a fixed file name. Further helpers reduce a mesh to its enclosed volume, a list
 * of flaws in its surface, or the angles of its corners about the upright axis. The tests compare
 * these with values worked out by geometry. Most read positions, normals and uvs by vertex, and
 * find triangles by walking the index list in threes.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/base/yaml.h"
#include "engine/render/mesh.h"
#include "engine/render/models/surface.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

// The name given to the parser is the one that error messages carry; the test of mistakes looks
// for it with a line number after it.
std::shared_ptr<Mesh> model(std::string_view yaml) { return Mesh::from_data(parse_yaml(yaml, "model.yaml")); }

/// Right only for a closed surface whose triangles all face outwards.
float volume_of(const Mesh& mesh) {
    const auto& at = mesh.positions();
    const Mesh::Indices corners = mesh.triangles();
    float sum = 0;
    // Each term is six times the signed volume of the tetrahedron between the origin and one
    // triangle. Triangles that face away from the origin add and those that face it subtract, so
    // the origin may lie outside the solid. A shape turned inside out comes to a negative volume.
    for (std::size_t i = 0; i < corners.size(); i += 3)
        sum += dot(at[corners[i]], cross(at[corners[i + 1]], at[corners[i + 2]]));
    return sum / 6;
}

/// Where a surface has a hole or a fold, or a normal that looks into the solid: each edge must be met once from either
/// side, by points in the same place, and each corner's normal must lean the way that its triangle faces.
std::vector<std::string> flaws_of(const Mesh& mesh) {
    const auto& at = mesh.positions();
    // Corners in one place may be separate vertices, since they differ in normal or uv, so edges
    // are matched by position and not by index. Rounding to thousandths lets 1.0001 and 1 both
    // become 1000.
    const auto place = [&](std::uint32_t i) {
        const Vec3 p = at[i] * 1e3f;
        return std::array{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
    };
    // Counts by direction. A triangle that runs from A to B adds one to AB and takes one from BA;
    // its neighbour across the edge runs from B to A and brings both back to 0. An edge with one
    // triangle keeps 1, and one run twice the same way keeps 2.
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    std::vector<std::string> flaws;
    const Mesh::Indices corners = mesh.triangles();
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const Vec3 facing = cross(at[corners[i + 1]] - at[corners[i]], at[corners[i + 2]] - at[corners[i]]);
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t from = corners[i + k], to = corners[i + (k + 1) % 3];
            if (place(from) != place(to)) {
                ++edges[{place(from), place(to)}];
                --edges[{place(to), place(from)}];
            }
            // The cross product's length is twice the triangle's area. Slivers below the limit
            // have no dependable direction, so their normals are not judged, though their edges
            // still count.
            if (length(facing) > 1e-4f && dot(mesh.normals()[from], facing) <= 0) {
                flaws.push_back(fmt::format("a normal faces in at {}", Value(at[from]).to_string()));
            }
        }
    }
    for (const auto& [edge, count] : edges) {
        // The reverse of an open edge holds a negative count, so looking at positive ones alone
        // reports the edge once. The place is printed in thousandths: 500, 1000, 0 stands for
        // (0.5, 1, 0).
        if (count > 0) flaws.push_back(fmt::format("an edge is open at {}", fmt::join(edge.first, ", ")));
    }
    return flaws;
}

/// A pillow blown up from a circle of that radius, with as many points.
std::string round_pillow(float radius, int points, float depth) {
    std::vector<std::string> outline;
    for (int i = 0; i < points; ++i) {
        // Runs from +x towards +y and stops one step short of a full turn, so the first point is
        // not repeated. With 128 points, number 32 is a quarter of the way round, at (0, radius).
        const float angle = 2 * pi * static_cast<float>(i) / static_cast<float>(points);
        outline.push_back(fmt::format("[{}, {}]", radius * std::cos(angle), radius * std::sin(angle)));
    }
    // Has no outer braces, so that callers can put further keys beside it before closing the map.
    return fmt::format("pillow: [{}], depth: {}", fmt::join(outline, ", "), depth);
}

TEST(Models, SolidShapesAreClosedAndFaceOutwards) {
    // The volumes come from the solids' formulas. The capsule of radius 1 and height 4 is a
    // cylinder 2 long and a ball: 6.28 + 4.19 = 10.47. The star is 5 * 2 * 1 * sin(36°) = 5.878.
    // The mirrored box is four copies of volume 2, and its negative scale would turn the faces
    // inwards if the winding were not put right.
    const std::pair<std::string, float> cases[] = {
        {"box: [1, 2, 3]", 6},
        {"box: 2, round: 0.1", 7.89f},
        {"box: 2, round: 1, detail: 9", 4.19f},
        {"sphere: [1, 2, 1], sides: 64", 8.38f},
        {"capsule: [1, 4], sides: 64", 10.47f},
        {"cylinder: [1, 2], sides: 64", 6.28f},
        {"cone: [1, 3], sides: 64", 3.14f},
        {"torus: [2, 1], sides: 64, tube_sides: 64", 39.48f},
        {"lathe: [[0, 0], [1, 0], [1, 0], [0, 3]], sides: 64", 3.14f},
        {"tube: [[0, 0, 0], [0, 50, 0]], radius: 1, sides: 64", 160},
        {"extrude: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], depth: 2", 6},
        {"rock: 1, rough: 0, detail: 9", 4.19f},
        {"box: 1, mirror: [x, y], scale: [1, 1, -2]", 8},
        {"star: [5, 2, 1], depth: 1", 5.878f},
        {round_pillow(2, 128, 2), 16.76f},
    };
    for (const auto& [shape, volume] : cases) {
        // Doubled braces print as single ones, giving for instance "{box: [1, 2, 3], at: [3, 4,
        // 5]}". The shift takes the shapes off the origin, where a wrongly facing triangle through
        // the origin itself would add nothing to the volume.
        const auto mesh = model(fmt::format("{{{}, at: [3, 4, 5]}}", shape));
        // One percent leaves room for flat sides: a prism of 64 sides holds about 0.998 of its
        // cylinder.
        EXPECT_NEAR(volume_of(*mesh), volume, volume * 0.01f) << shape;
        EXPECT_THAT(flaws_of(*mesh), testing::IsEmpty()) << shape;
    }

    // Points spaced evenly along a line stay on it, evenly, however smoothly they are joined.
    const float straight = volume_of(*model("{tube: [[0, 0, 0], [0, 30, 0]], radius: 1}"));
    EXPECT_NEAR(volume_of(*model("{tube: [[0, 0, 0], [0, 10, 0], [0, 20, 0], [0, 30, 0]], radius: 1, smooth: 4}")),
                straight, straight * 0.001f);
}

/// The angles, in degrees and sorted, at which a shape's corners stand about the upright axis, leaving out those on it.
std::vector<float> angles_around(const Mesh& mesh) {
    // A set both sorts the angles and merges those of corners that stand above one another.
    std::set<float> angles;
    for (const Vec3 at : mesh.positions()) {
        if (std::hypot(at.x, at.z) < 1e-3f) continue;
        const float degrees = std::atan2(at.z, at.x) * 180 / pi;
        // Brings angles into 0 to 360, so -90 becomes 270. A corner at 0 may come out as -0.0004
        // by rounding; it is left alone and rounds to 0, where adding 360 would make a second
        // entry for the same direction.
        angles.insert(std::round((degrees < -1e-3f ? degrees + 360 : degrees) * 100) / 100);
    }
    return {angles.begin(), angles.end()};
}

/// Whether the angles step evenly by that many degrees.
bool steps_by(const std::vector<float>& angles, float step) {
    // The allowance covers the rounding to hundredths, which can move each of the two angles by
    // 0.005.
    for (std::size_t i = 1; i < angles.size(); ++i)
        if (std::abs(angles[i] - angles[i - 1] - step) > 0.02f) return false;
    // With fewer than two angles no step was measured, which counts as a failure rather than as
    // even.
    return angles.size() > 1;
}

TEST(Models, RoundShapesLieOnTheirTrueSurfaceCutAsFinelyAsTheirSidesSay) {
    // The true surface's normal at a point, and how far the point is off it.
    using Truth = std::function<std::pair<Vec3, float>(Vec3)>;
    const Truth ball = [](Vec3 at) { return std::pair{normalized(at), length(at) - 1}; };
    const Truth pill = [](Vec3 at) {  // Radius 1 about the segment from y -1 to 1.
        // Clamping y finds the nearest point of the segment: from a height of 1.5 it is the one at
        // 1, and between -1 and 1 it is level with the corner, so the normal there is horizontal.
        const Vec3 out = at - Vec3{0, std::clamp(at.y, -1.f, 1.f), 0};
        return std::pair{normalized(out), length(out) - 1};
    };
    const Truth ring = [](Vec3 at) {  // A tube of radius 0.5 about a circle of radius 2.
        // The nearest point of the circle lies in the same direction from the axis, 2 away. For
        // (2.5, 0, 0) what remains is (0.5, 0, 0), exactly one tube radius.
        const Vec3 out = at - normalized(Vec3{at.x, 0, at.z}) * 2;
        return std::pair{normalized(out), length(out) - 0.5f};
    };
    // Along the profile: the latitudes of the normals, or for a torus their angles about the tube.
    const auto latitude = [](Vec3 normal) { return std::asin(std::clamp(normal.y, -1.f, 1.f)) * 180 / pi; };
    // The horizontal length is never negative, so the tube's inner half folds onto its outer one
    // and the results lie from 90 to 270. Normals at 0, 60, 120, 180, 240 and 300 degrees come to
    // just 120, 180 and 240, still 60 apart.
    const auto about_tube = [](Vec3 normal) {
        return std::atan2(normal.y, std::hypot(normal.x, normal.z)) * 180 / pi + 180;
    };
    // With 12 sides a sphere's corners stand 360 / 12 = 30 degrees apart, and its latitudes take
    // the same step from pole to pole. The capsule with 16 sides and a fineness of 2 must match
    // the one with 32 sides.
    const struct {
        const char* shape;
        Truth truth;
        std::function<float(Vec3)> along;
        float around, step;  // Degrees between neighbouring corners about the axis and along the profile.
    } cases[] = {
        {"sphere: 1", ball, latitude, 30, 30},  // 12 sides unless told.
        {"sphere: 1, sides: 32", ball, latitude, 11.25f, 11.25f},
        {"sphere: 1, sides: 16, half: true", ball, latitude, 22.5f, 22.5f},
        {"capsule: [1, 4], sides: 32", pill, latitude, 11.25f, 11.25f},
        {"capsule: [1, 4], sides: 16, fineness: 2", pill, latitude, 11.25f, 11.25f},
        {"torus: [2, 0.5]", ring, about_tube, 22.5f, 60},  // 16 sides and 6 about the tube unless told.
        {"torus: [2, 0.5], sides: 24, tube_sides: 10", ring, about_tube, 15, 36},
    };
    for (const auto& [shape, truth, along, around, step] : cases) {
        const auto mesh = model(fmt::format("{{{}}}", shape));
        float off = 0, turned = 0;
        std::set<float> profile;
        for (std::size_t i = 0; i < mesh->positions().size(); ++i) {
            const auto [normal, distance] = truth(mesh->positions()[i]);
            off = std::max(off, std::abs(distance));
            turned = std::max(turned, length(mesh->normals()[i] - normal));
            // The steps are read from the mesh's own normals, which the check of turned holds to
            // the true ones. Rounding merges the corners of one ring into one entry.
            profile.insert(std::round(along(mesh->normals()[i]) * 100) / 100);
        }
        EXPECT_LT(off, 1e-4f) << shape;
        EXPECT_LT(turned, 1e-3f) << shape;
        EXPECT_TRUE(steps_by(angles_around(*mesh), around)) << shape << ": " << fmt::format("{}", angles_around(*mesh));
        EXPECT_TRUE(steps_by({profile.begin(), profile.end()}, step)) << shape << ": " << fmt::format("{}", profile);
    }
}

TEST(Models, ARockIsCutFromAnEvenTwentySidedSolidIntoAsManyTrianglesAsItsDetailSays) {
    // Each of the 20 faces is cut into (detail + 1) squared triangles, so a detail of 2 gives 20 *
    // 9 = 180.
    for (const auto& [detail, triangles] : {std::pair{0, 20}, {1, 80}, {2, 180}, {3, 320}}) {
        const auto rock = model(fmt::format("{{rock: 1, rough: 0, detail: {}}}", detail));
        EXPECT_EQ(rock->triangle_count(), triangles) << detail;
        const Mesh::Indices corners = rock->triangles();
        float shortest = 10, longest = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // The second index is the next corner of the same triangle, wrapping round within it:
            // 3 leads to 4, 4 to 5 and 5 back to 3.
            const float edge =
                distance(rock->positions()[corners[i]], rock->positions()[corners[i - i % 3 + (i + 1) % 3]]);
            shortest = std::min(shortest, edge);
            longest = std::max(longest, edge);
        }
        // Every edge of the unbroken solid is as long; cut finer, the bulge onto the sphere stretches some.
        EXPECT_LT(longest / shortest, detail == 0 ? 1.0001f : 1.3f) << detail;
    }
}

TEST(Models, EachShapeLeftToItsDefaultsIsAsIfTheyWereSaid) {
    // The defaults that docs/models.md gives.
    const std::pair<const char*, const char*> cases[] = {
        {"box: 2, round: 0.5", "detail: 1"},
        {"sphere: 1", "sides: 12, half: false"},
        {"cylinder: [1, 2]", "top: 1, round: 0"},
        {"torus: [2, 0.5]", "arc: 360, sides: 16, tube_sides: 6"},
        {"tube: [[0, 0, 0], [0, 2, 1]], radius: 0.5", "sides: 6, caps: true, flatten: 1"},
        {"extrude: [[0, 0], [0, 2], [2, 0]]", "depth: 0"},
        {"pillow: [[0, 0], [0, 2], [2, 0]]", "depth: 1"},
        {"rock: 1", "rough: 0.2"},
        {"leaf: [1, 0.4]", "droop: 40, fold: 20, widest: 0.45, notch: 0, steps: 4"},
        {"ribbon: [[0, 0, 0], [0, 1, 5]], width: 1", "across: 1"},
        {"disc: 2", "rings: 1"},
        {"plane: [4, 6]", "cells: [1, 1]"},
    };
    for (const auto& [shape, defaults] : cases) {
        const auto left = model(fmt::format("{{{}}}", shape)), said = model(fmt::format("{{{}, {}}}", shape, defaults));
        // The comparison is exact, since the same numbers taken through the same steps give the
        // same bits. For the rock this also needs its roughness to come out alike in two separate
        // builds.
        EXPECT_EQ(left->positions(), said->positions()) << shape;
        EXPECT_EQ(left->normals(), said->normals()) << shape;
        EXPECT_EQ(left->uvs(), said->uvs()) << shape;
    }
}

TEST(Models, APillowOfACircleIsAnEllipsoidAndASlimOneNowhereFlat) {
    const auto pillow = model(fmt::format("{{{}}}", round_pillow(2, 128, 2)));
    float off = 0, turned = 0;
    for (std::size_t i = 0; i < pillow->positions().size(); ++i) {
        const Vec3 at = pillow->positions()[i];
        // Dividing by the half axes 2, 2 and 1 turns the ellipsoid into a unit ball, so a point on
        // it has length 1: (2, 0, 0) becomes (1, 0, 0).
        off = std::max(off, std::abs(length(Vec3{at.x / 2, at.y / 2, at.z}) - 1));
        // The normal follows the gradient of x²/4 + y²/4 + z², which needs division by the squares
        // of the half axes, not by the half axes themselves.
        const Vec3 normal = normalized(Vec3{at.x / 4, at.y / 4, at.z});
        turned = std::max(turned, length(pillow->normals()[i] - normal));
    }
    EXPECT_LT(off, 0.003f) << "from the ellipsoid's surface";
    EXPECT_LT(turned, 0.05f) << "from its normals";
    // Cut evenly all over, seen from the front: no edge twice as long as a step of its rim, which is about 0.1.
    const Mesh::Indices triangles = pillow->triangles();
    float longest = 0;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Vec3 from = pillow->positions()[triangles[i]],
                   to = pillow->positions()[triangles[i - i % 3 + (i + 1) % 3]];
        // Depth is left out because the surface drops steeply near the rim, where even a short
        // step seen from the front is long in space. The rim's own step is 2 * pi * 2 / 128, or
        // 0.098.
        longest = std::max(longest, distance(from.xy(), to.xy()));
    }
    EXPECT_LT(longest, 0.2f);

    // A slim one, which no triangle may cross from side to side flat.
    const auto slim = model("{pillow: [[0, 0], [8, 0], [8, 0.6], [0, 0.6]], depth: 1}");
    const Mesh::Indices corners = slim->triangles();
    int flat = 0;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        // A triangle with its three corners on the outline would lie at z 0 and bridge the shape
        // flat. One corner that is lifted off that plane is enough to pass.
        float thickest = 0;
        for (std::size_t corner = i; corner < i + 3; ++corner)
            thickest = std::max(thickest, std::abs(slim->positions()[corners[corner]].z));
        flat += thickest < 0.01f;
    }
    EXPECT_EQ(flat, 0);
}

TEST(Models, GroupsHandDownTheirSurfaceAndCopiesLandWhereTheyAreSent) {
    // Five points a side stand 5 apart, so (5, 5) is a point of the ground and takes the hill's
    // full height of 3, while its neighbours lie outside the radius of 4. The cube set there
    // reaches from 3 to 4. The ground has slot 1, which leaves the cube alone in sub-mesh 0.
    const auto mesh = model(R"(
colors: {paint: ["#ff0000", "#0000ff"]}
parts:
  - {plane: 20, cells: [4, 4], ground: true, hills: [{at: [5, 5], radius: 4, height: 3}], slot: 1}
  - {group: [{model: cube, at: [0, 0.5, 0]}], color: paint, sway: [0, 2], places: [[5, 0, 5]], on_ground: true})");
    ASSERT_EQ(mesh->sub_mesh_count(), 2);
    EXPECT_NEAR(mesh->bounds().max().y, 4, 1e-4);
    for (const std::uint32_t corner : mesh->triangles(0)) {
        // The cube's corners are at a height of 3 or 4, so 3.5 tells its bottom from its top.
        // These take the two ends of the paint and of the sway, both given to the group and not to
        // the cube.
        const bool is_top = mesh->positions()[corner].y > 3.5f;
        EXPECT_EQ(mesh->colors()[corner], is_top ? Color::blue : Color::red);
        EXPECT_EQ(mesh->uvs(Mesh::sway_glow_set)[corner].x, is_top ? 2 : 0);
    }
}

TEST(Models, AHillIsLevelOnItsPlateauAndEasesDownToItsRadius) {
    for (const float plateau : {0.f, 0.5f, 1.f}) {
        // Points 0.5 apart fall on the plateau, the slope and the flat beyond. The plateau is a
        // share of the radius: at 0.5 the top is level out to 2.5 and the slope runs from there to
        // 5.
        const auto ground = model(fmt::format(
            "{{plane: 20, cells: [40, 40], hills: [{{at: [0, 0], radius: 5, height: 2, plateau: {}}}]}}", plateau));
        for (const Vec3 at : ground->positions()) {
            const float away = std::hypot(at.x, at.z);
            if (away < 5 * plateau - 0.01f) EXPECT_NEAR(at.y, 2, 1e-4f) << plateau << " on the plateau at " << away;
            if (away >= 5) EXPECT_EQ(at.y, 0) << plateau << " beyond its radius at " << away;
            // The margins keep clear of both ends, where the slope is so nearly level that
            // rounding could give 2 or 0. With a plateau of 1 there is no slope, and no point
            // passes the condition.
            if (away > 5 * plateau + 0.1f && away < 4.9f) {
                EXPECT_GT(at.y, 0) << plateau << " on its slope at " << away;
                EXPECT_LT(at.y, 2) << plateau << " on its slope at " << away;
            }
        }
    }
}

TEST(Models, APartTurnsAndBendsAsToldAndStandsOnTheGroundBetweenItsPoints) {
    EXPECT_TRUE(support::near(model("{box: [1, 2, 4], turn: 90}")->bounds().size, {4, 2, 1}));
    EXPECT_TRUE(support::near(model("{box: [1, 2, 4], turn: [90, 0, 0]}")->bounds().size, {1, 4, 2}));
    // Copies in a ring turn about the upright axis unless told otherwise; a tube's points are joined straight.
    EXPECT_TRUE(support::near(model("{box: 1, at: [3, 0, 0], ring: 4}")->bounds().size, {7, 1, 7}));
    // The box at 3 reaches out to 3.5, so a ring of four measures 7 across in the two directions
    // of its plane and keeps the box's 1 along its axis.
    EXPECT_TRUE(support::near(model("{box: 1, at: [3, 0, 0], ring: {count: 4, axis: z}}")->bounds().size, {7, 7, 1}));
    EXPECT_NEAR(model("{tube: [[0, 0, 0], [0, 10, 0], [10, 10, 0]], radius: 1}")->bounds().min().x, -1, 1e-4f);
    // Bent towards +x along its height, by a quarter circle, as an arc 4 long: its ends come over to +x.
    const Bounds bent = model("{sphere: [0.05, 2, 0.05], sides: 64, bend: 90}")->bounds();
    // The bend is shared by both halves, 45 degrees each from the middle. The radius is 2.546, so
    // the ends come to x 2.546 * (1 - 0.707) = 0.746 and y 2.546 * 0.707 = 1.80, while the middle
    // stays at x 0.
    const float radius = 4 / (pi / 2);
    EXPECT_NEAR(bent.min().x, -0.05f, 0.01f);
    EXPECT_NEAR(bent.max().x, radius * (1 - std::cos(pi / 4)), 0.02f);
    EXPECT_NEAR(bent.max().y, radius * std::sin(pi / 4), 0.02f);
    // Bent down along its length until its tip hangs straight down: a quarter circle's arc, 1 long.
    const Bounds drooping = model("{leaf: [1, 0.2], droop: 90, fold: 0}")->bounds();
    // A quarter circle with an arc of 1 has a radius of 1 / (pi / 2) = 0.637, which is both how
    // far the tip hangs down and how far it reaches out.
    EXPECT_NEAR(drooping.min().y, -2 / pi, 0.01f);
    EXPECT_NEAR(drooping.max().z, 2 / pi, 0.01f);
    // A slope that rises by a tenth of the way along x.
    const auto standing = model(R"(
parts:
  - {plane: 20, cells: [4, 4], ground: true, turn: [0, 0, 5.7106]}
  - {box: 0.5, at: [0, 0.25, 0], places: [[1.3, 0, 6.1], [3.9, 0, 8.7], [6.1, 0, 1.3], [8.7, 0, 3.9]], on_ground: true,
     slot: 1})");
    for (const float x : {1.3f, 3.9f, 6.1f, 8.7f}) {
        float lowest = 100;
        for (const std::uint32_t corner : standing->triangles(1)) {
            const Vec3 at = standing->positions()[corner];
            // The boxes reach 0.25 to either side and stand at least 2.2 apart in x, so 0.3 picks
            // out one copy. The box's own offset puts its underside at 0, so its lowest corner is
            // the ground's height: 0.13 at x 1.3.
            if (std::abs(at.x - x) < 0.3f) lowest = std::min(lowest, at.y);
        }
        EXPECT_NEAR(lowest, x / 10, 1e-3) << x;
    }
}

TEST(Models, TexturesAreLaidOnFromTheSideThatTheyFace) {
    const std::pair<const char*, std::function<Vec2(Vec3)>> cases[] = {
        {"z", [](Vec3 at) { return Vec2{at.x, at.y}; }},
        {"x", [](Vec3 at) { return Vec2{at.z, at.y}; }},
        {"y", [](Vec3 at) { return Vec2{at.x, at.z}; }},
    };
    for (const auto& [from, seen] : cases) {
        const auto cube = model(fmt::format("{{box: 2, uv: {{from: {}, rect: [-1, -1, 2, 2]}}}}", from));
        for (std::size_t i = 0; i < cube->positions().size(); ++i) {
            // The rect is a corner and a size, here from -1 to 1 both ways, so a corner seen at
            // (-1, 1) gets uv (0, 1). Such halves are exact in floating point, hence the plain
            // equality.
            const Vec2 expected = (seen(cube->positions()[i]) + Vec2::one) / 2;
            EXPECT_EQ(cube->uvs()[i], expected) << from << " at " << i;
        }
    }
}

TEST(Models, EveryShapeLaysItsTextureWithinThePictureAndOpenOnesSpreadAsWide) {
    const char* shapes[] = {
        "box: [1, 2, 3]",
        "box: 2, round: 0.5, detail: 3",
        "sphere: 1",
        "capsule: [1, 4]",
        "cylinder: [1, 2]",
        "torus: [2, 1]",
        "tube: [[0, 0, 0], [0, 5, 0]], radius: 1",
        "extrude: [[0, 0], [0, 2], [2, 0]], depth: 1",
        "rock: 1",
        "leaf: [1, 0.4]",
        "ribbon: [[0, 0, 0], [0, 0, 5]], width: 1",
        "disc: 2",
        "plane: [4, 6]",
        "plane: [4, 6], focus: 3",
    };
    for (const char* shape : shapes) {
        const auto mesh = model(fmt::format("{{{}}}", shape));
        const auto outside = std::ranges::count_if(mesh->uvs(), [](Vec2 uv) {
            // Asks for what is inside and negates it, so that a uv that is not a number counts as
            // outside; comparing for being outside would let it through.
            return !(uv.x >= -1e-5f && uv.x <= 1 + 1e-5f && uv.y >= -1e-5f && uv.y <= 1 + 1e-5f);
        });
        EXPECT_EQ(outside, 0) << shape;
    }
    const std::pair<const char*, Vec3> spread[] = {
        {"plane: [4, 6]", {4, 0, 6}},
        {"plane: [4, 6], cells: [8, 8], focus: 3", {4, 0, 6}},
        {"disc: [2, 3]", {4, 0, 6}},
        {"ribbon: [[0, 0, 0], [0, 0, 5]], width: 1", {1, 0, 5}},
    };
    for (const auto& [shape, size] : spread) {
        EXPECT_TRUE(support::near(model(fmt::format("{{{}}}", shape))->bounds().size, size, 1e-3f)) << shape;
    }
    // A focus makes the cells finer in the middle.
    std::set<float> columns;
    // Eight cells have nine columns. Since the set compares exactly, the corners of one column
    // must have the very same x in all rows.
    for (const Vec3 at : model("{plane: [4, 6], cells: [8, 8], focus: 3}")->positions()) columns.insert(at.x);
    ASSERT_EQ(columns.size(), 9u);
    const std::vector<float> x(columns.begin(), columns.end());
    // x[4] is the middle column. Unfocused cells would all be 0.5 wide, so this fails if the focus
    // does nothing.
    EXPECT_LT(x[5] - x[4], (x[1] - x[0]) / 3);
}

TEST(Models, ABoxShowsItsTextureUprightAndUnmirroredOnEverySide) {
    for (const char* shape : {"{box: [1, 2, 3]}", "{box: 2, round: 0.2}", "{box: 2, round: 0.5, detail: 3}"}) {
        const auto box = model(shape);
        const auto& at = box->positions();
        const auto& uv = box->uvs();
        const Mesh::Indices corners = box->triangles();
        int wrong = 0, checked = 0;
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            const std::uint32_t a = corners[i], b = corners[i + 1], c = corners[i + 2];
            const Vec3 one = at[b] - at[a], two = at[c] - at[a], facing = normalized(cross(one, two));
            const Vec2 first = uv[b] - uv[a], second = uv[c] - uv[a];
            // Twice the triangle's signed area in the texture, and the determinant by which the
            // two edges are solved for the directions of u and v. For uv edges (1, 0) and (0, 1)
            // it is 1, and the directions are the edges themselves.
            const float area = first.x * second.y - second.x * first.y;
            // A triangle without area in the texture would mean dividing by nearly 0. Tops,
            // bottoms and rounded slants are passed over, as only upright sides are judged here.
            if (std::abs(area) < 1e-6f || std::abs(dot(facing, Vec3::up)) > 0.01f) continue;
            // The ways in which u and v grow across the triangle: to the right, seen from outside, and upwards.
            const Vec3 u_way = (one * second.y - two * first.y) / area, v_way = (two * first.x - one * second.x) / area;
            ++checked;
            wrong += dot(v_way, Vec3::up) <= 0 || dot(cross(facing, Vec3::up), u_way) <= 0;
        }
        // Four sides of two triangles each make 8; without this, a box whose triangles were all
        // skipped would pass.
        EXPECT_GE(checked, 8) << shape;
        EXPECT_EQ(wrong, 0) << shape;
    }
}

TEST(Models, NoiseChangesAlongEveryAxisAndWithItsSeed) {
    const Vec3 at{0.3f, 1.7f, -2.2f};
    for (const Vec3 step : {Vec3{0.4f, 0, 0}, Vec3{0, 0.4f, 0}, Vec3{0, 0, 0.4f}})
        EXPECT_NE(models::noise(at, 1), models::noise(at + step, 1)) << Value(step).to_string();
    EXPECT_NE(models::noise(at, 1), models::noise(at, 2));
    EXPECT_EQ(models::noise(at, 1), models::noise(at, 1));
}

TEST(Models, CopiesVaryInBrightnessOnlyWhenTold) {
    for (const float vary : {0.f, 0.3f}) {
        const auto copies = model(fmt::format("{{box: 1, color: '#808080', ring: 8, vary: {}}}", vary));
        std::set<float> shades;
        for (const Color color : copies->colors()) shades.insert(color.r);
        // Up to four different reds among the eight copies count as not varied and more than four
        // as varied, so a few copies may share a shade by chance.
        EXPECT_EQ(shades.size() > 4, vary > 0) << vary;
    }
}

TEST(Models, AScatterKeepsOutOfWhatItAvoids) {
    // Both rectangles are given by two opposite corners. What is avoided covers the full width in
    // z and x up to 5, which leaves only the strip from 5 to 9.
    const auto mesh = model("{box: 0.01, scatter: {count: 50, area: [-9, -9, 9, 9], avoid: [[-10, -10, 5, 10]]}}");
    // Twelve triangles a box: copies that would land on avoided ground must be placed elsewhere
    // and not dropped.
    EXPECT_EQ(mesh->triangle_count(), 50 * 12);
    EXPECT_GT(mesh->bounds().min().x, 4.9f);
}

TEST(Models, AMistakeNamesItsLineAndTheMend) {
    const std::pair<const char*, const char*> cases[] = {
        {"{box: 1, colour: red}", "color"},
        {"{box: 1, color: golf}", "gold"},
        {"{at: 1}", "sphere"},
        {"{box: 1, sides: 2, top: 1}", "top"},
        {"{box: [1, 0, 1]}", "above 0"},
        {"{tube: [[0, 0, 0]]}", "2 points"},
        {"{model: nothing}", "nothing"},
        {"{box: 1, mirror: w}", "x, y or z"},
        {"{box: 1, color: 'red*'}", "a number after 'red*'"},
        {"{box: 1, scatter: {area: [0, 0, 1, 1], spacng: 1}}", "spacing"},
    };
    for (const auto& [part, hint] : cases) {
        EXPECT_THAT([&] { model(fmt::format("parts:\n  - {}", part)); },
                    testing::ThrowsMessage<ContentError>(
                        testing::AllOf(testing::HasSubstr("model.yaml:2"), testing::HasSubstr(hint))))
            << part;
    }
    // Beside its parts, a model holds only its colours.
    EXPECT_THAT([] { model("colours: {paint: red}\nparts:\n  - {box: 1}"); },
                testing::ThrowsMessage<ContentError>(
                    testing::AllOf(testing::HasSubstr("model.yaml:1"), testing::HasSubstr("colors"))));
}

TEST(Meshes, CombiningKeepsFacingAndFillsInMissingAttributes) {
    Mesh bare;
    bare.set_positions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    bare.set_triangles({0, 1, 2});
    const auto cube = model("{box: 1, color: '#00ff00'}");
    // The middle piece has no mesh and must add nothing. The cube is mirrored and stretched to
    // twice its width, then moved to x 5, so it ends at 5 + 2 * 0.5 = 6.
    const Mesh::Placed pieces[] = {{&bare}, {}, {cube.get(), Mat4::from_pose({5, 0, 0}, {}, {-2, 1, 1})}};
    const Mesh all = Mesh::combine(pieces);
    // The lone triangle lies in a plane through the origin and adds 0, so the sum is the cube's 2.
    // It would be -2 if mirroring did not also reverse the corners' order.
    EXPECT_NEAR(volume_of(all), 2, 1e-4);
    EXPECT_EQ(all.colors().front(), Color::white);
    EXPECT_EQ(all.colors().back(), Color::green);
    EXPECT_EQ(all.bounds().max().x, 6);
    EXPECT_THROW(bare.set_triangles({0, 1, 3}), std::out_of_range);
}

TEST(Meshes, NormalsAndTangentsFollowFromTheTriangles) {
    Mesh quad = *Mesh::from_data("quad");
    quad.recalculate_normals();
    quad.recalculate_tangents();
    EXPECT_TRUE(support::near(quad.normals()[0], Vec3::back));
    EXPECT_TRUE(support::near(quad.tangents()[0].xyz(), Vec3::right));
    // On each side of a box, the way in which its texture runs to the right.
    Mesh box = *model("{box: [1, 2, 3]}");
    box.recalculate_tangents();
    for (std::size_t i = 0; i < box.positions().size(); ++i) {
        const Vec3 normal = box.normals()[i];
        // On the top and bottom the normal runs along the up vector and their cross product
        // vanishes, so it gives no direction to compare with.
        if (std::abs(normal.y) > 0.5f) continue;
        EXPECT_TRUE(support::near(box.tangents()[i].xyz(), cross(normal, Vec3::up), 1e-4f)) << i;
    }
}

}  // namespace
