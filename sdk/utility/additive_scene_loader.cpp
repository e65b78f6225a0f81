#include "sdk/utility/additive_scene_loader.h"

#include "engine/base/yaml.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace nubo {

ENGINE_TYPE(AdditiveSceneLoader);

void AdditiveSceneLoader::on_create() {
    engine::Clock::set_frame_rate(60);
    const auto count = static_cast<int>(engine::content_yaml("project.yaml")["scenes"].size());
    for (int index = 1; index < count; ++index) engine::load_scene(index, engine::LoadMode::additive);
    set_enabled(false);
}

}  // namespace nubo
