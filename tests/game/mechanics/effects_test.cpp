/*
 * Checks the smaller effect components and a timer by their visible results. The component tests
 * spawn objects from text, change a position, a rotation or the pointer or call a method, let
 * frames run, then read the objects back. Most checks need those frames first, since the
 * components do their work as time passes. The timer test needs no scene and hands over the
 * elapsed seconds itself.
 */
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/particle_system.h"
#include "game/mechanics/effects/activation_vfx.h"
#include "game/mechanics/effects/led_vfx_color.h"
#include "game/mechanics/helpers/old_timer.h"
#include "tests/game/mechanics/mechanics_test.h"

namespace game {
namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::Vec3;
using support::near;
using Effects = MechanicsTest;

TEST_F(Effects, AnActivationReusesItsCopiesOnlyWhenAskedTo) {
    const auto gadget = spawn("ActivationVFX: {effect: effects/activation, vfxSpawnPoints: [.]}");
    const auto effect = gadget->get<ActivationVFX>();
    effect->PlayVFX(true);
    run_for(4);
    EXPECT_FALSE(effect->hasVfxActive());

    effect->PlayVFX(true);
    EXPECT_TRUE(effect->hasVfxActive());
    // Still one child: the second play took up the copy that the first had finished with. Playing
    // with false adds another beside it.
    EXPECT_EQ(gadget->child_count(), 1);
    effect->PlayVFX(false);
    EXPECT_EQ(gadget->child_count(), 2);

    effect->ClearVFX();
    step();
    EXPECT_EQ(gadget->child_count(), 1);
}

TEST_F(Effects, TheScreensLedsBlendAndPulse) {
    const auto object = spawn("{ParticleSystem: {start_color: blue}, LedVFXColor: {leds: [.], pulseTime: 2}}");
    // A reference to the live start colour, so each check below sees the blend as it stands.
    const Color& colour = object->get<ParticleSystem>()->start_color;
    object->get<LedVFXColor>()->ChangeColor(Color::red, 0);
    run_for(0.1);
    EXPECT_LT(colour.r, 0.5f);
    run_for(1);
    EXPECT_GT(colour.r, 0.99f);

    object->get<LedVFXColor>()->Pulse(true);
    run_for(3);
    EXPECT_EQ(colour.a, 0);
    // Ending the pulse does not bring the alpha back: it is still 0 two seconds later.
    object->get<LedVFXColor>()->Pulse(false);
    run_for(2);
    EXPECT_EQ(colour.a, 0);
}

TEST_F(Effects, TheMagnetsCloudShrinksAwayFromTheCentreWhateverItsDepth) {
    const auto cloud = spawn("{ParticleSystem: {start_size: 2.1}, MagnetVFXController: {particles: [.]}}");
    // Distance along z leaves the size at 2.1, while 9 along x brings it down to 0.1.
    for (const auto [position, size] : {std::pair{Vec3{0, 0, 9}, 2.1f}, {{3, 1, 0}, 1.1f}, {{9, 0, 0}, 0.1f}}) {
        cloud->set_position(position);
        step();
        EXPECT_NEAR(cloud->get<ParticleSystem>()->start_size, size, 1e-4f);
    }
}

TEST_F(Effects, SignsAndLimitsFollowTheCatapultAndItsCamera) {
    spawn("{tag: catapult camera, position: [10, 15, 0]}");
    // With the toy's controller and the Catapult component off, nothing but the test turns the
    // catapult, so the yaws set below hold.
    const auto rig = spawn(
        "{use: kit/rig, children: {Catapult: {MagnetTracker: remove, VexoController: {enabled: false}, "
        "Catapult: {enabled: false}}}}");
    const auto scenery = spawn(R"(
        children:
          Box: {BoxCollider: {center: [0, 1, 0]}}
          Sign: {position: [0, 3, 0], Billboard: {followed: Box, amplitude: 0}}
          Limit: {MoveLimitByRotation: {}})");
    step(2);
    // The height counts from the collider's centre, not the object's origin: 1 + 3 = 4.
    EXPECT_TRUE(near(scenery->find("Sign")->position(), {0, 4, 0}));
    // The camera is at x 10 and well above, yet the sign turns only about the vertical and stays
    // upright.
    EXPECT_TRUE(near(scenery->find("Sign")->forward(), Vec3::right));

    for (const auto [yaw, z] : {std::pair{200.0f, 0.0f}, {244.158f, -1}, {300, -2}}) {
        rig->find("Catapult")->set_local_euler({45, yaw, 0});
        step();
        EXPECT_NEAR(scenery->find("Limit")->position().z, z, 0.01f) << yaw;
    }
}

TEST_F(Effects, TheTesterRemovesWhatIsTappedAndMarksTheSpot) {
    spawn("{tag: catapult camera, position: [0, 0, -10], Camera: {}}");
    spawn("VFXTest: {VFXParticle: effects/poof, VFXMarker: {name: Mark}, markerLifetime: 1}");
    const auto victim = spawn("BoxCollider: {size: 2}");
    engine::Input::feed_motion(0, engine::Screen::size() / 2);
    engine::Input::feed_button(0, engine::PointerButton::left, true);
    run_for(3);
    EXPECT_FALSE(victim);
    // The box's near face is at z -1, so the mark stands 0.1 in front of it, towards the camera.
    EXPECT_TRUE(near(engine::find_object("Mark")->position(), {0, 0, -1.1f}, 0.01f));
}

TEST(OldTimer, EndsOnceAndStandsStillWhilePaused) {
    OldTimer timer;
    EXPECT_EQ(timer.progress(), 0);
    timer.Start(2, OldTimer::Type::INVERSE);
    EXPECT_FALSE(timer.Update(0.5f));
    timer.Pause();
    EXPECT_FALSE(timer.Update(9));
    // An inverse timer runs down: 1 - 0.5 / 2 = 0.75. The 9 seconds passed in while paused count
    // for nothing.
    EXPECT_EQ(timer.progress(), 0.75f);

    timer.Resume();
    EXPECT_TRUE(timer.Update(1.5f));
    // The end is reported by one update only, at 0.5 + 1.5 = 2 seconds.
    EXPECT_FALSE(timer.Update(1));
    EXPECT_EQ(timer.progress(), 1);
}

}  // namespace
}  // namespace game
