/*
 * Checks the scene helpers: searching, layers and switching in a small tree, placing objects in
 * the world, timed and cyclic interpolation, camera sway, singletons and access to members by
 * name. Scenes are spawned from short texts and then driven by step and run_for, since much of the
 * behaviour shows only after a frame has run. Several tests aim at a clock time by passing run_for
 * the difference to Clock::now(), so their targets have to rise from one call to the next.
 */
#include "engine/physics/collider.h"
#include "engine/scene/describe.h"
#include "morlinx/core/scene/auto_rotate.h"
#include "morlinx/core/scene/game_object_extensions.h"
#include "morlinx/core/scene/idle_alive_camera.h"
#include "morlinx/core/scene/objects.h"
#include "morlinx/core/scene/singleton.h"
#include "morlinx/core/scene/transform_extensions.h"
#include "morlinx/core/scene/transform_interpolator.h"
#include "morlinx/core/types/reflection.h"
#include "morlinx/core/utilities.h"
#include "tests/support/world_test.h"

namespace zun {

class Lighthouse : public Singleton<Lighthouse> {};
ENGINE_TYPE(Lighthouse);

/// Asks for the instance before the one beside it has been created.
class Sailor : public engine::Component {
    void on_create() override { Lighthouse::instance(); }
};
ENGINE_TYPE(Sailor);

namespace {

namespace Go = GameObjectExtensions;
using engine::Object;
using engine::Quat;
using engine::Ref;
using engine::Vec3;
using support::logged;
using support::near;

class SceneHelpers : public support::WorldTest {
protected:
    // Depth first the objects are R, A, B, Goal, C, Goal, which is the order of the six digits in
    // layers(). The whole A branch is inactive because A is.
    Ref<Object> tree = spawn(R"(
        name: R
        tag: x
        children:
          A: {tag: x, active: false, children: {B: {tag: x, children: {Goal: {}}}}}
          C: {tag: x, children: {Goal: {AutoRotate: {rotating: false}}}}
    )");

    static std::string names(const Go::ObjectList& objects) {
        std::string joined;
        for (const auto& object : objects) joined += object->name();
        return joined;
    }

    /// One digit for each object, depth first.
    std::string layers() const {
        std::string digits;
        tree->walk(engine::Inactive::include, [&](Object& each) { digits += std::to_string(each.layer()); });
        return digits;
    }
};

TEST_F(SceneHelpers, SearchDepthFirst) {
    // Without the deep search only the root's direct children count, and neither is called Goal.
    // With it the A branch comes first, so its inactive Goal wins over the active one under C.
    EXPECT_FALSE(Go::Find(*tree, "Goal", false));
    EXPECT_EQ(Go::Find(*tree, "Goal", true), tree->find("A/B/Goal"));
    EXPECT_EQ(Go::Find(*tree, "B/Goal", true), tree->find("A/B/Goal"));
    // The tag search includes inactive objects but leaves out the root, which has the tag too. The
    // listing after it does the reverse.
    EXPECT_EQ(names(Go::FindObjectsWithTag(*tree, "x")), "ABC");
    EXPECT_EQ(names(Go::GetAllChildrenIncludingSelf(*tree)), "RCGoal");
    // An object is dropped when one of its ancestors is in the collection as well: Goal goes
    // because of A. The rest keep the given order.
    EXPECT_EQ(
        names(Go::GetParentsFromObjectCollection(std::array{tree->find("A/B/Goal"), tree->find("C"), tree->find("A")})),
        "CA");

    EXPECT_TRUE(Go::GetComponentInNeighborhood<AutoRotate>(*tree, true));
    EXPECT_FALSE(Go::GetComponentInNeighborhood<Sailor>(*tree, true));
    // With true passed, the lookups also leave the object they started from switched off.
    EXPECT_FALSE(tree->active());
}

TEST_F(SceneHelpers, EachLayerSetterHasItsOwnReach) {
    TransformExtensions::SetLayer(*tree, 3);
    Go::SetLayer(*tree, 5, true, false);
    // The first setter put 3 on the whole tree, inactive parts included; the second reached just
    // the root and its direct children A and C.
    EXPECT_EQ(layers(), "553353");
    Go::SetLayerForEntireHierarchy(*tree, 7);
    Go::SetLayer(*tree, "no such layer");
    // The hierarchy setter skipped the inactive A branch, which keeps 5, 3, 3, and the unknown
    // layer name changed nothing.
    EXPECT_EQ(layers(), "753377");

    EXPECT_FALSE(Go::TestLayer(*tree, "Default"));
    Go::SetLayer(*tree, "Default");
    EXPECT_EQ(layers(), "000000");
    EXPECT_TRUE(Go::TestLayer(*tree, "Default"));
}

TEST_F(SceneHelpers, SwitchAndDestroyWholeTrees) {
    TransformExtensions::SetActive(*tree, true);
    EXPECT_TRUE(tree->find("A/B/Goal")->active_in_hierarchy());
    TransformExtensions::SetActive(*tree, false);
    // active() is the object's own flag, so the switch went to the descendants themselves and not
    // just to the root.
    EXPECT_FALSE(tree->find("C/Goal")->active());

    Go::DestroyAllChildren(*tree);
    // Destruction is deferred: the children still count until the step has run.
    EXPECT_EQ(tree->child_count(), 2);
    step();
    EXPECT_EQ(tree->child_count(), 0);
}

TEST_F(SceneHelpers, PlaceInTheWorldWhateverTheParent) {
    const auto parent = spawn("{position: [5, 0, 0], rotation: [0, 45, 0], scale: 2}");
    // Position, rotation and scale are given in world terms, so the parent's offset, turn and
    // scale of 2 have to be cancelled out. For the world scale 1 below that means a local scale of
    // 1/2.
    const auto copy = Go::Clone(*tree, {1, 2, 3}, Quat::identity, Vec3::one * 3, parent);
    EXPECT_TRUE(copy->name() == "R" && copy->parent() == parent);
    EXPECT_TRUE(near(copy->position(), {1, 2, 3}));
    EXPECT_TRUE(near(copy->world_scale(), Vec3::one * 3));
    Go::SetAbsoluteScale(*copy, Vec3::one);
    EXPECT_TRUE(near(copy->local_scale(), Vec3::one / 2));

    // Going from forward to back is a half turn, which has no single shortest way round. The
    // factor 4 shows that the length of the direction does not matter.
    for (const Vec3 target : {Vec3::forward, Vec3::back, Vec3{1, 2, 2} / 3}) {
        Go::AlignAxis(*copy, target * 4, 2);
        EXPECT_TRUE(near(copy->forward(), target));
    }
    EXPECT_TRUE(near(TransformExtensions::forwardXZ(*copy), normalized(Vec3{1, 0, 2}))) << "level";
    // A unit box doubled and turned by 45 degrees needs 2 * (cos 45 + sin 45) = 2.828 in x and z.
    EXPECT_TRUE(near(TransformExtensions::TransformBounds(*parent, {{}, Vec3::one}).size, {2.828f, 2, 2.828f}));
}

TEST_F(SceneHelpers, FindNearestPrefersTheFirstOfEquals) {
    std::vector<Ref<engine::Collider>> colliders;
    EXPECT_FALSE(TransformExtensions::FindNearest(*tree, colliders));
    for (const int x : {9, -2, 2}) {
        colliders.push_back(
            spawn(fmt::format("{{position: [{}, 0, 0], BoxCollider: {{}}}}", x))->get<engine::Collider>());
    }
    // -2 and 2 are equally far from the tree at the origin, so the earlier entry wins.
    EXPECT_EQ(TransformExtensions::FindNearest(*tree, colliders), colliders[1]);
}

TEST_F(SceneHelpers, CopyComponentReusesOneOfTheSameType) {
    const auto original = tree->find("C/Goal")->get<engine::Component>();
    original->set_enabled(false);
    const auto copy = Go::CopyComponent(*tree, *original);
    EXPECT_FALSE(copy.as<AutoRotate>()->rotating || copy->enabled());
    EXPECT_EQ(Go::CopyComponent(*tree, *original), copy);
}

using Interpolating = support::WorldTest;

TEST_F(Interpolating, ATimedRunEasesBetweenTheEnds) {
    const auto rig = spawn(R"(
        scale: 2
        children:
          From: {}
          To: {position: [4, 0, 0], rotation: [0, 90, 0], scale: 3}
          Mover:
            TransformInterpolator:
              {transformStart: From, transformTarget: To, invert_target: {position: true}, interpolator: {type: Square}}
    )");
    const auto mover = rig->find("Mover");
    const auto blend = mover->get<TransformInterpolator>();
    step();
    EXPECT_TRUE(near(mover->position(), Vec3::zero)) << "unset, it stands at the start";
    blend->startTimer = true;
    step();
    run_for(0.5);
    // Squaring the half way point gives 0.25 of the way to x = -8. The target's local 4 is 8 in
    // the world under the rig's scale of 2, and inverting the position makes it -8.
    EXPECT_NEAR(mover->position().x, -2, 0.15f);
    run_for(0.6);
    EXPECT_TRUE(blend->t == 1 && !blend->timerInUse && mover->parent() == rig);
    EXPECT_TRUE(near(mover->position(), {-8, 0, 0}));
    EXPECT_TRUE(near(mover->rotation(), Quat::from_euler(0, 90, 0)));
    EXPECT_TRUE(near(mover->local_scale(), Vec3::one * 3));
}

TEST_F(Interpolating, DurationsOfZeroEndAtOnceAndDoNotCycle) {
    const auto blend =
        spawn("TransformInterpolator: {timerDuration: 0, startTimer: true, cycleLoop: true, secondsPerCycle: 0}")
            ->get<TransformInterpolator>();
    // A zero duration is over within the first step, and a zero cycle length leaves t at that end
    // value.
    step();
    EXPECT_TRUE(blend->GetTPosition() == 1 && !blend->timerInUse);
    blend->secondsPerCycle = 2;
    // Runs up to the clock time 1.5, not for 1.5 s, because the phase of the cycle follows the
    // clock.
    run_for(1.5 - engine::Clock::now());
    EXPECT_NEAR(blend->t, 0, 0.01f);
}

TEST_F(Interpolating, RotationsBlendTheShortWayRound) {
    const auto rig = spawn(R"(
        children:
          Level: {}
          Tipped: {rotation: [40, 0, 0]}
          Turned: {rotation: [0, 80, 30]}
          Back: {rotation: [0, 300, 0]}
          Between: {TransformInterpolator: {transformStart: Tipped, transformTarget: Turned, t: 0.5}}
          Round: {TransformInterpolator: {transformStart: Level, transformTarget: Back, t: 0.5}}
    )");
    step();
    // Blending the angles one by one would give (20, 40, 15), which is a different rotation.
    EXPECT_TRUE(
        near(rig->find("Between")->rotation(), slerp(Quat::from_euler(40, 0, 0), Quat::from_euler(0, 80, 30), 0.5f)));
    // 300 degrees is 60 the other way, so half way is 330 and not 150.
    EXPECT_TRUE(near(rig->find("Round")->rotation(), Quat::from_euler(0, 330, 0)));
}

TEST_F(Interpolating, ACycleTakesTwoSecondsUnlessToldOtherwise) {
    const auto blend = spawn("TransformInterpolator: {cycleLoop: true}")->get<TransformInterpolator>();
    for (const auto& [time, t] : {std::pair{0.5, 1.f}, {1.5, 0.f}, {2.5, 1.f}}) {
        run_for(time - engine::Clock::now());
        EXPECT_NEAR(blend->t, t, 0.01f) << time;
    }
}

TEST_F(Interpolating, SeparateChannelsKeepTheirOwnEasingUntilTheyShareOneAgain) {
    const auto blend = spawn(R"(
        TransformInterpolator: {t: 0.5, use_separate_interpolation_types: true, interpolator_position: {type: Square}}
    )")
                           ->get<TransformInterpolator>();
    // Several steps show that easing starts from the plain t each time; feeding the result back in
    // would shrink 0.25 to 0.0625.
    step(3);
    EXPECT_EQ(std::pair(blend->GetTPosition(), blend->GetTRotation()), std::pair(0.25f, 0.5f));
    blend->use_separate_interpolation_types = false;
    step();
    EXPECT_EQ(blend->GetTPosition(), 0.5f);
}

using IdleSway = support::WorldTest;

// At the speed multiplier 1 a sway about x takes 314 s and one about y 203 s.
TEST_F(IdleSway, ALargerMultiplierIsSlowerAndEachAxisKeepsItsPeriod) {
    constexpr std::string_view rig =
        "{{rotation: [10, 30, 0], IdleAliveCamera: {{x_speed_multiplier: {0}, y_speed_multiplier: {0}}}}}";
    const auto quick = spawn(fmt::format(rig, 1));
    const auto slow = spawn(fmt::format(rig, 2));
    // The differences are wrapped before they are compared, so that 350 and 10 are 20 degrees
    // apart and not 340.
    const auto apart = [](Vec3 a, Vec3 b) {
        return Vec3{std::abs(Utilities::deg_to_center0(a.x - b.x)), std::abs(Utilities::deg_to_center0(a.y - b.y)), 0};
    };
    run_for(30);
    // Time moves in whole steps and may not stop at exactly 30, so the clock is read back and the
    // later targets are reckoned from this value.
    const double first = engine::Clock::now();
    const Vec3 seen = quick->local_euler();
    EXPECT_GT(apart(seen, {10, 30, 0}).y, 5) << "it sways";
    // By default the sway reaches -40 degrees about y, at 44.2 s, and 10 about x, at 78.5 s.
    run_for(44.22 - engine::Clock::now());
    EXPECT_NEAR(Utilities::deg_to_center0(quick->local_euler().y - 30), -40, 0.01f);

    // With the multiplier 2 the slow rig takes twice as long to reach the same pose.
    run_for(2 * first - engine::Clock::now());
    EXPECT_LT(apart(slow->local_euler(), seen).x + apart(slow->local_euler(), seen).y, 0.1f);
    run_for(78.54 - engine::Clock::now());
    EXPECT_NEAR(Utilities::deg_to_center0(quick->local_euler().x - 10), 10, 0.01f);
    // One y period after the first look, y is back while x, with its longer period, is not. One x
    // period after it, the roles are swapped.
    run_for(first + 202.68 - engine::Clock::now());
    EXPECT_LT(apart(quick->local_euler(), seen).y, 0.1f);
    EXPECT_GT(apart(quick->local_euler(), seen).x, 1);
    run_for(first + 314.16 - engine::Clock::now());
    EXPECT_LT(apart(quick->local_euler(), seen).x, 0.1f);
    EXPECT_GT(apart(quick->local_euler(), seen).y, 1);
}

using Singletons = support::WorldTest;

TEST_F(Singletons, OneIsMadeOnFirstUseAndOutlivesADuplicate) {
    const auto first = Lighthouse::instance();
    EXPECT_EQ(first->object().name(), "(singleton) zun.Lighthouse");
    EXPECT_EQ(Lighthouse::instance(), first);
    EXPECT_EQ(logged("[Singleton]"), 1);

    const auto duplicate = spawn("Lighthouse: {}")->get<Lighthouse>();
    step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Lighthouse::instance(), first);
    EXPECT_TRUE(logged("[Singleton] Using instance already created: (singleton) zun.Lighthouse"));
}

TEST_F(Singletons, OneThatWasAskedForBeforeItsCreationStays) {
    const auto only = spawn("{Sailor: {}, Lighthouse: {}}")->get<Lighthouse>();
    // The steps leave time for this component to be removed as a duplicate, had the early request
    // made an instance of its own.
    step(2);
    EXPECT_TRUE(only && only == Lighthouse::instance());
}

// Has a plain field, a list, a static and a property with a getter but no setter, so that the
// lookups can be told apart by kind.
struct Crate {
    int Value = 1;
    std::vector<int> items{4, 5};
    static inline int made = 0;

    static void describe(engine::Describe<Crate>& type) {
        type.field("Value", &Crate::Value);
        type.field("items", &Crate::items);
        type.field("made", &made);
        type.property("Twice", [](const Crate& crate) { return 2 * crate.Value; });
    }
};

TEST(Reflection, FieldsMatchExactlyAndPropertiesInAnyCase) {
    Crate crate;
    const engine::Instance instance{&engine::type_of<Crate>(), &crate};
    // Setting the read-only Twice or an unknown name is ignored without an error. Twice reads 42
    // afterwards because Value became 21.
    for (const char* name : {"Value", "made", "Twice", "unknown"}) SetMemberValue(instance, name, 21);
    EXPECT_EQ(Crate::made, 21);
    EXPECT_EQ(GetMemberValue(instance, "twice").as_int(), 42);
    // Fields must match in case, and the static made can be set through an instance but reads as
    // none.
    EXPECT_TRUE(GetMemberValue(instance, "value").is_none() && GetMemberValue(instance, "made").is_none());
    EXPECT_EQ(GetMemberValue(instance, "items", 1).as_int(), 5);
    EXPECT_THROW(GetMemberValue(instance, "items", 2), std::out_of_range);
    EXPECT_THROW(SetMemberValue(instance, "Value", "text"), std::invalid_argument);

    EXPECT_EQ(Objects::GetMembersName(*instance.type), std::vector<std::string>{"made"});
    EXPECT_EQ(Objects::GetType("zun.Utilities.HexDec_Printer"), &engine::type_of<Utilities::HexDec_Printer>());
    EXPECT_EQ(Objects::GetType("zun.Utilities.Missing"), nullptr);
}

}  // namespace
}  // namespace zun
