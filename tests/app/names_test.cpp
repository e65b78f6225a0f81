// Sounds, states, objects and texts are asked for by name, and most of them fail silently when the name is wrong.

#include <gmock/gmock.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/yaml.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/type.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/localization/text_tables.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;
using testing::IsEmpty;
using Names = std::set<std::string>;

/// The lines of all such files under the repository's folders.
std::vector<std::string> lines_of(std::initializer_list<const char*> folders, std::string_view extension) {
    std::vector<std::string> lines;
    for (const char* name : folders) {
        // The source folders are siblings of the content folder.
        const std::string folder = fmt::format("{}/../{}", content_folder(), name);
        for (const std::string& file : list_files_recursively(folder)) {
            // Paths here are relative to the folder, so this leaves out its own models folder and
            // not one deeper down.
            if (!file.ends_with(extension) || file.starts_with("models/")) continue;
            std::istringstream text(read_text(folder + "/" + file).value());
            for (std::string line; std::getline(text, line);) lines.push_back(line);
        }
    }
    return lines;
}

/// What the pattern's group matches. A pattern that finds nothing has fallen behind the code, and fails.
Names matches(const std::vector<std::string>& lines, const char* pattern) {
    const std::regex expression(pattern);
    Names found;
    // Each line is searched alone, so a call whose name stands on the next line is not found. One
    // line may give several names, and the set keeps each once.
    for (const std::string& line : lines) {
        for (std::sregex_iterator match(line.begin(), line.end(), expression), end; match != end; ++match) {
            found.insert((*match)[1]);
        }
    }
    EXPECT_FALSE(found.empty()) << pattern;
    return found;
}

// Works on its own copy of the wanted names and returns what is left after the known ones are
// taken out, so a failed IsEmpty() prints just the wrong names.
Names missing(Names wanted, const Names& there) {
    std::erase_if(wanted, [&](const std::string& name) { return there.contains(name); });
    return wanted;
}

// Gives each test the lines of code and content in which names are asked for, and a walk over the
// built content in which objects and animators are found. The code is read from .cpp files only,
// so a name written in a header is not checked.
class EverythingNamed : public support::WorldTest {
protected:
    /// Every object of every scene and template, with its settings applied and no callback run.
    static void visit_content(const std::function<void(Object&)>& visit) {
        auto& lifecycle = detail::Lifecycle::get();
        const auto build_scene = [&](const std::string& path) {
            return lifecycle.build(detail::read_blueprint(content_yaml(path), "").children, nullptr, &active_scene());
        };
        // Stays for the whole walk, so that references into the boot scene find their objects.
        // These copies are not visited; the loop builds the boot scene again and visits that.
        for (Object* root : build_scene("scenes/Boot.yaml")) make_persistent(*root);

        for (const std::string& path : list_files_recursively(content_folder())) {
            SCOPED_TRACE(path);
            if (path.starts_with("scenes/")) {
                const std::vector<Object*> roots = build_scene(path);
                // The objects are destroyed right after the visit, so a visitor may keep their
                // names but no references to them.
                for (Object* root : roots) root->walk(Inactive::include, visit);
                lifecycle.destroy_now(roots);
            } else if (path.starts_with("templates/")) {
                // Inactive, so that no callback runs; the walk must then include inactive objects,
                // or it would skip this root.
                const auto root = instantiate(Template::from_data(content_yaml(path)), {.active = false});
                root->walk(Inactive::include, visit);
                destroy_now(root);
            }
        }
    }

    const std::vector<std::string> code = lines_of({"game", "vexo"}, ".cpp"), content = lines_of({"content"}, ".yaml");
};

TEST_F(EverythingNamed, IsAClipOfTheCatalogue) {
    // The group takes the name in a call such as play_sound("Cage_Open"). A name passed in a
    // variable is not seen.
    Names wanted = matches(code, R"re((?:PlaySample\w*|PlayDelayed|Music|play_sound)\("(\w+)")re");
    // Rows of a table: an Interactive_ name followed by a number, which may be negative.
    wanted.merge(matches(code, R"re(\{"(Interactive_\w+)", -?\d)re"));
    wanted.merge(matches(content, R"((?:PlayAudio|AudioManager\.\w+), with: \[?(\w+))"));
    wanted.merge(matches(content, R"((?:sampleName|audioToPlay|Sinkhole.*sound): (\w+))"));
    // The code puts these together from a number.
    wanted.insert({"Music_InGame_Env1", "Music_InGame_Env2", "Music_InGame_Env3", "FX_Star_01", "FX_Star_02",
                   "FX_Star_03", "Cracking_wood_00", "Cracking_wood_01", "Poacher_idle_0", "Poacher_idle_1",
                   "Poacher_idle_2", "Poacher_idle_3", "Poacher_idle_4"});

    const auto audio = spawn("use: game/audio")->get<game::AudioManager>();
    for (const std::string& name : wanted) {
        const auto clip = audio->clip(name);
        EXPECT_TRUE(clip && clip->length() > 0) << name;
    }
}

TEST_F(EverythingNamed, IsAStateOfItsAnimator) {
    // A component type that plays states of an animator which one of its fields leads to. The
    // names of the states come from other fields or from the code.
    struct Use {
        const char* type;
        const char* animator;             ///< The field that leads to it.
        std::vector<const char*> fields;  ///< Those that hold the name of a state.
        std::vector<const char*> states;  ///< Those that the code names.
    };
    const Use uses[] = {
        {"Activatable_Animator", "animator", {"state_name", "secondStateName"}, {}},
        {"GenericGamePopup", "anim", {"openAnim", "closeAnim"}, {}},
        {"ParentalNotificationManager", "notificationAnimator", {"openAnimation", "closeAnimation"}, {}},
        {"Nubo", "animator", {"show_popup_animation_state_name", "hide_popup_animation_state_name"}, {}},
        {"Cage", "cageAnimator", {}, {"Female_Idle", "Female_Open", "Male_Idle", "Male_Open"}},
        {"GUI_InGameHUD", "timesOutAnim", {}, {"TimeOut_in"}},
        {"GUI_InGameHUD", "hintAnimator", {}, {"NotEnoughBanana"}},
        {"GUI_InGameHUD", "arcadeScoreAnimator", {}, {"Enter", "Exit"}},
        {"GUI_PoacherController", "anim", {}, {"Idle 0", "Idle 1", "Idle 2", "Idle 3", "Idle 4"}},
    };

    // Clip names and triggers of all the content, for the loose check at the end.
    Names anywhere;
    visit_content([&](Object& object) {
        if (const auto animator = object.get<Animator>()) {
            for (const AnimationClip* clip : animator->clips()) anywhere.insert(clip->name);
            if (!animator->when.is_map()) return;
            for (const auto& [trigger, state] : animator->when.entries()) anywhere.insert(trigger);
        }
    });
    visit_content([&](Object& object) {
        for (const Use& use : uses) {
            const Ref<Component> user = component_of_type(object, type_named(use.type));
            if (!user) continue;
            // Reads a field of this component by name, so one loop serves all the types in the
            // table.
            const auto read = [self = instance_of(*user)](const char* name) {
                return self.type->field(name).get(self.address);
            };
            const auto* animator = dynamic_cast<const Animator*>(read(use.animator).as_entity().get());
            // The field may lead to no animator in this object; there is then nothing to check
            // against.
            if (!animator) continue;
            Names states(use.states.begin(), use.states.end());
            for (const char* field : use.fields) states.insert(read(field).as_text());
            states.erase("");
            for (const auto& state : states) EXPECT_TRUE(animator->find_clip(state)) << object.path() << ": " << state;
        }
    });
    // The pattern does not tell which animator such a call reaches, so a name passes if any clip
    // or trigger in the content has it. The table above is the strict check.
    EXPECT_THAT(missing(matches(code, R"re((?:->play|set_trigger|PlayAnimTransition)\("([^"]+)")re"), anywhere),
                IsEmpty());
}

TEST_F(EverythingNamed, IsAnObjectSceneOrTemplateOfTheContent) {
    Names objects{"FadeCanvas"};  // It is only hidden if it is there.
    visit_content([&](Object& object) {
        objects.insert(object.name());
        // Lets a lookup by Parent/Child succeed. Only one level is kept, so a path of three names
        // would be reported as missing.
        if (object.parent()) objects.insert(object.parent()->name() + "/" + object.name());
    });
    const char* lookup = R"re((?:find_object|->find|(?:object\(\)|parent|Transform)\.find)\("([^"]+)")re";
    EXPECT_THAT(missing(matches(code, lookup), objects), IsEmpty());

    for (const std::string& scene : matches(code, R"re((?:LoadScene|load_scene)\("(\w+)")re")) {
        EXPECT_THAT(scene_names(), testing::Contains(scene));
    }
    for (const std::string& path : matches(code, R"re(Template::load\("([^"]+)")re")) {
        EXPECT_TRUE(Template::find(path)) << path;
    }
}

TEST_F(EverythingNamed, IsATextInEveryLanguageWithItsPlaceholders) {
    // Matches a key such as _._0012 or C_._0012.
    constexpr const char* key_pattern = R"((C?_\._\d{4}))";
    Names keys = matches(code, key_pattern);
    keys.merge(matches(content, key_pattern));

    game::TextTables tables(content_path("texts"));
    for (const std::string& key : keys) {
        // Holds the differing counts of #. Three languages with one # each leave {1}; if a fourth
        // has two, it becomes {1, 2} and the check below fails.
        std::set<std::ptrdiff_t> placeholders;
        for (const std::string_view language : tables.languages) {
            tables.change_language(language);
            const std::string* text = tables.find(key);
            EXPECT_TRUE(text && !text->empty()) << key << " in " << language;
            if (text) placeholders.insert(std::ranges::count(*text, '#'));
        }
        EXPECT_LE(placeholders.size(), 1u) << key;
    }
}

}  // namespace
