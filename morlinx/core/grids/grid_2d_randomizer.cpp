#include "morlinx/core/grids/grid_2d_randomizer.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/scene/describe.h"
#include "morlinx/core/scene/objects.h"

namespace zun {

using engine::Vec3;

void Grid_2D_Randomizer::Template_Distribution::describe(engine::Describe<Template_Distribution>& type) {
    type.field("template", &Template_Distribution::template_);
    type.field("weight", &Template_Distribution::weight);
}

void Grid_2D_Randomizer::describe(engine::Describe<Grid_2D_Randomizer>& type) {
    using Self = Grid_2D_Randomizer;
    type.field("area", &Self::area);
    type.field("grid_size", &Self::grid_size);
    type.field("displacement_radius", &Self::displacement_radius);
    type.field("displacement_span", &Self::displacement_span);
    type.field("displacement_type", &Self::displacement_type);
    type.field("templates", &Self::templates);
    type.method("place", &Self::place);
    type.method("clean", &Self::clean);
}
ENGINE_TYPE(Grid_2D_Randomizer);

void Grid_2D_Randomizer::compute_total_weights() {
    total_weights = 0;
    summed_weights.clear();
    for (const Template_Distribution& entry : templates) summed_weights.push_back(total_weights += entry.weight);
}

int Grid_2D_Randomizer::random_index() const {
    const int drawn = engine::rng().range(0, total_weights);
    const auto chosen = std::ranges::find_if(summed_weights, [drawn](int sum) { return drawn < sum; });
    return chosen == summed_weights.end() ? -1 : static_cast<int>(chosen - summed_weights.begin());
}

Vec3 Grid_2D_Randomizer::random_displacement() const {
    engine::Random& rng = engine::rng();
    switch (displacement_type) {
    case Displacement_Type::RADIAL: {
        const engine::Vec2 point = rng.in_unit_circle();
        return Vec3{point.x, 0, point.y} * rng.range(0.0f, displacement_radius);
    }
    case Displacement_Type::DIMENSIONAL:
        return displacement_span * Vec3{rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f)};
    default: return Vec3::zero;
    }
}

void Grid_2D_Randomizer::place() {
    compute_total_weights();
    if (total_weights <= 0) return;

    const auto [columns, rows] = grid_size;
    const Vec3 pitch{area->size.x / (columns + 1), 0, area->size.z / (rows + 1)};
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const Vec3 from_centre{i - (columns - 1) / 2.0f, 0, j - (rows - 1) / 2.0f};
            const Vec3 position = pitch * from_centre + random_displacement();
            const engine::Template& chosen = templates[random_index()].template_;
            const auto placed =
                chosen ? engine::instantiate(chosen, {.parent = object()}) : engine::create_object("Object", object());
            placed->set_name(fmt::format("{} {:03}", placed->name(), j + i * columns));
            placed->set_local_position(position);
        }
    }
}

void Grid_2D_Randomizer::clean() { Objects::DestroyChildren(object()); }

}  // namespace zun
