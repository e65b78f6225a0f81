/*
 * Runs small scenes through the physics world and checks what collision and trigger callbacks are
 * told, then what rays and swept spheres find. The contact tests hang a Witness on an object, step
 * frames and compare its whole list of events, so a surplus event fails a test just as a lacking
 * one does. The query tests ask right after spawning, without a step between. `Contacts` and
 * `Queries` are two names for one fixture, whose ground has its top at y 0 and whose ball and
 * block have known sizes, so that the expected distances can be worked out by hand.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/physics_test.h"

namespace engine {
namespace {

using support::near;
using testing::ElementsAre;
using Contacts = PhysicsTest;
using Queries = PhysicsTest;

TEST_F(Contacts, BothSidesLearnTheSpeedOfApproachAndWhichPartWasStruck) {
    const auto wall = spawn(R"(
        name: Wall
        Rigidbody: {kinematic: true}
        children:
          Left: {position: [-2, 0, 10], BoxCollider: {size: [4, 4, 1]}}
          Right: {position: [2, 0, 10], BoxCollider: {size: [4, 4, 1]}})");
    // The body is on the root and the colliders on its children. Root and struck child are both
    // told of the contact, while the ball hears of the root, "Wall", rather than of "Right".
    const auto struck = wall->add<Witness>(), face = wall->find("Right")->add<Witness>();
    const auto striker = ball({2, 0, 0}, {0, 0, 31.6f})->object().add<Witness>();
    // Being disabled does not keep a component from hearing of contacts: its events must equal
    // those of `face`, which stays enabled.
    struck->set_enabled(false);
    // The ball touches once its centre is at z 9, the wall's face at 9.5 less the radius. At 31.6
    // a second that takes about 0.28 seconds, so one second holds both the enter and the exit.
    run_for(1);

    EXPECT_THAT(struck->events, ElementsAre("enter Ball", "exit Ball"));
    EXPECT_EQ(face->events, struck->events);
    EXPECT_EQ(struck->own_collider, "Right");
    // Velocity is the other side's less one's own: 31.6 - 0 for the wall, 0 - 31.6 for the ball.
    // The normal points towards whoever is being told, so it too is reversed for the ball.
    EXPECT_TRUE(near(struck->relative_velocity, {0, 0, 31.6f}));
    EXPECT_TRUE(near(struck->point.normal, Vec3::forward));

    EXPECT_THAT(striker->events, ElementsAre("enter Wall", "exit Wall"));
    EXPECT_TRUE(near(striker->relative_velocity, {0, 0, -31.6f}));
    EXPECT_TRUE(near(striker->point.normal, Vec3::back));
    EXPECT_TRUE(near(striker->point.position, {2, 0, 9.5f}));
    // The ball's bounce of 0.5 gives back half of 31.6, the other way.
    EXPECT_TRUE(near(striker->object().get<Rigidbody>()->velocity, {0, 0, -15.8f}));
}

TEST_F(Contacts, ABlockAtRestEntersOnceAndLeavesUnannouncedWhenDisabled) {
    const auto witness = ground()->add<Witness>();
    const auto resting = block({0, 1, 0});
    step(100);
    // The first of the 100 steps brings the enter, and each of the other 99 a stay.
    EXPECT_EQ(witness->stays, 99);

    // Neither disabling nor destroying brings an exit, and coming back counts as a new touch,
    // which leaves two enters in a row.
    resting->set_active(false);
    step(2);
    resting->set_active(true);
    step(2);
    destroy(resting);
    step(2);
    EXPECT_THAT(witness->events, ElementsAre("enter Block", "enter Block"));
}

TEST_F(Contacts, ACallbackMayDestroyEitherSideOrThrow) {
    struct Vandal : Component {
        void on_collision_enter(const Collision& collision) override {
            // When the exception leaves this callback, both sides of the contact are gone, the
            // running component's own object among them, so whoever called it can rely on neither.
            destroy_now(collision.other);
            destroy_now(object());
            throw std::runtime_error("smashed");
        }
    };
    support::expect_logged_exception("smashed");
    ground()->add<Vandal>();
    // Both blocks start out touching the ground, but the first callback takes the ground and its
    // Vandal away, so the second block is not destroyed and has nothing left to rest on.
    const auto first = block({0, 1, 0}), second = block({5, 1, 0});
    step(20);

    EXPECT_FALSE(first);
    EXPECT_LT(second->position().y, 0);
}

TEST_F(Contacts, EveryTouchOfAStepIsToldThoughAnEarlierOneDisablesWhatItTouched) {
    // Told first of the ground, in the very step in which the ball strikes it, the block goes.
    struct Brittle : Component {
        void on_collision_enter(const Collision&) override { object().set_active(false); }
    };
    ground();
    const auto struck = block({0, 1, 0});
    struck->add<Brittle>();
    // The ball's front is at z -1.3 and the block's face at -1, a gap of 0.3. One step at 31.6
    // covers 0.632, so the strike falls in the same step as the block's first touch of the ground.
    const auto striker = ball({0, 1, -1.8f}, {0, 0, 31.6f})->object().add<Witness>();
    step();
    EXPECT_FALSE(struck->active());
    EXPECT_THAT(striker->events, ElementsAre("enter Block"));
    step(5);
    EXPECT_THAT(striker->events, ElementsAre("enter Block")) << "nor does it leave, disabled";
}

TEST_F(Contacts, APartThatMovedWithinABodyThatStaysPutIsStruckWhereItNowIs) {
    const auto body = spawn(R"(
        Rigidbody: {kinematic: true}
        children: {Still: {BoxCollider: {}}, Moved: {position: [5, 0, 0], BoxCollider: {}}})");
    // Lets the physics take in the body with its part at the old place, so that the move below is
    // a change to a body already known.
    step();
    body->find("Moved")->set_local_position({10, 0, 0});
    const auto rock = ball({10, 3, 0});
    rock->use_gravity = true;
    run_for(2);
    // The box's top is at 0.5, and the ball's radius adds another 0.5. Had the part still been
    // struck at x 5, the ball would have fallen past.
    EXPECT_NEAR(rock->object().position().y, 1, 0.05f);

    // And one that grew beneath a body that rests on it.
    body->find("Moved")->get<BoxCollider>()->size = Vec3{4, 4, 4};
    run_for(2);
    // The box now reaches up to 2, so the resting ball has to be lifted to 2.5.
    EXPECT_NEAR(rock->object().position().y, 2.5f, 0.05f);

    // A body of a single part, which is its whole shape until the part moves off the body's middle.
    const auto lone =
        spawn("{position: [0, 0, 20], Rigidbody: {kinematic: true}, children: {Part: {BoxCollider: {}}}}");
    step();
    lone->find("Part")->set_local_position({5, 0, 0});
    const auto other = ball({5, 3, 20});
    other->use_gravity = true;
    run_for(2);
    EXPECT_NEAR(other->object().position().y, 1, 0.05f);
}

TEST_F(Contacts, ATriggerSeesWhatReallyOverlapsItIncludingKinematicBodies) {
    const auto witness = spawn("{name: Zone, SphereCollider: {radius: 3, trigger: true}}")->add<Witness>();
    // A collider without a Rigidbody lies wholly inside the zone, yet no event may name it.
    spawn("{name: Scenery, BoxCollider: {}}");
    // Its centre is about 4.24 from the zone's, more than the 3.5 at which the spheres touch,
    // though the boxes around them overlap. The name would give a false report away.
    ball({3, 3, 0})->object().set_name("In the corner of its box");
    const auto carried = ball({10, 0, 0});
    carried->kinematic = true;
    // It flies 2 above the zone's middle, so it overlaps while z is within about 2.87, and clears
    // the scenery. Its speed must come out unchanged, since a trigger does not push.
    const auto passing = ball({0, 2, -10}, {0, 0, 50})->object().add<Witness>();
    run_for(1);

    EXPECT_THAT(passing->events, ElementsAre("trigger enter Zone", "trigger exit Zone"));
    EXPECT_TRUE(near(passing->object().get<Rigidbody>()->velocity, {0, 0, 50}));

    carried->object().set_name("Carried");
    carried->object().set_position({2, 0, 0});
    step();
    EXPECT_THAT(witness->events, ElementsAre("trigger enter Ball", "trigger exit Ball", "trigger enter Carried"));
}

TEST_F(Queries, FindTheNearestSolidThingAhead) {
    // Both casts start inside this box and must pass it by, as they must the trigger ahead.
    spawn("{name: Around the start, BoxCollider: {size: 3}}");
    spawn("{name: Trigger, position: [0, 0, 4], BoxCollider: {trigger: true}}");
    spawn("{name: Far, position: [0, 0, 20], SphereCollider: {radius: 2}}");
    const auto crate = spawn("{name: Crate, layer: 3, position: [0, 0, 10], scale: 2, BoxCollider: {}}");
    const Ray ahead{{}, Vec3::forward};

    const auto ray = raycast(ahead), sweep = sphere_cast(ahead, 0.5f, 100);
    ASSERT_TRUE(ray && sweep);
    EXPECT_EQ(ray->collider->object().name(), "Crate");
    // Scaled by 2, the crate spans z 9 to 11. The swept ball stops its radius short, at 8.5, but
    // the point it reports lies on the crate's face.
    EXPECT_NEAR(ray->distance, 9, 0.01f);
    EXPECT_NEAR(sweep->distance, 8.5f, 0.01f);
    EXPECT_TRUE(near(sweep->point, {0, 0, 9}, 0.01f));
    EXPECT_TRUE(near(sweep->normal, Vec3::back, 0.01f));

    EXPECT_FALSE(sphere_cast(ahead, 0.5f, 8.4f));
    EXPECT_TRUE(sphere_cast({{0, 0, 8.5f}, Vec3::forward}, 0.5f, 1)) << "a sweep that goes on where another ended";
    // Without layer 3 the next thing is the sphere at 20 with radius 2, hence 18.
    EXPECT_NEAR(raycast(ahead, 100, ~LayerMask::only(3))->distance, 18, 0.01f);
    crate->set_active(false);
    EXPECT_NEAR(raycast(ahead)->distance, 18, 0.01f);

    // Beyond: a collider that has no mesh yet, and a capsule lying across the way.
    spawn("{position: [0, 0, 25], MeshCollider: {}}");
    spawn("{position: [0, 0, 30], CapsuleCollider: {radius: 3, height: 10, axis: x}}");
    find_object("Far")->set_active(false);
    EXPECT_NEAR(raycast(ahead)->distance, 27, 0.01f);

    // A stretched capsule: as wide as the wider of its other axes, and as long as its own.
    const std::tuple<float, const char*, const char*, float, float> stretched[] = {{60, "[1, 4, 2]", "y", 9, 6},
                                                                                   {70, "[2, 4, 1]", "y", 9, 6},
                                                                                   {80, "[1, 2, 3]", "z", 9, 9},
                                                                                   {90, "[3, 1, 2]", "x", 7, 9}};
    for (const auto& [z, scale, axis, from_side, from_above] : stretched) {
        spawn(fmt::format("{{position: [0, 0, {}], scale: {}, CapsuleCollider: {{radius: 0.5, height: 2, axis: {}}}}}",
                          z, scale, axis));
        EXPECT_NEAR(raycast({{-10, 0, z}, Vec3::right})->distance, from_side, 0.01f) << z;
        EXPECT_NEAR(raycast({{0, 10, z}, Vec3::down})->distance, from_above, 0.01f) << z;
    }
    // A box that a ray along the same line misses, but a ball grazes.
    spawn("{position: [0.8, 20, 10], BoxCollider: {size: 1}}");
    EXPECT_FALSE(raycast({{0, 20, 0}, Vec3::forward}));
    const auto grazed = sphere_cast({{0, 20, 0}, Vec3::forward}, 0.5f, 100);
    ASSERT_TRUE(grazed);
    // The box's near edge is at x 0.3, z 9.5. The ball touches it when its centre is sqrt(0.25 -
    // 0.09) = 0.4 before that edge, at 9.1.
    EXPECT_NEAR(grazed->distance, 9.1f, 0.05f);

    spawn("{position: [0, 0, 100], CapsuleCollider: {}}");
    EXPECT_NEAR(raycast({{-10, 0, 100}, Vec3::right})->distance, 9.5f, 0.01f) << "1 across";
    EXPECT_NEAR(raycast({{0, 10, 100}, Vec3::down})->distance, 9, 0.01f) << "and 2 long";
}

TEST_F(Queries, EveryKindOfColliderTakesTheSettingsThatAllShare) {
    // Read through the base class, so each kind must be found as a Collider. 0.25 and 0.75 are
    // exact as floats, which allows comparing for equality.
    for (const char* kind : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
        const auto collider =
            spawn(fmt::format("{}: {{trigger: true, friction: 0.25, bounce: 0.75}}", kind))->get<Collider>();
        ASSERT_TRUE(collider) << kind;
        EXPECT_TRUE(collider->trigger) << kind;
        EXPECT_EQ(collider->friction, 0.25f) << kind;
        EXPECT_EQ(collider->bounce, 0.75f) << kind;
    }
}

TEST_F(Queries, MeetAVastThinSheetFromEitherSide) {
    const auto sheet = spawn("{position: [3, 1, 2], rotation: [5, 30, 0], BoxCollider: {size: [400, 0.04, 400]}}");
    for (const float side : {1.0f, -1.0f}) {
        for (float along = -190; along < 190; along += 7.3f) {
            const Vec3 normal = sheet->up() * side;
            // A spot on the sheet's upper or lower face, half its thickness of 0.04 from the
            // middle. The heading slants into that face, so a cast begun 3 back along it must
            // arrive after 3.
            const Vec3 spot = sheet->point_to_world({along, 0.02f * side, along / 3});
            const Vec3 heading = normalized(sheet->forward() * 0.7f - normal);

            const auto ray = raycast({spot - heading * 3, heading}, 6);
            ASSERT_TRUE(ray) << side << ' ' << along;
            EXPECT_TRUE(near(ray->point, spot) && near(ray->normal, normal));
            EXPECT_FALSE(raycast({spot - heading * 3, heading}, 2.9f) || raycast({spot - heading * 3, -heading}, 6));

            // Touching at the spot, the ball's centre is 0.5 out along the normal, so the sweep
            // aims there and again travels 3.
            const auto sweep = sphere_cast({spot + normal * 0.5f - heading * 3, heading}, 0.5f, 6);
            ASSERT_TRUE(sweep) << side << ' ' << along;
            EXPECT_NEAR(sweep->distance, 3, 0.1f);
        }
    }
}

}  // namespace
}  // namespace engine
