#pragma once

#include <array>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/template.h"

namespace zun {

/// Scatters templates over an area: one in each cell of a grid, chosen by weight and nudged at random.
///
///     Grid_2D_Randomizer:
///       area: .
///       grid_size: [4, 3]
///       displacement_radius: 0.5
///       templates: [{template: kit/fern, weight: 3}, {template: kit/stone, weight: 1}]
class Grid_2D_Randomizer : public engine::Component {
public:
    enum class Displacement_Type { RADIAL, DIMENSIONAL };

    struct Template_Distribution {
        engine::Template template_;  ///< Without one the cell gets an empty object.
        int weight = 0;

        static void describe(engine::Describe<Template_Distribution>& type);
    };

    engine::Ref<engine::BoxCollider> area;  ///< Only its size in x and z counts.
    std::array<int, 2> grid_size{};         ///< Columns along x, and rows along z.
    float displacement_radius = 0;          ///< For RADIAL, which stays on the ground.
    engine::Vec3 displacement_span;         ///< For DIMENSIONAL: the most each way along each axis.
    Displacement_Type displacement_type = Displacement_Type::RADIAL;
    std::vector<Template_Distribution> templates;
    std::vector<int> summed_weights;
    int total_weights = 0;

    static void describe(engine::Describe<Grid_2D_Randomizer>& type);

    void compute_total_weights();
    /// By the weights as last computed; -1 when they add up to nothing.
    int random_index() const;
    engine::Vec3 random_displacement() const;

    /// Adds a child for each cell, centred on the object with a cell's width of margin. Nothing without any weight.
    void place();
    /// Destroys all children, at the end of the frame.
    void clean();
};

}  // namespace zun
