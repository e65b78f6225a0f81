#pragma once

#include <memory>
#include <span>
#include <vector>

#include "morlinx/core/grids/in_trigger_counter.h"

namespace engine {
class Material;
}

namespace zun {

/// A disc of square trigger cells on its object's ground, each counting what stands in it. All cells are made once;
/// a layout only moves them and switches them on and off.
///
///     FlatGrid: {cellSide: 2, radiusConstraint: 12, displayGridInGame: true}
class FlatGrid : public engine::Component {
public:
    static constexpr int MAX_CELLS_COUNT = 1024;

    float height = 1;
    float cellSide = 1;           ///< 0 or less makes no cells.
    float radiusConstraint = 10;  ///< A cell's centre, half its height up, lies within this distance of the origin.
    bool displayGridInGame = false;
    bool displayGridInEditor = false;            ///< For an editor; the running app does not look at it.
    std::shared_ptr<engine::Material> material;  ///< Optional.

    engine::Ref<engine::Object> wrapper;  ///< The parent of the cells.
    std::vector<engine::Ref<engine::Object>> box_colliders;
    std::vector<engine::Ref<InTriggerCounter>> in_trigger_counters;
    int box_colliders_in_use_count = 0;  ///< Those in use come first.

    static void describe(engine::Describe<FlatGrid>& type);

    /// The counters of all cells, and how many of them are in use.
    std::span<const engine::Ref<InTriggerCounter>> GetCells(int& in_use_count) const;

    /// Call it after changing a setting.
    void lay_out();

private:
    void on_create() override;
    void on_destroy() override;

    void add_cell();
    std::vector<engine::Vec3> cell_centres() const;

    bool awaked = false;
};

}  // namespace zun
