/*
 * Merges scenery renderers that share a material into one mesh for each material. As
 * OptimizationRules is created, it passes the enabled renderers below it to the static AddObject,
 * which files them in the maps of the current OptimizationEnv; CreateMeshes later builds one new
 * object for each material on file. Rules that run before an OptimizationEnv exists register
 * nothing, and their objects stay active and unmerged.
 */
#include "game/mechanics/scenery/optimization_env.h"

#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "game/flow/state/game_manager.h"

namespace game {

ENGINE_TYPE(OptimizationEnv);

bool OptimizationEnv::AddObject(const Material& material, engine::Ref<engine::MeshRenderer> filter, bool casts,
                                bool receives) {
    if (!I || !material || !filter) return false;
    I->AddMesh(material, filter);
    // try_emplace keeps a value that is already there: a material registered with casts true and
    // later with casts false still casts shadows once merged.
    I->cast.try_emplace(material, casts);
    I->recieve.try_emplace(material, receives);
    return true;
}

void OptimizationEnv::AddMesh(const Material& material, engine::Ref<engine::MeshRenderer> filter) {
    // This test has to come before the next line, where operator[] creates the key. The other way
    // round, no material would reach in_order_ and nothing would be merged.
    if (!materials.contains(material)) in_order_.push_back(material);
    materials[material].push_back(filter);
}

void OptimizationEnv::CreateMeshes() {
    for (const Material& material : in_order_) CreateNewMesh(material);
}

void OptimizationEnv::CreateNewMesh(const Material& material) {
    std::vector<engine::Mesh::Placed> pieces;
    for (const auto& filter : materials.at(material)) {
        if (filter) pieces.push_back({filter->mesh.get(), filter->object().local_to_world()});
    }
    engine::create_object("MAT_" + material->name)->add<engine::MeshRenderer>([&](engine::MeshRenderer& merged) {
        merged.mesh = std::make_shared<engine::Mesh>(engine::Mesh::combine(pieces));
        merged.set_shared_material(material);
        merged.casts_shadows = cast[material];
        merged.receives_shadows = recieve[material];
    });
}

void OptimizationEnv::on_start() {
    // With a GameManager the merge is left to whoever calls CreateMeshes; merging here too would
    // draw the scenery twice.
    if (!GameManager::instance) CreateMeshes();
}

void OptimizationRules::describe(engine::Describe<OptimizationRules>& type) {
    type.field("castShadows", &OptimizationRules::castShadows);
    type.field("recieveShadows", &OptimizationRules::recieveShadows);
}
ENGINE_TYPE(OptimizationRules);

void OptimizationRules::on_create() {
    for (const auto& renderer : object().get_all_in_children<engine::MeshRenderer>(engine::Inactive::include)) {
        if (!renderer->enabled()) continue;
        // Only an accepted renderer is hidden. A refused one, such as one without a material, goes
        // on drawing itself.
        if (OptimizationEnv::AddObject(renderer->shared_material(), renderer, castShadows, recieveShadows)) {
            renderer->object().set_active(false);
        }
    }
}

}  // namespace game
