/*
 * Replaces one environment scene with another in a single routine, calling back once while the
 * screen is black and once after it clears. `lastSceneLoaded` carries the name from one load to
 * the next.
 */
#include "game/flow/levels/enviroment_loader.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/mechanics/scenery/optimization_env.h"

namespace game {

void EnviromentLoader::describe(engine::Describe<EnviromentLoader>& type) {
    type.property("lastSceneLoaded", &EnviromentLoader::lastSceneLoaded);
}
ENGINE_TYPE(EnviromentLoader);

void EnviromentLoader::on_create() {
    if (!instance) instance = this;
    engine::make_persistent(object());
}

std::string EnviromentLoader::GetEnviromentSceneName() {
    const int env = TrackedInfos::instance->envIndex;
    // Index 0 and anything else unlisted fall back to "Env1".
    return env == 1 ? "Env2" : env == 2 ? "Env3" : "Env1";
}

void EnviromentLoader::UnloadLastLevel() {
    if (engine::active_scene().name().find("Env") != std::string::npos) engine::unload_scene(lastSceneLoaded);
}

engine::Routine EnviromentLoader::LoadEnviroment(Action actionToDo, Action extraAction, bool fadeOut) {
    // The routine holds the one strong reference. When it ends or is stopped, the reference goes
    // with it and `loading()` turns false.
    const auto under_way = std::make_shared<bool>();
    load_ = under_way;
    // Must come before the next line, which overwrites the name of the scene to unload.
    UnloadLastLevel();
    lastSceneLoaded = GetEnviromentSceneName();
    if (fadeOut) co_await FadeEffectManager::FadeEffect(engine::Color::black, 0.5f, true);
    co_await engine::seconds(0.5);

    co_await engine::load_scene(lastSceneLoaded, engine::LoadMode::additive);
    engine::set_active_scene(*engine::find_scene(lastSceneLoaded));
    if (actionToDo) actionToDo();
    if (OptimizationEnv::I) OptimizationEnv::I->CreateMeshes();
    co_await engine::seconds(0.5);

    co_await FadeEffectManager::FadeEffect(engine::Color::black, 0.5f, false);
    if (extraAction) extraAction();
}

}  // namespace game
