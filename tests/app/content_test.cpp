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

/// The table in docs/content.md.
TEST_F(Content, AKitNumberOutsideItsRangeSaysWhatIsAllowed) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Rigidbody: {mass: -3}", "mass must be at least 0.001 kg, not -3"},
        {"Catapult: {loading_seconds: -5}", "loading_seconds must be from 0 to 60 s, not -5"},
        {"Catapult: {loading_seconds: 2s}", "loading_seconds must be a number from 0 to 60 s, not '2s'"},
        {"BoxCollider: {size: [2, -1, 2]}", "size must be at least 0 cm, not -1"},
        {"SphereCollider: {bounce: 1.5}", "bounce must be from 0 to 1, not 1.5"},
        {"Bumper: {launchAngle: 120}", "launchAngle must be from -90 to 90°, not 120"},
        {"RotatingSystem: {angle_0: 90deg}", "angle_0 must be a number in °, not '90deg'"},
        {"BoxCollider: {size: [2, 2]}", "expected 3 numbers, not '[2, 2]'"},
        {"Rigidbody: {mas: 2}", "Rigidbody has no field 'mas'; did you mean 'mass'?"},
    };
    for (const auto& [yaml, message] : cases) {
        try {
            spawn(fmt::format("children:\n  Piece:\n    {}", yaml));
            ADD_FAILURE() << yaml << " loads";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.what(), fmt::format("<text>:3: {}", message));
        }
    }
    EXPECT_TRUE(root_objects().empty());
}

}  // namespace
