/*
 * Flattens the stage's renderers and loose meshes into one list of items, one for each sub-mesh
 * drawn, and answers what later steps ask of an item: whether it can be seen, whether it animates,
 * and whether it is still what it was. Items point into the renderers, meshes and materials
 * without owning them, so a list must not outlive the stage contents it was gathered from.
 */
#include "engine/render/pipeline/stage.h"

#include <algorithm>

#include "engine/render/fingerprint.h"

namespace engine {

bool DrawItem::animates() const {
    static const PropertyId scroll_id("_Scroll");
    if (loose || (material->shader && material->shader->reads_time())) return true;
    const PropertyBlock::Property* scroll = properties ? properties->find(scroll_id) : nullptr;
    // The item's own value hides the material's, even when it is no vector, which then counts as
    // no scrolling.
    if (!scroll) scroll = material->find(scroll_id);
    const Vec4* speed = scroll ? std::get_if<Vec4>(scroll) : nullptr;
    return speed && (speed->x != 0 || speed->y != 0);
}

std::size_t DrawKey::Hash::operator()(const DrawKey& key) const {
    return mixed(fingerprint_seed, key.properties, key.mesh, key.sub_mesh);
}

ItemRecord record_of(const DrawItem& item) {
    // Every field is named, so that one added to an item cannot be left out of its record unseen.
    const auto& [mesh, sub_mesh, matrix, material, properties, bounds, layer, order, casts_shadows, receives_shadows,
                 loose] = item;
    static_cast<void>(bounds);  // It follows from the mesh and the matrix.
    std::uint64_t look = mixed(fingerprint_seed, mesh, mesh->revision(), sub_mesh, material, properties, layer, order);
    // Material and properties count by content as well as by address, so a value edited in place
    // also changes the record. Each hash seeds the next.
    look = material->fingerprint(mixed(look, casts_shadows, receives_shadows, loose));
    return {properties ? properties->fingerprint(look) : look, matrix};
}

bool DrawItem::may_show(const Mat4& view_projection) const { return engine::may_show(bounds, view_projection); }

// Tests the box against the six clip planes. Adding the extents along a plane's normal gives its
// innermost corner: a centre at -3 with a reach of 2 ends at -1, outside, while a reach of 4 ends
// at 1 and passes. A box near a corner of the view may pass without being visible.
bool may_show(const Bounds& bounds, const Mat4& view_projection) {
    // Columns of the transpose are the rows of the matrix, from which the planes w - x, w + x and
    // so on are summed.
    const Mat4 rows = transpose(view_projection);
    for (int side = 0; side < 6; ++side) {
        const Vec4 plane = rows.columns[3] + rows.columns[side / 2] * (side % 2 ? 1.f : -1.f);
        if (dot(plane.xyz(), bounds.center) + dot(component_abs(plane.xyz()), bounds.extents()) + plane.w < 0)
            return false;
    }
    return true;
}

std::vector<DrawItem> gather_items(const Stage& stage, const Camera& camera) {
    std::vector<DrawItem> items;
    for (Renderer* renderer : stage.renderers) {
        const int layer = renderer->object().layer();
        if (!camera.layers.contains(layer)) continue;
        const auto [mesh, matrix] = renderer->shape_for(camera);
        const Renderer::Materials& materials = renderer->shared_materials();
        for (int sub_mesh = 0; mesh && sub_mesh < mesh->sub_mesh_count(); ++sub_mesh) {
            if (mesh->triangles(sub_mesh).empty()) continue;
            // Sub-meshes beyond the list share its last material: with two materials, sub-mesh 3
            // takes index 1.
            const Material* material = materials[std::min<std::size_t>(sub_mesh, materials.size() - 1)].get();
            // The address of the renderer's property block is part of DrawKey, which tells apart
            // two renderers that share a mesh.
            items.push_back({mesh, sub_mesh, matrix, material, &renderer->properties,
                             mesh->bounds().transformed(matrix), layer, renderer->order, renderer->casts_shadows,
                             renderer->receives_shadows});
        }
    }
    for (const LooseMesh& loose : stage.loose_meshes) {
        if (!camera.layers.contains(loose.layer) || loose.sub_mesh >= loose.mesh->sub_mesh_count()) continue;
        // The last value marks the item as loose, which keeps has_settled from tracking it by an
        // address inside the stage's list.
        items.push_back({loose.mesh.get(), loose.sub_mesh, loose.matrix, loose.material.get(), &loose.properties,
                         loose.mesh->bounds().transformed(loose.matrix), loose.layer, 0, loose.casts_shadows,
                         loose.receives_shadows, true});
    }
    return items;
}

}  // namespace engine
