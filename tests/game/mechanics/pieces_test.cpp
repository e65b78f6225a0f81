/*
 * Throws and drops bodies at blocks, cages, bumpers and filters, then checks what is left after a
 * set time or once a condition holds. strike() sends a new body along z, while loose_rock() takes
 * rocks from one shared pool, so only the latter are recycled. Results are read from the objects
 * and from shared state such as LevelManager::instance and GameManager::activeState. The base
 * fixture sets the latter to IN_GAME for each test, so a test may leave it changed.
 */
#include "engine/animation/animator.h"
#include "engine/physics/queries.h"
#include "engine/render/renderer.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/mechanics/effects/impact_marker_vfx.h"
#include "game/mechanics/helpers/physics_utilities.h"
#include "game/mechanics/helpers/trigger_tracker.h"
#include "game/mechanics/pieces/cage.h"
#include "game/mechanics/pieces/sequence_element.h"
#include "game/mechanics/pieces/structural_element.h"
#include "game/mechanics/projectiles/ball_rock_manager.h"
#include "tests/game/mechanics/mechanics_test.h"

namespace game {
namespace {

using engine::Object;
using engine::Ref;
using engine::Rigidbody;
using engine::Vec3;
using support::near;

class Pieces : public MechanicsTest {
protected:
    /// A weightless sphere with these components, on its way along z.
    Ref<Object> strike(Vec3 from, float speed, std::string_view components = "Ball_Rock: {}") {
        // The doubled braces are fmt's escape for literal ones; only the last pair is a
        // placeholder, which takes the components as further keys of the same object.
        const auto striker =
            spawn(fmt::format("{{Rigidbody: {{use_gravity: false}}, SphereCollider: {{}}, {}}}", components));
        striker->set_position(from);
        striker->get<Rigidbody>()->velocity = {0, 0, speed};
        return striker;
    }

    // The first call makes the pool and later calls draw from it, so a rock handed out may be one
    // that an earlier call returned. The rock is placed before it is activated.
    Ref<Ball_Rock> loose_rock(Vec3 position) {
        if (!pool) pool = spawn("Ball_Rock_Manager: {ball_rock_template: kit/rock}")->get<Ball_Rock_Manager>();
        const auto rock = pool->get_one();
        rock->object().set_position(position);
        rock->object().set_active(true);
        rock->set_free(true);
        return rock;
    }

    // Empty until loose_rock() is first called. A test that needs the pool itself must therefore
    // ask for a rock first.
    Ref<Ball_Rock_Manager> pool;
};

TEST_F(Pieces, AFragileBlockBreaksByTheEnergyOfWhatStrikesIt) {
    struct Case {
        const char* striker;
        float survives, breaks;
    };
    // The speeds lie on either side of a round v²/2: 31.6 gives 499.3 and 31.7 gives 502.4, around
    // 500. In the same way HEAVY turns at 125, LIGHT at 250 and a life of 9 at 1000. The last
    // striker has no component of the game's own and breaks the block at the same speed as a rock.
    for (const auto [striker, survives, breaks] : {Case{"Ball_Rock: {}", 31.6f, 31.7f},
                                                   {"Structural_Element: {type: HEAVY}", 15.8f, 15.9f},
                                                   {"Structural_Element: {type: LIGHT}", 22.3f, 22.4f},
                                                   {"Structural_Element: {life: 9}", 44.7f, 44.8f},
                                                   {"name: Anything", 31.6f, 31.7f}}) {
        for (const float speed : {survives, breaks}) {
            const auto block =
                spawn("{Rigidbody: {use_gravity: false}, BoxCollider: {size: 2}, Structural_Element: {}}");
            const auto missile = strike({0, 0, -4}, speed, striker);
            run_for(0.4);
            // A Ref turns false once its object is destroyed, so !block means that it broke.
            // Comparing floats for equality is exact here because speed is a copy of one of the
            // two values.
            EXPECT_EQ(!block, speed == breaks) << striker << " at " << speed;
            engine::destroy_now(block);
            engine::destroy_now(missile);
        }
    }
}

TEST_F(Pieces, ABlockCracksOnceForBlowsThatComeTogetherAndScoresOnceWhenItBreaks) {
    const auto crate = spawn("{use: kit/fragile/crate, Rigidbody: {kinematic: true}, Structural_Element: {life: 3}}");
    // The two rocks start level with each other at x = -0.6 and 0.6, so they arrive together. In
    // 0.15 s at 30 they could cover 4.5, more than the 3 to the crate's centre.
    const auto two_blows = [&] {
        strike({-0.6f, 0, -3}, 30);
        strike({0.6f, 0, -3}, 30);
        run_for(0.15);
        // Rocks left from this volley would otherwise still be about during the next and could
        // strike again.
        for (const auto& rock : engine::find_components<Ball_Rock>()) engine::destroy_now(rock->object());
    };
    // Each volley is two blows but moves the frame on by one. With a life of 3, the first two
    // volleys show frames 1 and 2 and the third breaks the crate.
    for (const int frame : {1, 2}) {
        two_blows();
        EXPECT_EQ(crate->get<engine::Renderer>()->properties.get_int("_Frame"), frame);
    }
    two_blows();
    EXPECT_FALSE(crate);
    EXPECT_EQ(LevelManager::instance->currentArcadeScore, 10);
    EXPECT_EQ(LevelManager::CurrentLevelDestroyed(), 1);
    EXPECT_EQ(TrackedInfos::instance->objectDestroyed, 1);

    EXPECT_TRUE(engine::find_object("splinters"));
    run_for(4);
    EXPECT_FALSE(engine::find_object("splinters"));
}

TEST_F(Pieces, ABlockWithARespawnerComesBackAndIsNotCountedAsDestroyed) {
    const auto level = spawn(R"(
        children:
          Nest: {position: [5, 5, 5]}
          Crate: {use: kit/fragile/crate, Rigidbody: {use_gravity: false}, Respawner: {respawnPoint: Nest, delay: 1}})");
    const auto crate = level->find("Crate");
    strike({-0.6f, 0, -3}, 30);
    strike({0.6f, 0, -3}, 30);
    // The rocks need at most 0.1 s to arrive, so with a delay of 1 the crate is due back by about
    // 1.1 s. The checks at 0.9 s and 1.3 s stand on either side of that.
    run_for(0.9);
    EXPECT_LT(crate->position().y, 0);
    run_for(0.4);
    EXPECT_TRUE(near(crate->position(), {5, 5, 5}));
    // Breaking still scores; only the count of destroyed objects leaves out a block that comes
    // back.
    EXPECT_EQ(LevelManager::instance->currentArcadeScore, 10);
    EXPECT_EQ(LevelManager::CurrentLevelDestroyed(), 0);
}

/// A rock puffs where it first strikes something, and not again where it bounces after.
TEST_F(Pieces, ARockPuffsWhereItFirstStrikesAndNowhereElse) {
    ground();
    const auto rock = loose_rock({0, 3, 0});
    rock->object().get<Rigidbody>()->velocity = {6, 0, 0};
    // Looks the puffs up afresh at each call, among the root objects only, so a puff parented to
    // something else would not be found.
    const auto puffs = [] {
        std::vector<Ref<Object>> found = engine::root_objects();
        std::erase_if(found, [](const auto& made) { return made->name() != "impact"; });
        return found;
    };
    ASSERT_TRUE(run_until([&] { return !puffs().empty(); }, 2));
    const Ref<Object> first = puffs().at(0);
    // The ground's box is 2 high around y = -1, so its top is at 0.
    EXPECT_NEAR(first->position().y, 0, 0.05f);
    EXPECT_NEAR(first->position().x, rock->object().position().x, 0.5f);
    // A hundred frames at 50 a second are 2 s, time for the rock to bounce on and for the first
    // puff to clear away.
    for (int frame = 0; frame < 100; ++frame) {
        step();
        for (const auto& puff : puffs()) EXPECT_EQ(puff, first) << "none where it bounces on, frame " << frame;
    }
    EXPECT_FALSE(first) << "and it clears away";
}

TEST_F(Pieces, TheKeyOpensTheCageOnlyInPlayAndABlowOnlyFromItsThreshold) {
    const auto cage = spawn("{use: kit/cage, Cage: {on_open: []}}")->get<Cage>();
    int opened = 0;
    const auto listening = cage->on_open.subscribe([&] { ++opened; });
    const auto lodger = spawn("{use: kit/light/bundle, position: [1, 5.5, 1]}");
    run_for(0.5);
    // Exactly one of the two lodgers is active. Which one is left open, so the animator's state
    // below is checked against whichever it is.
    EXPECT_NE(cage->female->active(), cage->male->active());

    GameManager::activeState = GameState::GAME_OVER;
    // Strikes the cage with a body tagged Key while the game is over, which must not open it.
    strike({0, 2, -4}, 10, "tag: Key")->get<engine::Collider>()->bounce = 1;
    run_for(0.5);
    EXPECT_EQ(opened, 0);

    GameManager::activeState = GameState::IN_GAME;
    const auto key = spawn("{use: kit/key, position: [-1.1, 6, -1.1]}");
    ASSERT_TRUE(run_until([&] { return opened == 1; }));
    EXPECT_FALSE(key->active());
    EXPECT_TRUE(engine::find_object("Vanish")) << "the sparkle outlasts the key";
    EXPECT_EQ(cage->cageAnimator->state(), cage->female->active() ? "Female_Open" : "Male_Open");

    GameManager::activeState = GameState::END_LEVEL;
    run_for(1);
    EXPECT_FALSE(lodger->active());

    // A template's event may also open it by a blow, from an energy of 1000.
    cage->on_light_hit(999);
    // The threshold itself counts: 999 does nothing and 1000 opens. The cage has already been
    // opened by the key, yet the event fires again, so opened goes to 2.
    EXPECT_EQ(opened, 1);
    cage->on_light_hit(1000);
    EXPECT_EQ(opened, 2);
}

TEST_F(Pieces, ABumperLandsWhatItAcceptsOnItsTarget) {
    ground();
    spawn(R"(
        children:
          Target: {position: [10, 0.5, 15]}
          Pad: {BoxCollider: {size: [8, 1, 4]}, Bumper: {target: Target, launchAngle: 60, filter: {ball_rock: true}, world: /}})");
    // The pad reaches from x = -4 to 4, so the rock at -2 and the block at 2.5 both come down on
    // it, and only the filter tells them apart.
    const auto rock = loose_rock({-2, 3, 0});
    const auto block = spawn("{use: kit/light/bundle, position: [2.5, 3, 0]}");

    ASSERT_TRUE(run_until([&] { return rock->firstHit; }));
    // The first hit is on the pad, which ends at z = 2. Waiting for a hit beyond 5 makes sure that
    // the position read next is the landing.
    ASSERT_TRUE(run_until([&] { return rock->vfx->hitPosition.z > 5; }));
    EXPECT_TRUE(near(rock->vfx->hitPosition, {10, 0, 15}, 0.3f));
    // The block stays where it fell: the pad's top is at 0.5 and the block's centre comes to rest
    // 1 above it.
    EXPECT_TRUE(near(block->position(), {2.5f, 1.5f, 0}, 0.1f));
}

TEST_F(Pieces, ALaunchThatCannotBeMadeDoesNoHarm) {
    using Physics_Utilities::compute_launch_velocity;
    // At 45 degrees a throw gains at most as much height as it covers distance, so 5 along can
    // never reach 20 up. Zero is the answer for a throw with no solution.
    EXPECT_EQ(compute_launch_velocity({}, {0, 20, 5}, 45, engine::gravity), Vec3::zero) << "too high";
    EXPECT_EQ(compute_launch_velocity({}, {}, 45, engine::gravity), Vec3::zero) << "already there";

    const auto target = spawn("{position: [0, 0, 20]}");
    const auto doomed = strike({}, 0);
    const auto recalled = loose_rock({5, 0, 0});
    Physics_Utilities::launch_routine(*pool, doomed->get<Rigidbody>(), target, 45, {}, target);
    Physics_Utilities::launch_routine(*pool, recalled->rb, target, 45, {}, target);
    // Both routines are under way when one body is destroyed and the other goes back to the pool.
    // The steps after that give them the chance to act on a body that is no longer theirs.
    engine::destroy_now(doomed);
    recalled->put_back_in_pool();
    step(2);
    EXPECT_EQ(target->child_count(), 0);
}

TEST_F(Pieces, TheSeventeenthRockIsTheFirstRecalledAndAsGoodAsNew) {
    ground();
    const auto tracker = spawn(R"(
        BoxCollider: {size: 3, trigger: true}
        Trigger_Tracker: {filter: {ball_rock: true}})")
                             ->get<Trigger_Tracker>();
    // This block reaches into the trigger too, so the size of 1 below also shows that the filter
    // keeps it out.
    spawn("{use: kit/light/bundle, position: [0, 1, 2]}");
    const auto first = loose_rock({0, 2, 0});
    // With the first, these make 16 rocks out at once, all different. The furthest is at x = 75,
    // still on the ground, which ends at 100.
    for (int i = 1; i < 16; ++i) EXPECT_NE(loose_rock({5.0f * i, 2, 0}), first);
    run_for(3);
    ASSERT_EQ(tracker->objects().size(), 1u);
    // The first puff has to be gone by now, or finding one at the end would prove nothing.
    ASSERT_TRUE(first->firstHit && !engine::find_object("impact"));

    EXPECT_EQ(loose_rock({-10, 2, 0}), first);
    // No step has run since the recall, so the tracker must let go of the rock at once and not at
    // the next physics step.
    EXPECT_TRUE(tracker->objects().empty());
    EXPECT_FALSE(first->firstHit);
    ASSERT_TRUE(run_until([&] { return first->firstHit; }));
    EXPECT_TRUE(engine::find_object("impact"));
}

TEST_F(Pieces, AFilterTakesAnyPartOfABlockButOnlyTheRockItself) {
    const auto block = spawn("{Structural_Element: {type: LIGHT}, children: {Part: {}}}");
    const auto rock = spawn("{Ball_Rock: {}, children: {Part: {}}}");
    EXPECT_TRUE(Object_Filter{.light = true}.filter(block->child(0)));
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_FALSE((Object_Filter{.fragile = true, .heavy = true}.filter(*block)));
    EXPECT_TRUE(Object_Filter{.ball_rock = true}.filter(*rock));
    EXPECT_FALSE(Object_Filter{.ball_rock = true}.filter(rock->child(0)));
    // An object listed by reference passes with no kind set, while a filter with nothing set takes
    // nothing.
    EXPECT_TRUE(Object_Filter{.objects = {rock}}.filter(*rock));
    EXPECT_FALSE(Object_Filter{}.filter(*rock));
}

TEST_F(Pieces, AConstraintsChangerFreesAHangingWeight) {
    // The three flags stand for x, y and z. All start frozen; x is in both lists and must end up
    // held, y is only freed, and z is in neither and stays frozen. The weight can then only fall.
    const auto weight = spawn(R"(
        Rigidbody: {freeze_position: xyz}
        BoxCollider: {}
        ConstraintsChanger:
          who: .
          PositionUnfreeze: [true, true, false]
          PositionFreeze: [true, false, false]
          filter: {ball_rock: true})");
    run_for(0.2);
    EXPECT_TRUE(near(weight->position(), {}));
    strike({0.2f, 0, -2}, 20);
    run_for(0.6);
    EXPECT_LT(weight->position().y, -3);
    EXPECT_TRUE(near(weight->position() * Vec3{1, 0, 1}, {}, 0.05f));
}

TEST_F(Pieces, AnElementWaitsForItsAssociate) {
    const auto first = spawn("SequenceElement: {}")->get<SequenceElement>();
    const auto second = spawn("SequenceElement: {}")->get<SequenceElement>();
    first->associatedElement = second;
    const auto report = first->start_routine(first->StartWaitInteraction());
    // The first routine is still waiting, so a second start gives back a handle that is not
    // running.
    EXPECT_FALSE(first->start_routine(first->StartWaitInteraction()).running()) << "one routine is enough";

    // Its own interaction is not enough: the wait goes on until the associate has had one as well.
    first->set_Interaction(true);
    step(5);
    EXPECT_TRUE(report.running());
    second->set_Interaction(true);
    step(2);
    EXPECT_FALSE(report.running());
}

}  // namespace
}  // namespace game
