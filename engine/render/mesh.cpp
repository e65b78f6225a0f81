/*
 * Fills and joins a mesh's lists, derives bounds, normals and tangents from them, and sends the
 * result to the graphics device. Positions go in before triangles, because set_triangles() checks
 * the indices against them. A change to what is drawn ends in changed(), which gives the mesh a
 * new revision. prepare() compares that with the revision it last uploaded, and only when they
 * differ does it regroup the triangles into chunks and upload again.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/render/gpu/draw.h"
#include "engine/render/models/model_reader.h"

namespace engine {
namespace {

// Lets an attribute list be empty or short: a vertex past its end gets the fallback.
template <class T>
T at_or(const std::vector<T>& values, std::size_t index, T fallback) {
    return index < values.size() ? values[index] : fallback;
}

/// Appends one entry for each of a piece's vertices. An attribute that no piece has stays empty.
template <class T, class Convert = std::identity>
void append_attribute(std::vector<T>& all, const std::vector<T>& piece, std::size_t first, std::size_t count,
                      T fallback, Convert convert = {}) {
    if (all.empty() && piece.empty()) return;
    // Back-fills for earlier pieces when this one is the first to have the attribute: after 4
    // vertices without normals, a piece with 3 gets 4 fallbacks and then its own. Otherwise the
    // list already has this length.
    all.resize(first, fallback);
    for (std::size_t i = 0; i < count; ++i) all.push_back(i < piece.size() ? convert(piece[i]) : fallback);
}

}  // namespace

// Whoever changes the shared mesh changes it for its other holders too. Once they have all let go
// of it, the next call reads the model afresh.
std::shared_ptr<Mesh> Mesh::from_data(const Value& data) {
    struct Built {
        std::shared_ptr<Mesh> mesh;
        std::uint64_t revision = 0;
    };
    static std::map<std::string, Built> models;
    Built& built = models[data.is_map() ? data.to_string() : data.as_text()];
    // A count of 1 means that only the cache holds the mesh. A new entry holds null with a count
    // of 0, so its revision is not read.
    const bool was_left_changed = built.mesh.use_count() == 1 && built.mesh->revision() != built.revision;
    if (!built.mesh || was_left_changed) {
        built.mesh = std::make_shared<Mesh>(models::read_model(data));
        built.mesh->name = data.is_map() ? "shape" : data.as_text();
        built.revision = built.mesh->revision();
    }
    return built.mesh;
}

Mesh Mesh::combine(std::span<const Placed> pieces) {
    Mesh all;
    Indices indices;
    for (const auto& [piece, matrix] : pieces) {
        if (!piece) continue;
        // Taken before the positions grow, since the attributes and indices below count from the
        // piece's first vertex.
        const std::size_t first = all.positions_.size(), count = piece->positions_.size();
        // The inverse transpose keeps normals upright under uneven scaling. With x doubled, the
        // slope (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0), still
        // at right angles. Tangents lie in the surface, so they take the matrix itself.
        const Mat4 for_normals = transpose(inverse(matrix));
        append_attribute(all.positions_, piece->positions_, first, count, {},
                         [&](Vec3 position) { return matrix.transform_point(position); });
        append_attribute(all.normals_, piece->normals_, first, count, Vec3::up,
                         [&](Vec3 normal) { return normalized(for_normals.transform_vector(normal)); });
        append_attribute(all.tangents_, piece->tangents_, first, count, {1, 0, 0, 1}, [&](Vec4 tangent) {
            const Vec3 way = normalized(matrix.transform_vector(tangent.xyz()));
            return Vec4{way.x, way.y, way.z, tangent.w};
        });
        append_attribute(all.colors_, piece->colors_, first, count, Color::white);
        for (int set = 0; set < uv_sets; ++set) append_attribute(all.uvs_[set], piece->uvs_[set], first, count, {});

        Indices own = piece->triangles();
        // Mirroring turns the corners' order around. Reversing the whole list makes each a, b, c
        // into c, b, a, which restores the front side.
        if (matrix.scale().x < 0) std::ranges::reverse(own);
        for (const std::uint32_t index : own) indices.push_back(static_cast<std::uint32_t>(first + index));
    }
    // Comes last because it needs the joined positions for its check and for the bounds.
    all.set_triangles(std::move(indices));
    return all;
}

// One counter serves all meshes, so two that were changed separately cannot have the same
// revision.
void Mesh::changed() {
    static std::uint64_t latest = 0;
    revision_ = ++latest;
}

// The triangles are not checked against a shorter list here; prepare() returns 0 if an index then
// has no position.
void Mesh::set_positions(std::vector<Vec3> positions) {
    positions_ = std::move(positions);
    changed();
}

void Mesh::set_normals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    changed();
}

void Mesh::set_colors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    changed();
}

// Throws std::out_of_range for a set outside 0 to 3.
void Mesh::set_uvs(std::vector<Vec2> uvs, int set) {
    uvs_.at(set) = std::move(uvs);
    changed();
}

Mesh::Indices Mesh::triangles() const {
    Indices all;
    for (const Indices& indices : sub_meshes_) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

void Mesh::set_triangles(Indices indices, int sub_mesh) {
    const auto is_dangling = [this](std::uint32_t index) { return index >= positions_.size(); };
    // Checked before anything is stored, so a throw leaves the mesh as it was.
    if (sub_mesh < 0 || indices.size() % 3 != 0 || std::ranges::any_of(indices, is_dangling)) {
        throw std::out_of_range("triangles need three indices each, and a position for each index");
    }
    // Only ever grows: setting sub-mesh 2 of a new mesh leaves 0 and 1 empty.
    sub_meshes_.resize(std::max(sub_mesh_count(), sub_mesh + 1));
    sub_meshes_[sub_mesh] = std::move(indices);
    recalculate_bounds();
    changed();
}

int Mesh::triangle_count() const {
    std::size_t count = 0;
    for (const Indices& indices : sub_meshes_) count += indices.size() / 3;
    return static_cast<int>(count);
}

// Keeps one empty sub-mesh, so that sub-mesh 0 still exists. The name stays.
void Mesh::clear() {
    positions_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    uvs_ = {};
    bone_weights_.clear();
    sub_meshes_.assign(1, {});
    bounds_ = {};
    changed();
}

void Mesh::recalculate_bounds() {
    // Starts from the first position, not the origin, so that a mesh far from the origin gets a
    // tight box. Without positions the box is a point at the origin.
    Vec3 low = at_or(positions_, 0, {}), high = low;
    for (const Vec3 position : positions_) {
        low = component_min(low, position);
        high = component_max(high, position);
    }
    bounds_ = Bounds::from_min_max(low, high);
}

// A cross product is as long as twice its triangle's area, so larger triangles count for more in a
// shared vertex's normal. Vertices that are not shared keep the facing of their own triangle.
void Mesh::recalculate_normals() {
    std::vector<Vec3> sums(positions_.size());
    const Indices all = triangles();
    for (std::size_t i = 0; i < all.size(); i += 3) {
        const Vec3 a = positions_.at(all[i]);
        const Vec3 facing = cross(positions_.at(all[i + 1]) - a, positions_.at(all[i + 2]) - a);
        for (std::size_t corner = i; corner < i + 3; ++corner) sums[all[corner]] += facing;
    }
    // A vertex without triangles, or whose facings cancel out, keeps a zero normal instead of
    // being divided by zero.
    for (Vec3& sum : sums) sum = sum == Vec3::zero ? sum : sum / length(sum);
    set_normals(std::move(sums));
}

// Solves each triangle's two edges for the directions in which u and v grow, and sums these at its
// corners. If u grows by 2 along the first edge and v by 1 along the second, the area is 2 and
// along_u gains half the first edge.
void Mesh::recalculate_tangents() {
    std::vector<Vec3> along_u(positions_.size()), along_v(positions_.size());
    const Indices all = triangles();
    for (std::size_t i = 0; i < all.size(); i += 3) {
        const auto edge = [&](int to) { return positions_.at(all[i + to]) - positions_.at(all[i]); };
        const auto uv_edge = [&](int to) { return at_or(uvs_[0], all[i + to], {}) - at_or(uvs_[0], all[i], {}); };
        const Vec2 s = uv_edge(1), t = uv_edge(2);
        const float area = s.x * t.y - t.x * s.y;
        // An area of 0 means missing or collapsed UVs, which give no direction.
        for (std::size_t corner = i; corner < i + 3 && area != 0; ++corner) {
            along_u[all[corner]] += (edge(1) * t.y - edge(2) * s.y) / area;
            along_v[all[corner]] += (edge(2) * s.x - edge(1) * t.x) / area;
        }
    }
    // Written without changed(), since prepare() uploads no tangents.
    tangents_.clear();
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const Vec3 normal = at_or(normals_, i, Vec3::up);
        Vec3 way = normalized(project_on_plane(along_u[i], normal));
        // Without a usable u direction, any tangent at right angles to the normal will do. The
        // sign in w is -1 where the UVs are mirrored.
        if (way == Vec3::zero) way = perpendicular(normal);
        tangents_.push_back({way.x, way.y, way.z, dot(cross(normal, way), along_v[i]) < 0 ? -1.f : 1.f});
    }
}

// Reads positions without a range check, so the indices must have been checked first, as prepare()
// does.
Mesh::Indices Mesh::group_into_chunks(const Indices& triangles, std::vector<Chunk>& chunks) const {
    // Cells across the mesh's width and depth, each of about this many triangles where the mesh is evenly spread.
    constexpr std::size_t triangles_a_cell = 300;
    const std::size_t count = triangles.size() / 3;
    // 4800 triangles give 4 cells each way, 16 in all; fewer than 1200 give a single cell.
    const int across = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count) / triangles_a_cell)));
    // The least size keeps a mesh without width or depth from dividing by zero.
    const Vec3 low = bounds_.min(), size = component_max(bounds_.size, Vec3::one * 1e-6f);
    const std::vector<Vec2>& sway = uvs_[sway_glow_set];
    const auto sways = [&](std::uint32_t vertex) { return vertex < sway.size() && sway[vertex].x != 0; };

    std::vector<std::pair<int, std::size_t>> order;  // Group, then the triangle.
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Vec3 middle =
            (positions_[triangles[i]] + positions_[triangles[i + 1]] + positions_[triangles[i + 2]]) / 3;
        const auto cell = [&](float at, float from, float width) {
            // A middle on the far edge would fall in cell `across`, so it is clamped into the last
            // one.
            return std::clamp(static_cast<int>((at - from) / width * across), 0, across - 1);
        };
        const bool moves = sways(triangles[i]) || sways(triangles[i + 1]) || sways(triangles[i + 2]);
        // Swaying triangles take the numbers after the still ones. With 4 cells across, a middle
        // at 60% of the width and 30% of the depth is in group 2 * 4 + 1 = 9, or 25 if it sways.
        const int group =
            (moves ? across * across : 0) + cell(middle.x, low.x, size.x) * across + cell(middle.z, low.z, size.z);
        order.emplace_back(group, i);
    }
    // Brings each group together, as one chunk is one unbroken run of indices. Being stable, it
    // keeps the written order within a group.
    std::ranges::stable_sort(order, {}, &std::pair<int, std::size_t>::first);

    Indices grouped;
    grouped.reserve(triangles.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        const int group = order[at].first;
        if (at == 0 || order[at - 1].first != group) {
            chunks.push_back(
                {grouped.size(), 0,
                 Bounds::from_min_max(positions_[triangles[order[at].second]], positions_[triangles[order[at].second]]),
                 group >= across * across});
        }
        for (int corner = 0; corner < 3; ++corner) {
            const std::uint32_t vertex = triangles[order[at].second + corner];
            grouped.push_back(vertex);
            chunks.back().bounds.encapsulate(positions_[vertex]);
            if (sways(vertex)) chunks.back().most_sway = std::max(chunks.back().most_sway, std::abs(sway[vertex].x));
        }
        chunks.back().count += 3;
    }
    return grouped;
}

unsigned Mesh::prepare() const {
    if (vertex_array_ && uploaded_revision_ == revision_) return vertex_array_;
    Indices indices = triangles();
    // A dangling index would make the device read past the vertices, so nothing is uploaded.
    if (indices.empty() || std::ranges::max(indices) >= positions_.size()) return 0;

    chunks_.clear();
    // Triangles are reordered only within their sub-mesh, so each sub-mesh keeps its place in the
    // index buffer. An empty one still gets its list of chunks, which keeps the numbering in step.
    for (auto first = indices.begin(); const Indices& sub_mesh : sub_meshes_) {
        const Indices grouped = group_into_chunks(sub_mesh, chunks_.emplace_back());
        first = std::ranges::copy(grouped, first).out;
    }

    std::vector<gpu::Vertex> vertices(positions_.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Only UV set 0 and the sway set go to the device.
        vertices[i] = {positions_[i], at_or(normals_, i, Vec3::up), to_rgba8(at_or(colors_, i, Color::white)),
                       at_or(uvs_[0], i, {}), at_or(uvs_[sway_glow_set], i, {})};
    }
    gpu::upload(vertex_array_, vertex_buffer_, index_buffer_, vertices, indices);
    uploaded_revision_ = revision_;
    return vertex_array_;
}

}  // namespace engine
