#pragma once

// Holds LineRenderer and TrailRenderer.

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// A band through points, always turned towards the camera. u runs along it and v across.
///
///     LineRenderer: {width: [0.4, 0.2], colors: [white, "#ffffff00"]}
///     LineRenderer: {width: 0.5, dot_spacing: 1.2, dot_speed: 2, material: dot}
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    bool world_space = true;
    Vec2 width{0.1f, 0.1f};                   ///< At the start and at the end.
    std::vector<Color> colors{Color::white};  ///< Spread evenly over its length.
    float dot_spacing = 0;                    ///< Above 0 it is a row of quads this far apart instead of a band.
    float dot_speed = 0;                      ///< Units a second at which they travel along it.

    static void describe(Describe<LineRenderer>& type);

    Bounds bounds() const override;
    Shape shape_for(const Camera& camera) override;

private:
    std::shared_ptr<Material> default_material() const override;
    std::vector<Vec3> world_points() const;

    Mesh mesh_;
};

/// A line that its object leaves behind. It starts at the object, and is emptied when it is disabled.
///
///     TrailRenderer: {seconds: 0.4, width: [0.7, 0], colors: ["#ffffffa0", "#ffffff00"]}
class TrailRenderer : public LineRenderer {
public:
    float seconds = 0.5f;  ///< Game time for which a point lasts.
    bool emitting = true;

    static void describe(Describe<TrailRenderer>& type);

    /// For when its object jumps.
    void clear();

private:
    void late_update() override;
    void on_disable() override;

    std::vector<double> times_;
};

}  // namespace engine
