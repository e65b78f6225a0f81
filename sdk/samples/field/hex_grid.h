#pragma once

// Holds HexGridBuilder and HexGridUpdater.

#include "engine/scene/template.h"
#include "sdk/components/perturbation_indicator.h"

namespace nubo {

/// Lays out hexagons as its children: `cols` lines that step along z, of `rows` each, every other line shifted.
/// Its lengths are tenths of a scene unit.
///
///     HexGridBuilder: {HexagonTemplate: samples/hexagon, cols: 14, rows: 17, Xmargin: 16, Zmargin: 14}
class HexGridBuilder : public engine::Component {
public:
    static constexpr float A4_Height = 29.7f, A4_Width = 21;

    engine::Template HexagonTemplate;  ///< With a renderer.
    int cols = 0, rows = 0;
    float Xmargin = 0, Zmargin = 0;
    float Xstart = -A4_Height / 2, Ystart = 0, Zstart = -A4_Width / 2;

    static void describe(engine::Describe<HexGridBuilder>& type);

    /// Line by line: a copy, which the caller may keep.
    std::vector<engine::Ref<engine::Object>> Grid() const { return _grid; }

private:
    void on_start() override;

    std::vector<engine::Ref<engine::Object>> _grid;
};

/// Raises and reddens the hexagons by the disturbance around each. Its object also needs a `HexGridBuilder`, a
/// `MagnetometerManager` and a `PerturbationIndicator`.
///
///     HexGridUpdater: {_ScalingFactor: 0.1}
class HexGridUpdater : public engine::Component {
public:
    float _ScalingFactor = 0.1f;  ///< A hexagon's width; its height and redness take it twice.

    static void describe(engine::Describe<HexGridUpdater>& type);

private:
    void on_start() override;
    void update() override;
    /// On the delivering thread.
    void InitSensorsPositions();

    engine::Ref<HexGridBuilder> _hexMapBuilder;
    engine::Ref<MagnetometerManager> _magnetometerManager;
    engine::Ref<PerturbationIndicator> _perturbationIndicator;
    std::mutex positions_mutex_;
    std::vector<engine::Vec3> _positions;
};

}  // namespace nubo
