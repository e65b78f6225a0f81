#pragma once

#include "engine/render/mesh_renderer.h"
#include "sdk/utility/ferrix_interpolation.h"

namespace nubo {

/// A sheet over the board that rises with the strength of the field, as the `MagnetometerManager` on its object reads
/// it. Its edge stays down.
///
///     FerrixPlaneDeformer: {InterpolationGridSize: 40, HeightFactor: 20, PlaneMaterial: samples/field}
class FerrixPlaneDeformer : public engine::Component {
public:
    int InterpolationGridSize = 2;  ///< Vertices on a side, at least 2.
    float HeightFactor = 0;         ///< Thousandths of a unit of height, for each unit of field.
    std::shared_ptr<engine::Material> PlaneMaterial;
    float PlaneLength = FerrixInterpolation::A4_Length;
    float PlaneWidth = FerrixInterpolation::A4_Width;

    static void describe(engine::Describe<FerrixPlaneDeformer>& type);

    bool IsBorderVertice(int index) const;

private:
    void on_create() override { GenerateProceduralPlane(); }
    void on_start() override;
    void update() override;
    void GenerateProceduralPlane();

    std::optional<FerrixInterpolation> _ferrixInterpolation;
    std::shared_ptr<engine::Mesh> _mesh = std::make_shared<engine::Mesh>();
};

}  // namespace nubo
