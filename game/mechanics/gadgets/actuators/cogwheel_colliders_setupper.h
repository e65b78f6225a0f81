#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace game {

/// Gives a cogwheel a shape that follows its teeth: a prism up to their roots and a box for each, as child objects.
/// The wheel lies flat, about its up axis. Without colliders of its own, it makes them when it starts.
///
///     Cogwheel_Colliders_Setupper: {height: 1, in_radius: 3, out_radius: 4.5, cogs_number: 6}
class Cogwheel_Colliders_Setupper : public engine::Component {
public:
    float height = 1;
    float in_radius = 1, out_radius = 1.5f;  ///< Of the teeth's roots and tips.
    float start_angle_deg = 0;               ///< The yaw of the first tooth, which at 0 points along +x.
    int cogs_number = 8;                     ///< At least 2.
    float cogs_percentage = 0.5f;            ///< The share of the rim that is teeth, 0..1.
    std::vector<engine::Ref<engine::BoxCollider>> cogs_colliders;
    engine::Ref<engine::MeshCollider> body_collider;

    static void describe(engine::Describe<Cogwheel_Colliders_Setupper>& type);

    /// Moves and sizes the colliders, and creates those that are missing.
    void setup();
    /// Removes the colliders' objects. It stops at a tooth that is gone already, and sets `couldnt_clean`.
    void clear();
    void destroy_all_children();

private:
    void on_start() override;
    /// Throws for fewer than two teeth.
    void derive_values();
    void shape_body();
    void shape_cog(int index);
    engine::Mesh build_prism() const;

    float half_cog_angle_rad = 0, blank_angle_rad = 0, blank_angle_deg = 0, cog_angle_rad = 0, cog_angle_deg = 0;
    float cog_side = 0;  ///< A tooth's width.
    std::shared_ptr<engine::Mesh> cylindrical_mesh;
    bool couldnt_clean = false;
    bool has_cleaned = false;  ///< There are no colliders, since `clear`.
};

}  // namespace game
