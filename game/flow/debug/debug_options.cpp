/*
 * Exposes the player's progress to the testers' console as named properties and methods. Property
 * edits are clamped where they are counts, then pass through `change`, which logs and announces
 * them before writing. The methods act on the progress directly, without that log or event.
 * Everything works on the one `TrackedInfos` instance, which must exist by the time the console
 * reads or writes a value.
 */
#include "game/flow/debug/debug_options.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/ui/debug_console.h"
#include "game/flow/progress/tracked_infos.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"

namespace game {
namespace {

TrackedInfos& progress() { return *TrackedInfos::instance; }

/// A count that each environment has. Its properties are named "<name>Env1" to "<name>Env3".
struct Count {
    std::string_view name;
    TrackedInfos::PerEnvironment TrackedInfos::* values;
    // Both ends are allowed values; an edit outside them is clamped, not refused.
    int lowest, highest;

    std::string property(int env) const { return fmt::format("{}Env{}", name, env + 1); }
};

constexpr Count counts[]{
    {"LevelUnlocked", &TrackedInfos::envLevelsUnlocked, 1, TrackedInfos::levels_each + 1},
    {"ArcadeLevelUnlocked", &TrackedInfos::envArcadeLevelsUnlocked, 0, TrackedInfos::arcade_levels_each},
    {"ArObjectUnlocked", &TrackedInfos::envElementsUnlocked, 0, TrackedInfos::elements_each},
};

}  // namespace

// Listeners run before the write, so during the event they can still read the old value from the
// progress while being handed the new one.
template <class T>
void DebugOptions::change(std::string_view name, T& stored, T value) {
    const engine::Value reported = engine::encode(value);
    engine::log_info("{} = {}", name, reported.to_string());
    PropertyChanged(name, reported);
    stored = value;
}

void DebugOptions::describe(engine::Describe<DebugOptions>& type) {
    type.property("CurrentServer", &DebugOptions::CurrentServer);
    type.property("IsOffline", &DebugOptions::IsOffline);
    type.property(
        "TutorialPhase", [] { return progress().tutorialPhase; },
        [](TutorialPhase phase) { Current().change("TutorialPhase", progress().tutorialPhase, phase); });
    type.property(
        "HardModeTutorialTriggered", [] { return progress().hardModeTutorialTriggered; },
        [](bool on) { Current().change("HardModeTutorialTriggered", progress().hardModeTutorialTriggered, on); });
    // At least one environment stays unlocked: entering 0 stores 1, and a number above the count
    // of environments stores that count. The event and the log carry the clamped number.
    type.property(
        "EnvUnlocked", [] { return progress().envsUnlocked; },
        [](int count) {
            Current().change("EnvUnlocked", progress().envsUnlocked,
                             std::clamp(count, 1, TrackedInfos::environment_count));
        });

    // Accessors cannot capture, so each of the nine gets its own from its number.
    const auto add_count = [&type]<int number>() {
        // Numbers run through the environments first, then the counts. With three environments,
        // number 4 gives env 4 % 3 = 1 and count 4 / 3 = 1, hence "ArcadeLevelUnlockedEnv2".
        constexpr int env = number % TrackedInfos::environment_count;
        // Static, so that the accessors below can use it without a capture.
        static constexpr Count count = counts[number / TrackedInfos::environment_count];
        type.property(
            count.property(env), [] { return (progress().*count.values)[env]; },
            [](int value) {
                Current().change(count.property(env), (progress().*count.values)[env],
                                 std::clamp(value, count.lowest, count.highest));
            });
    };
    // Turns the run of numbers into template arguments and registers one property for each. A new
    // row in `counts` is picked up here through its size.
    [&]<int... numbers>(std::integer_sequence<int, numbers...>) {
        (add_count.template operator()<numbers>(), ...);
    }(std::make_integer_sequence<int, std::size(counts) * TrackedInfos::environment_count>());

    type.method("UnlockAllLevels", &DebugOptions::UnlockAllLevels);
    type.method("UnlockAllARObject", &DebugOptions::UnlockAllARObject);
    type.method("ResetAll", &DebugOptions::ResetAll);
    type.method("ResetArcadeCompleted", &DebugOptions::ResetArcadeCompleted);
    type.method("Save", &DebugOptions::Save);
}

// Created at the first call and kept until the program ends, so the console can hold its address.
DebugOptions& DebugOptions::Current() {
    static DebugOptions options;
    return options;
}

// Goes by the address alone: ".dev" anywhere in it means "Dev", and whatever lacks it counts as
// "Prod".
std::string DebugOptions::CurrentServer() const {
    return vexo::HubFields::instance()->rest_server_address.find(".dev") == std::string::npos ? "Prod" : "Dev";
}

bool DebugOptions::IsOffline() const { return vexo::HubFields::instance()->force_offline; }

void DebugOptions::UnlockAllLevels() {
    progress().envsUnlocked = TrackedInfos::environment_count;
    progress().envLevelsUnlocked.fill(TrackedInfos::levels_each);
}

void DebugOptions::UnlockAllARObject() { progress().envElementsUnlocked.fill(TrackedInfos::elements_each); }

void DebugOptions::ResetAll() {
    // Does nothing while no user is logged in.
    if (vexo::LoggedUser::UserLoggedIn()) progress().ClearAllData();
}

void DebugOptions::ResetArcadeCompleted() { progress().arcadeLevelCompleted.fill(0); }

void DebugOptions::Save() { progress().NuboSave(); }

ENGINE_TYPE(DebugOptionsConsole);

void DebugOptionsConsole::on_create() {
    // The console gets the type's description along with the object, and through these finds the
    // properties and methods registered in `describe`.
    object().add<engine::ui::DebugConsole>()->options = {&engine::type_of<DebugOptions>(), &DebugOptions::Current()};
}

}  // namespace game
