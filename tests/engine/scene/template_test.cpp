/*
 * Spawns objects from YAML and checks what they hold, how copies differ from their originals, and
 * how mistakes are reported. `write` puts templates in files that `use` can reach, and `error_of`
 * turns a refusal into text to compare. The probes' shared diary shows which callbacks ran, so an
 * empty one proves that nothing came to life.
 */
#include <gmock/gmock.h>

#include "engine/base/yaml.h"
#include "engine/scene/describe.h"
#include "engine/scene/parameters.h"
#include "engine/scene/type.h"
#include "tests/engine/scene/probe.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

struct Shape : Component {
    float size = 1;
    static void describe(Describe<Shape>& type) { type.field("size", &Shape::size); }
};
ENGINE_TYPE(Shape);

struct Ball : Shape {
    float bounce = 0;
    int hits = 0;  ///< State, which a copy starts afresh.
    static void describe(Describe<Ball>& type) {
        // Takes in the fields of Shape, so that `size` can be set under `Ball` in YAML.
        type.extends<Shape>();
        type.field("bounce", &Ball::bounce);
        type.field("hits", &Ball::hits).not_copied();
    }
};
ENGINE_TYPE(Ball);

// Counting from 1 leaves `Rung{}`, which is 0, without an enumerator.
enum class Rung { first = 1, second };

class Templates : public support::WorldTest {
protected:
    /// Writes a template beside the test's data, and returns the path by which `use` reaches it.
    std::string write(const std::string& name, std::string_view yaml) {
        EXPECT_TRUE(write_file(fmt::format("{}/{}.yaml", data.path(), name), yaml));
        // A Unix path with ".." resolves only through folders that exist, and the returned path
        // climbs out of this one.
        make_folder(content_path("templates"));
        std::string up = "..";
        // One ".." leaves `templates`, and one more for each slash leaves the content folder, up
        // to the root. With content in /a/b and data in /tmp/t, "lamp" becomes
        // ../../../tmp/t/lamp. Both folders must be absolute paths.
        for (const char c : content_folder()) up += c == '/' ? "/.." : "";
        return fmt::format("{}{}/{}", up, data.path(), name);
    }

    // Catches ContentError alone; any other exception escapes and fails the test.
    std::string error_of(std::string_view yaml) {
        try {
            spawn(yaml);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(Templates, UseOverrideAndReferToEachOther) {
    // A null argument counts as not given: `shots` then keeps the 3 that Probe::Limits starts
    // with. `Bulb` is found by name although it lies a level down, under Post.
    const std::string lamp = write("lamp", R"(
        params: {watch: Bulb, shots: null}
        Probe: {target: <watch>, limits: {shots: <shots>, seconds: 5}, friends: [Bulb]}
        children:
          Post: {children: {Bulb: {Probe: {mood: cross}}, Rust: {}}})");
    // Changed overrides field by field: `seconds: 6` joins the `shots: 9` that came in through the
    // parameter, and does not replace the whole of `limits`. Its `watch` names an object outside
    // the template, in its sibling Plain. Children are addressed by path, and `remove` drops one.
    // The doubled braces are for fmt.
    const Ref<Object> root = spawn(fmt::format(R"(
        children:
          Plain: {{use: {0}}}
          Changed:
            use: {0}
            with: {{watch: Plain/Post, shots: 9}}
            Probe: {{limits: {{seconds: 6}}}}
            children: {{Post/Bulb: {{Probe: {{mood: default}}}}, Post/Rust: remove}})",
                                               lamp));

    const Ref<Probe> plain = root->find("Plain")->get<Probe>(), changed = root->find("Changed")->get<Probe>();
    EXPECT_EQ(plain->target, root->find("Plain/Post/Bulb"));
    EXPECT_EQ(changed->target, root->find("Plain/Post"));
    EXPECT_EQ(read_path("Plain:Probe.limits").to_string(), "{shots: 3, seconds: 5}");
    EXPECT_EQ(read_path("Changed:Probe.limits").to_string(), "{shots: 9, seconds: 6}");
    EXPECT_EQ(read_path("Plain:Probe.friends.0.mood").as_text(), "cross");
    // The list has one friend, so index 1 is just past its end.
    EXPECT_THAT([] { read_path("Plain:Probe.friends.1"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("there is no '1'")));
    EXPECT_EQ(changed->friends.at(0)->mood, Probe::Mood::default_);
    // No enumerator has the value 9, so it must be written as a number and not lost.
    changed->friends.at(0)->mood = static_cast<Probe::Mood>(9);
    EXPECT_TRUE(read_path("Changed:Probe.friends.0.mood").is_number()) << "a choice without a name";
    EXPECT_TRUE(encode(Rung{}).is_number()) << "nor has 0 among choices that count from 1";
    EXPECT_EQ(encode(Rung::second).as_text(), "second");
    EXPECT_FALSE(root->find("Changed/Post/Rust"));
}

TEST_F(Templates, AComponentIsFoundAndSetAsTheTypeThatItExtends) {
    const Ref<Object> ball = spawn("Ball: {size: 3, bounce: 0.5}");
    EXPECT_TRUE(type_of<Ball>().extends(type_of<Shape>()) && type_of<Ball>().extends(type_of<Component>()));
    EXPECT_FALSE(type_of<Shape>().extends(type_of<Ball>()));
    const Ref<Component> shape = component_of_type(*ball, type_of<Shape>());
    ASSERT_TRUE(shape);
    // The same address: what is found as a Shape is the Ball itself, not a part or a copy.
    EXPECT_EQ(&*shape, &*ball->get<Ball>());
    EXPECT_EQ(ball->get<Ball>()->size, 3);
    EXPECT_EQ(ball->get<Ball>()->bounce, 0.5f);
    // The last argument is an index among the matches from 0, and there is no second Shape.
    EXPECT_FALSE(component_of_type(*ball, type_of<Shape>(), 1));
}

TEST_F(Templates, ParametersDoSumsAndLeaveMarkupAlone) {
    // With size [2, 6] and n 4, `size.y` is 6, so 6/2+0.5 gives 3.5, and 4*-1 gives -4. `<b>`
    // names no parameter and stays as markup. Keys are filled in too, and a parameter that stands
    // alone keeps its type, here a list.
    const Value result = with_parameters(parse_yaml("[<size.y/2+0.5>, <n*-1>, <b>level <n></b>, {slot <n>: <size>}]"),
                                         parse_yaml("{size: [2, 6], n: 4}"));
    EXPECT_EQ(result.to_string(), "[3.5, -4, <b>level 4</b>, {slot 4: [2, 6]}]");
}

TEST_F(Templates, BoundCallsAndReferencesFollowACopy) {
    const Ref<Object> outside = create_object("Outside");
    // The first call has no `with` and passes on the event's own argument; the other two pass
    // their fixed one instead.
    const Ref<Object> original = spawn(R"(
        Probe:
          target: //Outside
          friends: [Child]
          on_poke:
            - {object: Child, call: Probe.note}
            - {call: Probe.note, with: poked}
            - {object: Child, call: Object.active, with: false}
        children: {Child: {Probe: {}}})");
    const Ref<Object> copy = instantiate(*original);
    // New names tell the copy's notes from the original's, and show that its references hold
    // objects and are not looked up by name again.
    copy->set_name("Copy");
    copy->child(0).set_name("Twin");
    // Drops what spawning and copying noted.
    Probe::read_diary();

    copy->get<Probe>()->on_poke(7);
    // Calls run in the order listed: 7 reaches the twin as text, and the last call deactivates it,
    // which notes "disable". Had the calls still pointed into the original, "Child" would appear
    // here.
    EXPECT_EQ(Probe::read_diary(), "Twin.7 Copy.poked Twin.disable");
    // A reference to something outside the copied tree is kept, while one inside it moves to the
    // copy's own child.
    EXPECT_EQ(copy->get<Probe>()->target, outside);
    EXPECT_EQ(copy->get<Probe>()->friends.at(0), copy->child(0).get<Probe>());

    const Ref<Object> single = spawn("{name: Single, Probe: {on_poke: [{call: Probe.note, with: once}]}}");
    Probe::read_diary();
    single->get<Probe>()->on_poke(1);
    EXPECT_EQ(Probe::read_diary(), "Single.once") << "a list of one call";
}

TEST_F(Templates, ACopyTakesTheSettingsButNotTheState) {
    const Ref<Object> original = spawn(
        "{tag: ball, position: [1, 2, 3], rotation: [0, 90, 0], scale: 2, Ball: {size: 2, bounce: 0.5, hits: 3}}");
    const Ref<Object> copy = instantiate(*original);
    EXPECT_EQ(copy->tag(), "ball");
    EXPECT_EQ(copy->local_position(), original->local_position());
    EXPECT_EQ(copy->local_rotation(), original->local_rotation());
    EXPECT_EQ(copy->local_scale(), Vec3(2, 2, 2));
    EXPECT_EQ(copy->get<Ball>()->size, 2);
    EXPECT_EQ(copy->get<Ball>()->bounce, 0.5f);
    // The original was given 3, so 0 shows that `not_copied` left the field at its initial value.
    EXPECT_EQ(copy->get<Ball>()->hits, 0);
}

TEST_F(Templates, CanBeReadWithoutBeingInstantiated) {
    const Template source = Template::from_data(parse_yaml("{Probe: {limits: {shots: 8}, target: .}}"));
    EXPECT_EQ(source.read<Probe>()->limits.shots, 8);
    // A probe was built to be read, yet it got none of the callbacks that note something.
    EXPECT_EQ(Probe::read_diary(), "");
}

TEST_F(Templates, AMistakeNamesItsLineAndLeavesNothingBehind) {
    // The path is known only once `write` returns, so the file is first written empty and then
    // again with a child that uses the file itself.
    const std::string loop = write("loop", "");
    write("loop", fmt::format("children: {{Again: {{use: {}}}}}", loop));
    // Most mistakes stand on the second line or later, so that a message which always named the
    // first would fail. The stray bracket is checked for its line alone.
    const std::pair<std::string, std::string> cases[] = {
        {"name: A\nProbbe: {}", "<text>:2: unknown component or setting 'Probbe'; did you mean 'Probe'?"},
        {"Probe:\n  shy: true\n  mod: calm", "<text>:3: Probe has no field 'mod'"},
        {"Probe:\n  mood: sleepy", "<text>:2: unknown choice 'sleepy'; there are: calm, cross, default"},
        {"Probe:\n  limits: {shots: many}", "<text>:2: shots must be a whole number, not 'many'"},
        {"Probe:\n  target: Nowhere", "<text>:2: there is no object 'Nowhere'"},
        {"Probe:\n  on_poke: Probe.nose", "<text>:2: Probe has no method 'nose'"},
        {"Probe:\n  on_poke: {call: Probe.shy, args: []}", "<text>:2: Probe.shy needs more arguments"},
        {"children:\n  A/B: {}", "<text>:2: there is no 'A' here"},
        {"name: A\nuse: no/such", "<text>:2: there is no content/templates/no/such.yaml"},
        {"name: A\nname: B", "<text>:2: 'name' is given twice"},
        {"name: A\nposition: [1, 2]]", "<text>:2: "},
        {"use: " + loop, "includes itself"},
    };
    for (const auto& [yaml, message] : cases) EXPECT_THAT(error_of(yaml), testing::HasSubstr(message));
    // Some cases fail after a valid `name` or component, so these two checks show that no
    // half-built object stays and no callback ran.
    EXPECT_TRUE(root_objects().empty());
    EXPECT_EQ(Probe::read_diary(), "");
}

/// Unknown arguments pass down the chain of `use`: a typo is told at the template that the author named, with a
/// suggestion from every template below it.
TEST_F(Templates, AnArgumentThatNoTemplateOfTheChainTakesIsSuggestedFromAllOfThem) {
    const std::string base = write("base", "params: {height: 1}\nProbe: {limits: {shots: <height>}}");
    const std::string middle = write("middle", fmt::format("params: {{width: 2}}\nuse: {}", base));
    const std::string top = write("top", fmt::format("use: {}\nwith: {{widht: 3}}", middle));
    EXPECT_THAT(
        error_of("use: " + top),
        testing::EndsWith(fmt::format("top.yaml:2: {} has no parameter 'widht'; did you mean 'width'?", middle)));
}

TEST_F(Templates, ANumberOutsideItsRangeIsRefusedWithWhatIsAllowed) {
    // The bounds and the unit come from the description of Limits. `shots` has no range there, so
    // the bounds of a 32-bit int apply to it.
    const std::pair<std::string, std::string> cases[] = {
        {"Probe:\n  limits: {seconds: -5}", "<text>:2: seconds must be from 0 to 600 s, not -5"},
        {"Probe:\n  limits:\n    seconds: 601", "<text>:3: seconds must be from 0 to 600 s, not 601"},
        {"Probe:\n  limits: {seconds: 2 min}", "<text>:2: seconds must be a whole number from 0 to 600 s, not '2 min'"},
        {"Probe:\n  limits: {seconds: [1, 2]}", "<text>:2: seconds must be a whole number, not '[1, 2]'"},
        {"Probe:\n  limits: {seconds: [1, x]}",
         "<text>:2: item 2 of seconds must be a whole number from 0 to 600 s, not 'x'"},
        {"Probe:\n  limits: {shots: 3000000000}",
         "<text>:2: shots must be from -2147483648 to 2147483647, not 3000000000"},
    };
    for (const auto& [yaml, message] : cases) EXPECT_THAT(error_of(yaml), testing::HasSubstr(message));
    // Both ends of the range are allowed.
    EXPECT_EQ(spawn("Probe: {limits: {seconds: 600}}")->get<Probe>()->limits.seconds, 600);
    EXPECT_EQ(spawn("Probe: {limits: {seconds: 0}}")->get<Probe>()->limits.seconds, 0);

    // What the game itself sets while it runs is not content, and is not refused.
    Probe::Limits limits;
    type_of<Probe::Limits>().field("seconds").set(&limits, Value(-5));
    EXPECT_EQ(limits.seconds, -5);
}

}  // namespace
}  // namespace engine
