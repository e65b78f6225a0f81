#include "engine/base/yaml.h"
#include "engine/scene/lifecycle.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;
using Content = support::WorldTest;

/// Applies every setting, reference and bound call, and runs no callback. The boot scene's objects stand by for
/// those references that lead to them.
TEST_F(Content, EveryFileLoads) {
    auto& lifecycle = detail::Lifecycle::get();
    const auto build_scene = [&](const Value& data) {
        return lifecycle.build(detail::read_blueprint(data, "").children, nullptr, &active_scene());
    };
    if (file_exists(content_path("scenes/Boot.yaml"))) {
        for (Object* root : build_scene(content_yaml("scenes/Boot.yaml"))) make_persistent(*root);
    }

    for (const std::string& path : list_files_recursively(content_folder())) {
        if (!path.ends_with(".yaml")) continue;
        try {
            const Value& data = content_yaml(path);
            if (path.starts_with("scenes/")) lifecycle.destroy_now(build_scene(data));
            if (path.starts_with("templates/")) destroy_now(instantiate(Template::from_data(data), {.active = false}));
        } catch (const std::exception& error) {
            ADD_FAILURE() << path << ": " << error.what();
        }
    }
}

}  // namespace
