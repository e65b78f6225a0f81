/*
 * Pins down the order in which objects and components are loaded, created, enabled, started,
 * updated and destroyed, and how scene changes, messages and systems fit into a frame. Probe
 * components note their hooks in a shared diary; reading it gives what was noted since the last
 * reading, so tests also read it to drop earlier entries. A step runs a frame, which is what
 * brings starts, updates and postponed destruction. Scene changes asked for between frames happen
 * at once, while those asked for during an update wait for the frame to end.
 */
#include "engine/scene/lifecycle.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/base/yaml.h"
#include "engine/scene/codec.h"
#include "engine/scene/messages.h"
#include "tests/engine/scene/probe.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class Lifecycle : public support::WorldTest {
protected:
    // The YAML is parsed into a blueprint before the change is handed over, so a change that waits
    // for the end of a frame does not depend on the caller's text.
    static SceneChange load(std::string name, std::string_view yaml, LoadMode mode) {
        return detail::Lifecycle::get().change_scenes(
            [mode, blueprint = detail::read_blueprint(parse_yaml(yaml), name)] {
                detail::Lifecycle::get().load(blueprint, mode);
            });
    }
};

TEST_F(Lifecycle, ATemplateIsLoadedWholeThenCreatedThenEnabledAndInactiveChildrenWait) {
    const Ref<Object> a = spawn(R"(
        name: A
        Probe: {}
        children:
          B: {active: false, Probe: {}}
          C: {Probe: {enabled: false}})");
    // Loading reaches the whole tree, even the inactive B, before anything is created. C is
    // created because its object is active, but not enabled because its component is off.
    EXPECT_EQ(Probe::read_diary(), "A.loaded B.loaded C.loaded A.create C.create A.enable");
    step();
    EXPECT_EQ(Probe::read_diary(), "A.start");
    a->find("B")->set_active(true);
    EXPECT_EQ(Probe::read_diary(), "B.create B.enable");

    destroy(a);
    // destroy only marks the object, so the handle holds until the frame is over. B therefore
    // still starts in that frame.
    EXPECT_TRUE(a);
    step();
    // The whole tree is disabled before any of it is destroyed, and C has no disable because it
    // was never enabled.
    EXPECT_EQ(Probe::read_diary(), "B.start A.disable B.disable A.destroy B.destroy C.destroy");
    EXPECT_FALSE(a);
    EXPECT_THROW(a->name(), std::logic_error);
    // A new object may take over the freed storage; the old handle must stay empty rather than
    // point to the newcomer.
    create_object("Takes the freed place");
    EXPECT_FALSE(a);
}

TEST_F(Lifecycle, AComponentAddedByItsTypeIsCreatedAndEnabledAtOnce) {
    const Ref<Object> a = create_object("A");
    a->add(type_of<Probe>());
    EXPECT_EQ(Probe::read_diary(), "A.loaded A.create A.enable");
    step();
    EXPECT_EQ(Probe::read_diary(), "A.start");
}

TEST_F(Lifecycle, AnObjectMayDeactivateItselfWhileBeingEnabled) {
    const Ref<Object> a = spawn("{name: A, Probe: {shy: true}, children: {B: {Probe: {}}}}");
    step();
    // A turns itself off within its own enable, so B is not enabled at all and neither gets a
    // start. Both come later, when A is activated again.
    EXPECT_EQ(Probe::read_diary(), "A.loaded B.loaded A.create B.create A.enable A.disable");

    a->get<Probe>()->shy = false;
    a->set_active(true);
    step();
    EXPECT_EQ(Probe::read_diary(), "A.enable B.enable A.start B.start");

    int updates = 0;
    a->get<Probe>()->each_update = [&] { ++updates; };
    a->set_active(false);
    step();
    a->set_active(true);
    step(2);
    // The frame spent inactive adds nothing, and the two after it add one each: a component that
    // has already started needs no new start before it updates.
    EXPECT_EQ(updates, 2) << "once started, enabled again";
}

TEST_F(Lifecycle, ASceneSwitchComesAfterTheFrameAndSparesPersistentObjects) {
    load("One", "children: {A: {Probe: {}}, Kept: {Probe: {}}}", LoadMode::single);
    EXPECT_EQ(Probe::read_diary(), "A.loaded Kept.loaded A.create Kept.create A.enable Kept.enable");
    make_persistent(*find_object("Kept"));
    load("Extra", "children: {X: {}}", LoadMode::additive);
    // An additive load leaves the active scene as it was, so new objects still go into One.
    EXPECT_EQ(create_object("New")->scene().name(), "One");

    SceneChange change;
    find_object("A")->get<Probe>()->each_update = [&] {
        // The change is asked for in the middle of an update, so it must not be done yet: A is
        // still running its own code.
        change = load("Two", "children: {B: {Probe: {target: //Kept}}}", LoadMode::single);
        EXPECT_FALSE(change.done());
    };
    step();
    EXPECT_TRUE(change.done());
    // The old scene leaves before the new one is loaded. Kept has no disable or destroy, and B's
    // path to it finds the object that stayed.
    EXPECT_EQ(Probe::read_diary(), "A.start Kept.start A.disable A.destroy B.loaded B.create B.enable");
    EXPECT_EQ(active_scene().name(), "Two");
    EXPECT_EQ(active_scene().index(), -1) << "not one of the project's numbered scenes";
    EXPECT_FALSE(find_object("X"));
    EXPECT_EQ(find_object("B")->get<Probe>()->target, find_object("Kept"));

    // The index comes from the scene's name in the project's list, counted from 0, whatever
    // content is loaded under that name.
    const std::string second(content_yaml("project.yaml")["scenes"].items()[1].as_text());
    load(second, "{}", LoadMode::single);
    step();
    EXPECT_EQ(active_scene().index(), 1) << second;
}

TEST_F(Lifecycle, AnUnknownSceneIsRefusedByName) {
    EXPECT_THAT([] { load_scene("Nowhere", LoadMode::single); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("unknown scene 'Nowhere'")));
}

TEST_F(Lifecycle, ALoadedSceneBringsTheFullFrameRateBack) {
    Clock::set_calm_frame_rate(30);
    step();
    EXPECT_TRUE(Clock::calm());
    // Nothing else here ends the calm rate, so a clock at full rate afterwards is due to the load.
    load("One", "children: {A: {}}", LoadMode::single);
    step();
    EXPECT_FALSE(Clock::calm());
}

TEST_F(Lifecycle, AnAddedSceneLeavesByNameAfterTheFrameThatAskedAndTakesOnlyItsOwn) {
    load("One", "children: {A: {}}", LoadMode::single);
    load("Extra", "children: {X: {Probe: {}}}", LoadMode::additive);
    EXPECT_EQ(active_scene().name(), "One");
    EXPECT_EQ(find_object("X")->scene().name(), "Extra");
    Probe::read_diary();

    SceneChange change;
    find_object("X")->get<Probe>()->each_update = [&] {
        change = unload_scene("Extra");
        EXPECT_FALSE(change.done());
        EXPECT_TRUE(find_scene("Extra"));
    };
    step();
    EXPECT_TRUE(change.done());
    EXPECT_EQ(Probe::read_diary(), "X.start X.disable X.destroy");
    EXPECT_FALSE(find_scene("Extra"));
    EXPECT_TRUE(find_object("A"));
    // Unloading a scene that is not there counts as done at once, whereas loading an unknown one
    // throws.
    EXPECT_TRUE(unload_scene("Nowhere").done());
}

TEST_F(Lifecycle, ADyingObjectMayTakeItsParentOrItsWholeSceneWithIt) {
    struct LastWish : Component {
        std::function<void()> wish;
        // The wish is called unchecked, and an empty std::function would throw, so it has to be
        // set before the object dies.
        void on_destroy() override { wish(); }
    };
    load("One", "children: {A: {Probe: {}, children: {B: {Probe: {}}}}, C: {}, D: {Probe: {}}}", LoadMode::single);
    Probe::read_diary();

    // B's destruction takes along its parent, whose children include the dying B. B must still be
    // disabled and destroyed only once.
    find_object("B")->add<LastWish>()->wish = [] { destroy_now(find_object("A")); };
    destroy_now(find_object("B"));
    EXPECT_EQ(Probe::read_diary(), "B.disable B.destroy A.disable A.destroy");

    // Here the dying object replaces the scene it belongs to. D must leave just once, and E must
    // be the only root left.
    find_object("C")->add<LastWish>()->wish = [] { load("Two", "children: {E: {}}", LoadMode::single); };
    destroy_now(find_object("C"));
    step();
    EXPECT_EQ(Probe::read_diary(), "D.disable D.destroy");
    EXPECT_EQ(root_objects(), std::vector{find_object("E")});
}

TEST_F(Lifecycle, UpdatesKeepTheOrderOfCreationAndOutliveAnException) {
    support::expect_logged_exception("A (Probe): an empty handle");
    const Ref<Probe> a = spawn("{name: A, Probe: {}}")->get<Probe>(), b = spawn("{name: B, Probe: {}}")->get<Probe>();
    // The note is written before the empty target throws, so the diary shows that A's update ran.
    // B must still get its turn after the exception.
    a->each_update = [&] { a->note("update"), a->target->name(); };
    b->each_update = [&] { b->note("update"), destroy_now(b->object()); };
    // Turning A off and on before its first frame must not move it behind B in the order of
    // updates.
    a->set_enabled(false);
    a->set_enabled(true);
    Probe::read_diary();
    step(2);
    EXPECT_EQ(Probe::read_diary(), "A.start B.start A.update B.update B.disable B.destroy A.update");
}

TEST_F(Lifecycle, SearchesGoByNamePathTagAndTypeAndPassOverWhatIsInactive) {
    spawn(R"(
        name: Camp
        children:
          Hut: {tag: Shelter, active: false, children: {Door: {Probe: {}}}}
          Tent: {tag: Shelter, children: {Door: {Probe: {}}, Flap: {tag: Shelter}}})");
    // Hut comes first but is inactive, so the plain search passes over its door and finds Tent's.
    // With inactive objects included, Hut's door wins.
    EXPECT_EQ(find_object("Door")->parent()->name(), "Tent");
    EXPECT_EQ(find_object("Tent/Door"), find_object("Camp/Tent/Door"));
    EXPECT_EQ(find_object("Tent/Door")->find("../Flap"), find_object("Tent/Flap"));
    EXPECT_FALSE(find_object("Hut/Door"));
    EXPECT_EQ(find_object("Door", Inactive::include)->parent()->name(), "Hut");
    EXPECT_FALSE(find_object("Tent/Window"));

    const std::vector<Ref<Object>> shelters = find_tagged("Shelter");
    ASSERT_EQ(shelters.size(), 2);
    EXPECT_EQ(shelters[0]->name(), "Tent");
    EXPECT_EQ(shelters[1]->name(), "Flap");
    EXPECT_EQ(find_component<Probe>()->object().parent()->name(), "Tent");
    EXPECT_EQ(find_components<Probe>(Inactive::include).size(), 2);
}

TEST_F(Lifecycle, MessagesFromOtherThreadsArriveInOrderOnTheNextFrame) {
    spawn("{name: Receiver, Probe: {}}");
    step();
    Probe::read_diary();
    std::jthread([] {
        for (const char* text : {"one", "two"}) post_message("Receiver", "note", text);
    }).join();
    EXPECT_EQ(Probe::read_diary(), "");
    step();
    EXPECT_EQ(Probe::read_diary(), "Receiver.one Receiver.two");

    support::expect_logged_exception("refused");
    // The call that throws is queued ahead of the message, which must arrive in the same frame all
    // the same.
    post([] { throw std::runtime_error("refused"); });
    post_message("Receiver", "note", "three");
    step();
    EXPECT_EQ(Probe::read_diary(), "Receiver.three") << "after one that threw";
}

TEST_F(Lifecycle, EachUpdatesOnceAFrameWhileOthersLeaveAndAComponentGoesAtOnceWhenAsked) {
    const Ref<Object> row = spawn("{name: Row, children: {A: {Probe: {}}, B: {Probe: {}}, C: {Probe: {}}}}");
    for (const char* name : {"A", "B", "C"}) {
        const Ref<Probe> probe = row->find(name)->get<Probe>();
        // The probe stores a handle to itself. This does not keep it alive: further down, c is
        // empty right after destroy_now.
        probe->each_update = [probe] { probe->note("update"); };
    }
    step();
    Probe::read_diary();
    // B leaves from the middle of the row. A and C must still update once in each frame, with C
    // neither skipped nor run twice.
    row->find("B")->get<Probe>()->set_enabled(false);
    step(2);
    EXPECT_EQ(Probe::read_diary(), "B.disable A.update C.update A.update C.update");

    const Ref<Probe> c = row->find("C")->get<Probe>();
    destroy_now(c);
    EXPECT_FALSE(c);
    EXPECT_EQ(Probe::read_diary(), "C.disable C.destroy");
}

/// Notes each stage of the frame in which it takes its turn.
struct Stages : System {
    std::string diary;
    void poll() override { diary += "poll "; }
    void read_input() override { diary += "read_input "; }
    void dispatch_input() override { diary += "dispatch_input "; }
    void simulate() override { diary += "simulate "; }
    void animate() override { diary += "animate "; }
    void settle() override { diary += "settle "; }
    void render() override { diary += "render "; }
    void end_frame() override { diary += "end_frame "; }
};

/// Notes the phases of a frame that a probe leaves alone, and the app's end.
struct Phases : Component {
    // The hooks write through this pointer unchecked, so it must be set before the first frame and
    // the string must outlast the calls.
    std::string* diary = nullptr;
    void fixed_update() override { *diary += "fixed_update "; }
    void late_update() override { *diary += "late_update "; }
    void on_app_quit() override { *diary += object().name() + ".quit "; }
};

TEST_F(Lifecycle, SystemsTakeEachStageOfAFrameInOrderAroundTheUpdates) {
    Stages& stages = world->system<Stages>();
    EXPECT_EQ(&world->system<Stages>(), &stages) << "one of each";
    EXPECT_EQ(world->find_system<Stages>(), &stages);
    const Ref<Object> a = spawn("{name: A, Probe: {}}");
    a->get<Probe>()->each_update = [&] { stages.diary += "update "; };
    a->add<Phases>()->diary = &stages.diary;
    std::string frame;
    // A frame need not contain a simulation step, so up to three are tried until one does. The
    // diary is cleared before each, so the text compared covers a single frame.
    for (int i = 0; i < 3 && frame.find("simulate") == std::string::npos; ++i) {
        stages.diary.clear();
        step();
        frame = stages.diary;
    }
    EXPECT_EQ(
        frame,
        "poll read_input dispatch_input fixed_update simulate update animate late_update settle render end_frame ");
}

/// Holds what it is given for as long as it lasts.
struct Holder : Component {
    std::shared_ptr<int> held;
};

TEST_F(Lifecycle, ADestroyedComponentIsLetGoAfterItsFrameAndOnlyWhatLivesHearsTheAppQuit) {
    const auto held = std::make_shared<int>();
    const Ref<Object> gone = spawn("{name: Gone}");
    gone->add<Holder>()->held = held;
    destroy(gone);
    step();
    // The component held the second reference. A count of 1 shows that its memory was really
    // released, not just its handle emptied.
    EXPECT_EQ(held.use_count(), 1) << "at the end of the frame";

    std::string diary;
    const Ref<Object> kept = spawn("{name: Kept, children: {Waiting: {active: false}}}");
    kept->add<Phases>()->diary = &diary;
    kept->find("Waiting")->add<Phases>()->diary = &diary;
    step();
    // Drops the updates noted during the step, leaving only what the restart brings.
    diary.clear();
    restart();
    EXPECT_EQ(diary, "Kept.quit ") << "not the one on an inactive object, which was never created";
}

TEST_F(Lifecycle, ANewParentKeepsTheWorldPose) {
    const Ref<Object> parent = spawn("{position: [1, 2, 3], rotation: [0, 90, 0], scale: 2}");
    const Ref<Object> child = spawn("{name: Child, position: [5, 2, 3], Probe: {}, children: {Below: {Probe: {}}}}");
    Probe::read_diary();
    child->set_parent(parent);
    EXPECT_EQ(Probe::read_diary(), "Child.reparented Below.reparented");
    // The child lies (4, 0, 0) from the parent in the world. Undoing the turn of 90 degrees gives
    // (0, 0, 4), and the parent's scale of 2 halves it to (0, 0, 2).
    EXPECT_TRUE(support::near(child->local_position(), {0, 0, 2}));
    EXPECT_TRUE(support::near(child->world_scale(), Vec3::one));
    // Scales multiply along the hierarchy, per axis: 2 around 3 gives 6 on each axis, and a list
    // scales its axes separately.
    for (const auto& [outer, inner, whole] :
         {std::tuple{"2", "3", Vec3(6, 6, 6)}, {"[1, 2, 2]", "1", Vec3(1, 2, 2)}, {"[2, 2, 3]", "1", Vec3(2, 2, 3)}}) {
        const Ref<Object> outside =
            spawn(fmt::format("{{scale: {}, children: {{Inside: {{scale: {}}}}}}}", outer, inner));
        EXPECT_TRUE(support::near(outside->child(0).world_scale(), whole)) << outer;
    }

    const auto version = child->pose_version();
    // Reading a pose may not count as a change, since the version is what tells that something
    // moved.
    child->position();
    EXPECT_EQ(child->pose_version(), version) << "nothing moved";
    parent->set_local_position({});
    EXPECT_NE(child->pose_version(), version);
    // With the parent at the origin, the local (0, 0, 2) is doubled and turned to (4, 0, 0).
    // Without the turn it becomes (0, 0, 4).
    EXPECT_TRUE(support::near(child->position(), {4, 0, 0}));
    parent->set_local_rotation({});
    EXPECT_TRUE(support::near(child->position(), {0, 0, 4}));
    // The child faced straight ahead under a parent turned by 90 degrees, so its local rotation is
    // -90, which shows once the parent's turn is gone.
    EXPECT_TRUE(support::near(child->rotation(), Quat::from_euler({0, -90, 0})));
    child->look_at(child->position() + Vec3::right);
    EXPECT_TRUE(support::near(child->forward(), Vec3::right));
    // The child already hangs under the parent, so this would close a loop in the hierarchy.
    EXPECT_THROW(parent->set_parent(child), std::logic_error);
}

}  // namespace
}  // namespace engine
