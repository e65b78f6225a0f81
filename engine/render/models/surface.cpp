/*
 * Collects vertices and index triples, reshapes them and packs them into a `Mesh`. Triangles refer
 * to vertices by index, so copying or regrouping vertices means renumbering corners. `join` winds
 * a triangle by its vertex normals, while `facet` takes normals from the winding, so the two must
 * agree before `facet` runs.
 */
#include "engine/render/models/surface.h"

#include <algorithm>
#include <cmath>

namespace engine::models {

std::uint32_t Surface::add(const Vertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

// The vertices need their normals first, since the sum of the three picks the winding; a sum
// square to the face keeps the order given.
void Surface::join(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex &first = vertices[a], &second = vertices[b], &third = vertices[c];
    const Vec3 ab = second.position - first.position, ac = third.position - first.position;
    const Vec3 facing = cross(ab, ac);
    // The limit grows with the edges, so a small but well-shaped triangle stays. Edges of 1 and
    // 0.000001 at a right angle give 0.000001 against 0.00001, and are dropped.
    if (length(facing) <= 1e-5f * (length_squared(ab) + length_squared(ac))) return;
    if (dot(facing, first.normal + second.normal + third.normal) < 0) std::swap(b, c);
    triangles.push_back({{a, b, c}});
}

// The corners go round the edge and the cut runs from `a` to `c`. Where two neighbours coincide,
// as at a pole, one half is dropped and the other stands.
void Surface::join(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    join(a, b, c);
    join(a, c, d);
}

void Surface::add_grid(int columns, int rows, const std::function<Vertex(int, int)>& vertex_at) {
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const std::uint32_t here = add(vertex_at(column, row));
            // A row holds columns + 1 vertices. With 2 columns in an empty surface, the first cell
            // closes at index 4 and joins 4, 3, 0, 1.
            if (row > 0 && column > 0) join(here, here - 1, here - columns - 2, here - columns - 1);
        }
    }
}

// `other` has to be a separate surface, as its lists are read while these grow.
void Surface::append(const Surface& other) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (Triangle triangle : other.triangles) {
        for (auto& corner : triangle.corners) corner += first;
        triangles.push_back(triangle);
    }
}

void Surface::transform(const Mat4& matrix) {
    // The inverse transpose keeps normals square to the surface under uneven scale.
    const Mat4 for_normals = transpose(inverse(matrix));
    for (Vertex& vertex : vertices) {
        vertex.position = matrix.transform_point(vertex.position);
        vertex.normal = normalized(for_normals.transform_vector(vertex.normal));
    }
    if (matrix.scale().x < 0) {
        for (Triangle& triangle : triangles) std::swap(triangle.corners[1], triangle.corners[2]);
    }
}

void Surface::deform(const std::function<Vec3(Vec3)>& moved) {
    const float step = std::max(length(bounds().size) * 0.002f, 1e-4f);
    for (Vertex& vertex : vertices) {
        const auto slope = [&](Vec3 way) {
            return (moved(vertex.position + way * step) - moved(vertex.position - way * step)) / step;
        };
        const Vec3 across = perpendicular(vertex.normal);
        // Slopes along two tangents span the moved surface, and their cross product gives back the
        // old normal when nothing moves. This comes before the position changes, because the
        // slopes are taken around the unmoved point.
        vertex.normal = normalized(cross(slope(across), slope(cross(vertex.normal, across))));
        vertex.position = moved(vertex.position);
    }
}

void Surface::facet() {
    // The list is rebuilt three vertices per triangle, so vertices that no triangle uses
    // disappear.
    const std::vector<Vertex> shared = std::exchange(vertices, {});
    for (Triangle& triangle : triangles) {
        const auto [a, b, c] = triangle.corners;
        const Vec3 normal = normalized(cross(normalized(shared[b].position - shared[a].position),
                                             normalized(shared[c].position - shared[a].position)));
        for (auto& corner : triangle.corners) {
            corner = add(shared[corner]);
            vertices.back().normal = normal;
        }
    }
}

void Surface::add_back_faces() {
    Surface back = *this;
    for (Vertex& vertex : back.vertices) vertex.normal = -vertex.normal;
    for (Triangle& triangle : back.triangles) std::swap(triangle.corners[1], triangle.corners[2]);
    append(back);
}

Bounds Surface::bounds() const {
    if (vertices.empty()) return {};
    Vec3 low = vertices[0].position, high = low;
    for (const Vertex& vertex : vertices) {
        low = component_min(low, vertex.position);
        high = component_max(high, vertex.position);
    }
    return Bounds::from_min_max(low, high);
}

std::optional<float> Surface::height_at(float x, float z) const {
    std::optional<float> highest;
    for (const Triangle& triangle : triangles) {
        const Vec3 a = vertices[triangle.corners[0]].position;
        const Vec3 ab = vertices[triangle.corners[1]].position - a, ac = vertices[triangle.corners[2]].position - a;
        // Twice the signed area seen from above; zero means an upright triangle, which has no
        // single height. With ab (2, 0, 0) and ac (0, 4, 2) it is 4, and a point (0.5, 1) from `a`
        // gets u 0.25, v 0.5 and height 2 above `a`.
        const float area = ab.x * ac.z - ac.x * ab.z;
        if (area == 0) continue;
        const float u = ((x - a.x) * ac.z - ac.x * (z - a.z)) / area, v = (ab.x * (z - a.z) - (x - a.x) * ab.z) / area;
        // The slack keeps a point on a shared edge from slipping between both triangles.
        if (u < -1e-4f || v < -1e-4f || u + v > 1.0001f) continue;
        const float y = a.y + ab.y * u + ac.y * v;
        highest = std::max(highest.value_or(y), y);
    }
    return highest;
}

Mesh Surface::to_mesh() const {
    const auto gather = [this](auto read) {
        std::vector<decltype(read(vertices[0]))> values(vertices.size());
        std::ranges::transform(vertices, values.begin(), read);
        return values;
    };
    Mesh mesh;
    mesh.set_positions(gather([](const Vertex& v) { return v.position; }));
    mesh.set_normals(gather([](const Vertex& v) { return v.normal; }));
    mesh.set_colors(gather([](const Vertex& v) { return v.color; }));
    mesh.set_uvs(gather([](const Vertex& v) { return v.uv; }));
    mesh.set_uvs(gather([](const Vertex& v) { return Vec2{v.sway, v.glow}; }), Mesh::sway_glow_set);

    std::vector<Mesh::Indices> slots;
    for (const Triangle& triangle : triangles) {
        // Slots must not be negative. Slots 0 and 2 alone still give three lists, the middle one
        // empty, so numbers keep their meaning.
        slots.resize(std::max<std::size_t>(slots.size(), triangle.slot + 1));
        slots[triangle.slot].insert(slots[triangle.slot].end(), triangle.corners.begin(), triangle.corners.end());
    }
    for (int slot = 0; auto& indices : slots) mesh.set_triangles(std::move(indices), slot++);
    return mesh;
}

float noise(Vec3 point, int seed) {
    // Floor, not truncation, keeps `inside` within 0 to 1 for negative coordinates too.
    const Vec3 cell{std::floor(point.x), std::floor(point.y), std::floor(point.z)};
    const Vec3 inside = point - cell;
    float sum = 0;
    for (int corner = 0; corner < 8; ++corner) {
        auto hash = static_cast<std::uint32_t>(seed);
        float weight = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const int side = corner >> axis & 1;
            const float t = inside[axis] * inside[axis] * (3 - 2 * inside[axis]);
            weight *= side ? t : 1 - t;
            // Hashing cell + side gives neighbouring cells the same value at a shared corner, so
            // no seam shows.
            hash = (hash + static_cast<std::uint32_t>(static_cast<int>(cell[axis]) + side) + 0x9e3779b9u) * 0x85ebca6bu;
            hash = (hash ^ hash >> 15) * 0xc2b2ae35u;
            hash ^= hash >> 13;
        }
        // Each corner's value lies in -1 to 1 and the eight weights add up to 1, so the sum stays
        // in that range.
        sum += weight * (static_cast<float>(hash >> 16) / 32767.5f - 1);
    }
    return sum;
}

}  // namespace engine::models
