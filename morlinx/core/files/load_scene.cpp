#include "morlinx/core/files/load_scene.h"

#include "engine/scene/scene.h"
#include "morlinx/core/log.h"

namespace zun {

std::string LoadScene(std::string_view sceneToLoad) {
    std::string leaving = engine::active_scene().name();
    Log::Info(fmt::format("Loading new scene {} leaving scene {}", sceneToLoad, leaving));
    engine::load_scene(sceneToLoad);
    return leaving;
}

}  // namespace zun
