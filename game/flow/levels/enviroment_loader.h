#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace game {

/// Swaps the environment scene that lies on top of "Game", behind a black fade. It survives scene loads.
class EnviromentLoader : public engine::Component {
public:
    using Action = std::function<void()>;

    static inline engine::Ref<EnviromentLoader> instance;  ///< The first one created.

    std::string lastSceneLoaded;

    static void describe(engine::Describe<EnviromentLoader>& type);

    /// Loads the current environment and makes it the active scene, so that what `actionToDo` creates goes away with
    /// it. `extraAction` runs once the screen is uncovered. Either may be empty. It stalls while the game is paused.
    engine::Routine LoadEnviroment(Action actionToDo, Action extraAction, bool fadeOut);
    /// Until the screen is uncovered.
    bool loading() const { return !load_.expired(); }
    /// Nothing unless an environment is the active scene.
    void UnloadLastLevel();
    static std::string GetEnviromentSceneName();

private:
    void on_create() override;

    std::weak_ptr<void> load_;  ///< Held by the routine, which can be stopped at any wait.
};

}  // namespace game
