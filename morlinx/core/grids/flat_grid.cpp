#include "morlinx/core/grids/flat_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"

namespace zun {

using engine::Vec3;

void FlatGrid::describe(engine::Describe<FlatGrid>& type) {
    type.field("height", &FlatGrid::height);
    type.field("cellSide", &FlatGrid::cellSide);
    type.field("radiusConstraint", &FlatGrid::radiusConstraint);
    type.field("displayGridInGame", &FlatGrid::displayGridInGame);
    type.field("displayGridInEditor", &FlatGrid::displayGridInEditor);
    type.field("material", &FlatGrid::material);
    type.property("box_colliders_in_use_count", &FlatGrid::box_colliders_in_use_count);
    type.method("lay_out", &FlatGrid::lay_out);
}
ENGINE_TYPE(FlatGrid);

std::span<const engine::Ref<InTriggerCounter>> FlatGrid::GetCells(int& in_use_count) const {
    in_use_count = box_colliders_in_use_count;
    return in_trigger_counters;
}

void FlatGrid::on_create() {
    engine::log_info("FlatGrid: creating the cells");
    wrapper = engine::create_object("wrapper");
    wrapper->set_parent(object(), engine::Keep::world_pose);
    wrapper->set_local_position(Vec3::zero);
    wrapper->set_layer(object().layer());
    for (int i = 0; i < MAX_CELLS_COUNT; ++i) add_cell();
    awaked = true;
    lay_out();
    engine::log_info("FlatGrid: the app is playing");
    engine::log_info("FlatGrid: not inside an editor");
}

void FlatGrid::on_destroy() {
    for (const auto& cell : box_colliders) engine::destroy_now(cell);
    box_colliders.clear();
    box_colliders_in_use_count = 0;
}

void FlatGrid::add_cell() {
    const auto cell = engine::create_object(fmt::format("cell{}", box_colliders.size()), wrapper);
    cell->set_active(false);
    cell->set_layer(object().layer());
    cell->add<engine::MeshRenderer>()->mesh = engine::Mesh::from_data("cube");
    cell->add<engine::BoxCollider>()->trigger = true;
    box_colliders.push_back(cell);
    in_trigger_counters.push_back(cell->add<InTriggerCounter>());
}

std::vector<Vec3> FlatGrid::cell_centres() const {
    std::vector<Vec3> centres;
    if (!(cellSide > 0 && radiusConstraint > 0)) return centres;

    // Cells further out than this cannot all be had anyway, and looking for them would take for ever.
    constexpr float widest = MAX_CELLS_COUNT;
    const int n = static_cast<int>(std::min(radiusConstraint / cellSide + 0.5f, widest));
    for (int row = -n; row < n && centres.size() < MAX_CELLS_COUNT; ++row) {
        for (int column = -n; column < n; ++column) {
            const Vec3 centre{(column + 0.5f) * cellSide, height * 0.5f, (row + 0.5f) * cellSide};
            if (length_squared(centre) > radiusConstraint * radiusConstraint) continue;
            if (centres.size() == MAX_CELLS_COUNT) {
                engine::log_warning("grid can only have {}cells", MAX_CELLS_COUNT);
                break;
            }
            centres.push_back(centre);
        }
    }
    return centres;
}

void FlatGrid::lay_out() {
    engine::log_info("FlatGrid: layout asked for");
    if (!awaked) return;
    engine::log_info("FlatGrid: laying out");

    const std::vector<Vec3> centres = cell_centres();
    box_colliders_in_use_count = static_cast<int>(centres.size());
    for (std::size_t i = 0; i < box_colliders.size(); ++i) {
        engine::Object& cell = *box_colliders[i];
        if (i < centres.size()) {
            cell.set_local_position(centres[i]);
            cell.set_local_scale({cellSide, height, cellSide});
        }
        const auto renderer = cell.get<engine::MeshRenderer>();
        renderer->set_enabled(displayGridInGame);
        if (material) renderer->set_shared_material(material);
        cell.set_active(i < centres.size());
    }
}

}  // namespace zun
