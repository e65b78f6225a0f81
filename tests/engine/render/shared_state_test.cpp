/*
 * Changes one piece of global render state at a time and compares fingerprints read before, during
 * and after. Each part supplies a function that makes its change and undoes it, and the undoing
 * must restore the first reading exactly, as the next round starts from there.
 */
#include <functional>

#include "engine/base/shared_state.h"
#include "engine/base/value.h"
#include "engine/render/material.h"
#include "engine/render/window.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

/// What outlasts a world is read part by part, so that a test that leaves a part changed fails by name.
TEST(SharedState, TellsEachPartThatATestMightLeaveChanged) {
    const std::shared_ptr<Material> named = Material::from_data(Value("dot"));
    const float unseen = render_settings().unseen_motion;
    struct Part {
        const char* name;
        std::function<void(bool changed)> set;
    };
    const Part parts[] = {
        {"the standard material", [](bool changed) { Material::standard()->keywords.set("PROBE", changed); }},
        {"material dot", [&](bool changed) { named->keywords.set("PROBE", changed); }},
        {"the global keywords", [](bool changed) { global_keywords().set("PROBE", changed); }},
        {"the shader globals",
         [](bool changed) {
             // clear() drops the globals altogether, so the reading returns to what it was only if
             // none were set at the start.
             if (changed)
                 shader_globals().set_float("_Probe", 1);
             else
                 shader_globals().clear();
         }},
        {"the render settings", [&](bool changed) { render_settings().unseen_motion = changed ? 2 * unseen : unseen; }},
    };
    for (const Part& part : parts) {
        const SharedState before = read_shared_state();
        ASSERT_TRUE(before.contains(part.name)) << part.name;
        part.set(true);
        const SharedState changed = read_shared_state();
        part.set(false);
        // One comparison checks both sides: the changed part must have a new fingerprint, and the
        // others must keep theirs. The name becomes a string so that text is compared, not
        // pointers.
        for (const auto& [name, fingerprint] : before)
            EXPECT_EQ(changed.at(name) != fingerprint, name == std::string(part.name)) << part.name << " and " << name;
        EXPECT_EQ(read_shared_state(), before) << part.name << " put back";
    }
}

}  // namespace
