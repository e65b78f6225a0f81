#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
class Renderer;
}  // namespace engine

namespace game {

class Catapult;
class Tube;
struct Trajectory;

/// Lays the line renderer beside it along the catapult's trajectory, and draws the catapult's hit marker only where
/// it tells the truth: where the player can see the place that it marks, and the rock will get there. Where that place
/// is hidden behind something that the rock flies past, it draws the marker's ghost and the line's ghost through what
/// hides them, so that the dots do not seem to end on it. The catapult decides when all of them show.
class AimLine : public engine::Component {
public:
    engine::Ref<Catapult> catapult;
    /// Another line, for the path's shadow on the ground: from behind, that is what tells how far a shot goes.
    engine::Ref<engine::LineRenderer> shadow;
    float shadow_height = 0.1f;
    /// The marker's ghost, drawn faded through everything, where it stands.
    engine::Ref<engine::Renderer> ghost;
    /// A faded line along the same path, drawn through everything, beneath the line itself: where the dots pass
    /// behind something on their way to a ghost, it shows them going on.
    engine::Ref<engine::LineRenderer> ghost_line;

    static void describe(engine::Describe<AimLine>& type);

private:
    void on_create() override;
    void on_start() override;
    void late_update() override;

    /// Whether a tube may take the rock on the way.
    bool lay_lines();
    /// Turns the marker to lie on what the rock strikes, as the rock's own print would: flat on a floor, upright on
    /// a wall, so that a ring at the foot of a standing target is not read as a hit on its face.
    void lay_marker_on_surface();
    /// Shows the marker where its place is in sight and the rock will get there, and its ghost and the line's where
    /// only the sight of that place is missing.
    void hide_untrue_marker(bool swallowed);
    void show_ghost(bool shown);
    /// The marker is drawn over everything, so that the surface that it sits on never cuts it. Behind something else
    /// it would seem to lie on that instead, and promise the player a hit there; but not behind bars, between which
    /// the eye sees it where it is.
    bool in_sight(engine::Vec3 point);
    /// Whether anything drawn, solid or not, stands between the eye and a point: the ring would seem to lie on it.
    /// What the rock strikes there does not count, nor the marker's own ghost, nor the bars of the see-through layer.
    bool drawn_over(engine::Vec3 point);
    /// Where the path goes into a tube's mouth, and whether it comes near enough to one that the rock may be taken.
    struct MouthPass {
        std::optional<std::size_t> entered;
        bool brushed = false;
    };
    /// A tube's mouth is a trigger, which the trajectory's casts pass through: a rock that flies into it is taken
    /// there, and goes no further along the path.
    MouthPass pass_by_mouths(const Trajectory& flight, std::span<const engine::Vec3> path) const;

    engine::Ref<engine::LineRenderer> line_;
    engine::Ref<engine::Object> camera_;
    std::optional<int> see_through_;
    std::vector<engine::Ref<Tube>> tubes_;
};

}  // namespace game
