#pragma once

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/tutorials/steps/tutorial_instance.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/tutorials/visuals/ui_tutorial_panel_manager.h"
#include "tests/game/game_test.h"

namespace support {

/// The game scene with its tutorial manager and overlay, for a child who has nothing left to be taught unasked.
class LessonTest : public GameTest {
protected:
    LessonTest() { open_menu(); }

    /// Queues a group whose children are `steps`, a YAML map.
    engine::Ref<engine::Object> teach(std::string_view steps, std::string_view name = "Lesson") {
        return spawn(fmt::format("{{use: ui/canvas, name: {}, TutorialGroup: {{Phase: COMPLETED}}, children: {}}}",
                                 name, steps));
    }

    static std::string current() {
        const auto step = manager().CurrentInstance();
        return step ? step->object().name() : "";
    }
    /// Until that step has been entered and shows; the empty name waits for none to be current.
    [[nodiscard]] bool reaches(std::string_view name, double seconds = 1) {
        const bool reached = run_until([&] { return current() == name; }, seconds);
        step(4);
        return reached;
    }
    [[nodiscard]] bool stays(std::string_view name, double seconds = 0.5) {
        return !run_until([&] { return current() != name; }, seconds);
    }

    static game::TutorialManager& manager() { return *game::TutorialManager::instance; }
    static game::UITutorialPanelManager& overlay() { return *manager().tutorialPanel; }
    static bool shown(const game::BoxRef& box) { return box->object().active_in_hierarchy(); }
    static bool exists(std::string_view name) { return static_cast<bool>(engine::find_object(name)); }
};

}  // namespace support
