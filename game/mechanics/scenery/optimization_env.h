#pragma once

// Holds OptimizationEnv and OptimizationRules.

#include <map>
#include <memory>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace game {

/// Draws an environment's still scenery cheaply: what `OptimizationRules` register is merged into one mesh for each
/// material. It must be created before them, so put it on the scene's first object.
///
/// The environment loader asks for the merge. In a scene opened without the game, it merges as it starts.
class OptimizationEnv : public engine::Component {
public:
    using Material = std::shared_ptr<engine::Material>;

    static inline engine::Ref<OptimizationEnv> I;  ///< The newest.

    /// Registers with `I`; false without that, a material or a renderer. A material's first registration settles its
    /// shadows.
    static bool AddObject(const Material& material, engine::Ref<engine::MeshRenderer> filter, bool casts,
                          bool receives);
    void AddMesh(const Material& material, engine::Ref<engine::MeshRenderer> filter);

    /// The registrations stay, so a second call makes a second set.
    void CreateMeshes();
    /// A root of the active scene, named "MAT_" and the material's name.
    void CreateNewMesh(const Material& material);

private:
    void on_create() override { I = *this; }
    void on_start() override;

    std::map<Material, std::vector<engine::Ref<engine::MeshRenderer>>> materials;
    std::map<Material, bool> cast, recieve;
    std::vector<Material> in_order_;  ///< Of registration: the maps' own order differs from run to run.
};

/// Hands every shown mesh at and below its object to the `OptimizationEnv`, and deactivates those objects. Their
/// colliders and scripts stop with them, so keep the ground and whatever moves out of it.
class OptimizationRules : public engine::Component {
public:
    bool castShadows = true, recieveShadows = true;

    static void describe(engine::Describe<OptimizationRules>& type);

private:
    void on_create() override;
};

}  // namespace game
