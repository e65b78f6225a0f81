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

/// The table in docs/content.md: each mistake in one line, naming what the author wrote, with its unit and range.
TEST_F(Content, AContentMistakeNamesWhatTheAuthorWroteAndWhatIsAllowed) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Rigidbody: {mass: -3}", "3: mass must be at least 0.001 kg, not -3"},
        {"Catapult: {loading_seconds: -5}", "3: loading_seconds must be from 0 to 60 s, not -5"},
        {"Catapult: {loading_seconds: 2s}", "3: loading_seconds must be a number from 0 to 60 s, not '2s'"},
        {"BoxCollider: {size: [2, -1, 2]}", "3: item 2 of size must be at least 0 cm, not -1"},
        {"BoxCollider: {size: [2, zero, 2]}", "3: item 2 of size must be a number at least 0 cm, not 'zero'"},
        {"SphereCollider: {bounce: 1.5}", "3: bounce must be from 0 to 1, not 1.5"},
        {"Bumper: {launchAngle: 120}", "3: launchAngle must be from -90 to 90°, not 120"},
        {"RotatingSystem: {angle_0: 90deg}", "3: angle_0 must be a number in °, not '90deg'"},
        {"BoxCollider: {size: [2, 2]}", "3: size must be 3 numbers, not '[2, 2]'"},
        {"position: [-11, zero, 19]", "3: item 2 of position must be a number, not 'zero'"},
        {"Rigidbody: {mas: 2}", "3: Rigidbody has no field 'mas'; did you mean 'mass'?"},
        {"positon: [0, 1, 0]", "3: unknown component or setting 'positon'; did you mean 'position'?"},
        // A parameter is named as the author wrote it, and not as the field that the template gives it to.
        {"use: levels/base\nwith: {shots: three}", "4: shots must be a whole number at least 1, not 'three'"},
        {"use: kit/ramp\nwith: {length: -14}", "4: length must be at least 0 cm, not -14"},
        // A name that no template of the chain takes is suggested from all of them.
        {"use: kit/ramp\nwith: {lenght: 14}", "4: kit/ramp has no parameter 'lenght'; did you mean 'length'?"},
    };
    for (const auto& [yaml, message] : cases) {
        std::string body(yaml);
        for (std::size_t at = body.find('\n'); at != body.npos; at = body.find('\n', at + 1))
            body.insert(at + 1, 4, ' ');
        try {
            spawn(fmt::format("children:\n  Piece:\n    {}", body));
            ADD_FAILURE() << yaml << " loads";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.what(), fmt::format("<text>:{}", message));
        }
    }
    EXPECT_TRUE(root_objects().empty());
}

}  // namespace
