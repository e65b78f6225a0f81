/*
 * Checks what a step draws while it lasts: openings, texts, pictures, ghosts and highlights.
 * Nearly all tests build one step named A through show, let time run, and look at the overlay's
 * pools or the scene; finish raises the resume event that ends the step. Visuals are sorted into
 * groups that play one after another, and looping ones start again, so several tests count rounds
 * or changes over a span of time.
 */
#include <gmock/gmock.h>

#include "engine/base/value.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "game/tutorials/visuals/visual_tutorial.h"
#include "tests/game/tutorials/lesson_test.h"

namespace {

using engine::Vec3;
using support::logged;
using support::near;

class Visuals : public support::LessonTest {
protected:
    /// A step "A" with these components, which lasts until `finish`.
    engine::Ref<engine::Object> show(std::string_view components) {
        // The OnResume trigger is what lets finish end the step; with a custom exit and no trigger
        // it would pass at once.
        const auto group =
            teach(fmt::format("{{A: {{TutorialInstance: {{exitTrigger: Custom}}, OnResume: {{}}, {}}}}}", components));
        EXPECT_TRUE(reaches("A"));
        return group->child(0);
    }
    static void finish() { game::GameManager::instance->onResume(); }
    static auto sprite(std::string_view name) { return engine::Sprite::from_data(fmt::format("art/ui/{}.svg", name)); }
    // A reference to the live sprite of the first picture in the pool, so each call sees what is
    // drawn at that moment.
    static auto& picture() { return overlay().imageAreas[0].image->sprite; }
};

TEST_F(Visuals, GroupsPlayInTheOrderFirstMetAndOnlyLoopsRepeat) {
    std::string elements;
    for (int i = 0; const auto& [group, loop] : {std::pair{2, false}, {0, true}, {2, false}, {1, false}}) {
        ++i;
        // The number after the hash keeps the keys apart, so that one object can carry several
        // components of the same type.
        elements += fmt::format(
            "'TutorialTextArea#{0}': {{visualGroup: {1}, loop: {2}, delay: 0.2, textArea: {{text: '$_._1030$'}}}},",
            i + 1, group, loop);
    }
    // The list ends in a comma, so one more entry has to follow it, and this one keeps the name
    // that show waits for.
    const auto step_object = show(elements + "name: A");
    std::vector<int> order;
    // The listeners are added after the step has been entered, but before the delay of 0.2 seconds
    // lets the first element start.
    for (int i = 0; const auto& element : step_object->get_all<game::VisualTutorial>())
        element->OnStart.add(*element, [&order, index = i++] { order.push_back(index); });
    run_for(1.2);
    // The groups come as 2, 0, 1, the order in which they are first met and not that of their
    // numbers. Elements 0 and 2 share group 2 and start together, then come 1 and 3, and then 1
    // repeats as the one loop.
    EXPECT_THAT(order, testing::ElementsAre(0, 2, 1, 3, 1, 1));
}

TEST_F(Visuals, AnOpeningWithoutADurationLetsTheNextGroupBeginAtOnceAndStays) {
    const auto step_object = show(R"(TutorialShowArea: {shownArea: {shownArea: ./Place}},
            TutorialTextArea: {visualGroup: 1, textArea: {text: '$_._1030$'}},
            children: {Place: {Box: {size: [200, 200]}, Animator: {states: {Exit: {length: 0.3}}}},
                       Mark: {Box: {size: 50}, Image: {}}})");
    step(3);
    EXPECT_TRUE(shown(overlay().popupAreas[0].textAreaRect));
    EXPECT_TRUE(step_object->find("Mark")->active_in_hierarchy()) << "what the step draws itself shows with it";
    run_for(2);
    EXPECT_TRUE(shown(overlay().maskAreaRect)) << "even with a way out, it waits for the step's end";
}

TEST_F(Visuals, ALoopingFlipBookKeepsItsPaceAndTheChildsHand) {
    show(R"(TutorialImageArea: {loop: true, animSpeed: 0.5, imageArea: {imageArea: ./Place},
                imageSprites: [art/ui/star.svg, art/ui/rock.svg], leftHandImageSprite: [art/ui/banana.svg]},
            TutorialShowArea: {loop: true, duration: 1}, children: {Place: {Box: {}}})");
    const auto changes_in = [&](double seconds) {
        int changes = 0;
        auto last = picture();
        // The condition is always false, so run_until serves to sample the picture over the whole
        // time, adding one whenever it differs from the last sample.
        EXPECT_FALSE(run_until([&] { return changes += std::exchange(last, picture()) != picture(), false; }, seconds));
        return changes;
    };
    const int at_first = changes_in(5);
    // At half a second a picture, five seconds hold about ten changes. The second five seconds
    // must match within one, or the restarts of the loop would be piling up.
    EXPECT_GE(at_first, 9);
    EXPECT_NEAR(changes_in(5), at_first, 1);

    // The hand changes while the step is running, and the pictures for the left hand must take
    // over without a new step.
    hub().settings().set_handed(vexo::Nubo::Handed::LEFT);
    run_for(2);
    EXPECT_EQ(picture(), sprite("banana"));
}

TEST_F(Visuals, APictureOfAHigherLayerIsDrawnOverOneOfALowerWhicheverCameFirstAndAllOverTheShade) {
    // The higher layer is listed first, so drawing in order of arrival would put the rock over the
    // star.
    show(R"('TutorialImageArea#1': {orderLayer: 2, imageSprites: [art/ui/star.svg]},
            'TutorialImageArea#2': {orderLayer: 0, imageSprites: [art/ui/rock.svg]})");
    run_for(0.5);
    // Siblings are drawn in order, so a greater index lies on top. A picture that is not found
    // adds its own failure and gives -1.
    const auto layer_of = [](std::string_view name) {
        for (const game::ImageTutorialArea& area : overlay().imageAreas) {
            if (area.image->sprite == sprite(name)) return area.areaRect->object().parent()->sibling_index();
        }
        ADD_FAILURE() << name << " is not drawn";
        return -1;
    };
    EXPECT_GT(layer_of("star"), layer_of("rock"));
    EXPECT_GT(layer_of("rock"), overlay().object().find("Shade")->sibling_index())
        << "even the lowest is over the shade";
}

TEST_F(Visuals, ALoopingPictureIsHiddenWhileItWaitsForItsNextRound) {
    show(R"(TutorialImageArea: {loop: true, delay: 0.5, imageArea: {imageArea: ./Place},
                                imageSprites: [art/ui/star.svg]},
            children: {Place: {Box: {}}})");
    const auto drawn = [] { return shown(overlay().imageAreas[0].areaRect); };
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(run_until(drawn, 1)) << round;
        // The wait is 0.5 seconds, so a picture that stayed up through it would still be drawn
        // after 0.2.
        EXPECT_TRUE(run_until([&] { return !drawn(); }, 0.2)) << "round " << round << " is followed by a wait";
    }
}

TEST_F(Visuals, APictureBeyondThePoolDrawsNothing) {
    std::string elements;
    // Five pictures are asked for and one complaint is expected, so the pool serves four. The tap
    // area in the next group must still appear, or the picture left out would have blocked the
    // step.
    for (int i = 2; i < 7; ++i)
        elements += fmt::format("'TutorialImageArea#{}': {{imageSprites: [art/ui/star.svg, art/ui/rock.svg]}},", i);
    show(elements + "TutorialTapArea: {visualGroup: 1}");
    run_for(1);
    EXPECT_EQ(logged("Non ci sono piu immagini da usare"), 1);
    EXPECT_TRUE(shown(overlay().tappingArea));
}

/// A bubble grows to its text's height unless it keeps the height of its place.
class TextBubble : public Visuals, public testing::WithParamInterface<bool> {};

TEST_P(TextBubble, ATextIsTranslatedAndGivesItsBubbleItsHeightUnlessTheBubbleKeepsItsOwn) {
    const bool expands = GetParam();
    show(fmt::format(
        R"(TutorialTextArea: {{textArea: {{textArea: ./Place, text: "$_._1040$", background: art/ui/bubble.svg,
                                                     expandeBackground: {}}}}},
                        children: {{Place: {{Box: {{size: [400, 10], position: [100, 50]}}}}}})",
        expands));
    const game::PopupTutorialArea& popup = overlay().popupAreas[0];
    ASSERT_TRUE(shown(popup.textAreaRect));
    EXPECT_THAT(popup.textUI->text(), testing::HasSubstr("catapult"));
    // Makes sure the text takes more than two lines' height, so that a bubble left at the 10 units
    // of its place cannot pass for one that has grown.
    EXPECT_GT(popup.textUI->preferred_height(), 2 * popup.textUI->size);
    // The grown bubble adds 75 units to the text: a preferred height of 120 would give 195.
    EXPECT_FLOAT_EQ(popup.textAreaRect->height(), expands ? popup.textUI->preferred_height() + 75 : 10);
    EXPECT_EQ(popup.textAreaRect->anchored_position(), (engine::Vec2{100, 50}));
}
INSTANTIATE_TEST_SUITE_P(Expands, TextBubble, testing::Bool());

TEST_F(Visuals, HidingWaitsForAnExitAnimationAndNeverForEver) {
    struct Case {
        int counted;
        const char* exit;
        bool waits;
    };
    // In the second case an exit is counted but has no length, so nothing would play to count it
    // down; hiding must still end and bring the count back to 0.
    for (const Case& c : {Case{1, "{length: 1}", true}, {1, "{length: 0}", false}, {0, "{length: 0}", false}}) {
        const auto step_object = show(fmt::format(
            R"(TutorialShowArea: {{duration: 0.3, shownArea: {{shownArea: ./Place}},
                   OnStart: {{call: UITutorialPanelManager.AddElementWithExitAnim, with: {}}}}},
               children: {{Place: {{Box: {{}}, Animator: {{states: {{Exit: {}}}}}}}}})",
            c.counted, c.exit));
        // Runs past the area's 0.3 seconds, so its own duration is over before the step is told to
        // finish.
        run_for(0.6);
        finish();
        run_for(0.2);
        EXPECT_EQ(manager().isTutorialRunning, c.waits) << c.counted << c.exit;
        EXPECT_TRUE(run_until([] { return !manager().isTutorialRunning; }, 1));
        EXPECT_EQ(overlay().animationCount, 0);
        engine::destroy_now(step_object->parent());
    }
}

TEST_F(Visuals, AGhostTravelsInGameTimeToATargetBeforeAnyNameAndGoesWithItsTargetOrItsStep) {
    spawn("{name: Start, position: [0, 2, 0]}");
    spawn("{name: Corner, position: [10, 2, 0]}");
    const auto end = spawn("{name: End, position: [10, 2, 10]}");
    // The first leg names both a transform and Start, and the transform wins. The second leg finds
    // no target and is skipped without taking its five seconds.
    show(R"(VisualGhostStep: {loop: true, delay: 0.5, ghostTemplate: {name: Spook}, startingTransform: //Start,
        ghostingSteps: [{targetTransform: //Corner, targetName: Start, transitionTime: 1},
                        {targetName: Nowhere, transitionTime: 5},
                        {targetName: End, transitionTime: 1}]})");
    ASSERT_TRUE(run_until([] { return exists("Spook"); }));
    const auto ghost = engine::find_object("Spook");
    run_for(0.5);
    // Half of a one second leg from x 0 to x 10 is 5; the tolerance covers a few frames at ten
    // units a second.
    EXPECT_TRUE(near(ghost->position(), {5, 2, 0}, 0.4f));
    engine::Clock::set_scale(0);
    run_for(2);
    engine::Clock::set_scale(1);
    // The stopped clock adds nothing, so this second finishes the first leg in one half and spends
    // the other on the way to End, reaching z 5.
    run_for(1);
    EXPECT_TRUE(near(ghost->position(), {10, 2, 5}, 0.6f));

    // Takes the target away in the middle of a leg: the ghost goes at once, and the loop then
    // starts again from the beginning.
    engine::destroy_now(end);
    step(3);
    EXPECT_FALSE(ghost);
    ASSERT_TRUE(run_until([] { return exists("Spook"); }, 1)) << "it has reported its end, and so loops";
    finish();
    step(3);
    EXPECT_FALSE(exists("Spook"));
}

TEST_F(Visuals, OneHighlightSitsOnTheCentreOfMassUntilTheStepEnds) {
    const auto block =
        spawn("{name: Block, position: [1, 2, 3], Rigidbody: {kinematic: true, center_of_mass: [0, 4, 0]}}");
    show(
        "HighlightTutorialObject: {loop: true, duration: 0.2, hintObject: //Block, hintVFX: {HintLookAt: {target: "
        "Block}}}");
    run_for(1);
    // Several rounds of 0.2 seconds have passed, and still there is one mark and not one for each
    // round.
    ASSERT_EQ(block->child_count(), 1);
    // The block's position plus its centre of mass, 2 + 4, gives a height of 6. From there the
    // block lies straight below, so the mark faces down.
    EXPECT_TRUE(near(block->child(0).position(), {1, 6, 3}));
    EXPECT_TRUE(near(block->child(0).forward(), -Vec3::up));
    // A mark may be given the object itself, in place of its name.
    const auto pointer = spawn("{position: [1, 2, 0], HintLookAt: {targetTransform: //Block}}");
    step();
    EXPECT_TRUE(near(pointer->forward(), Vec3::forward));
    finish();
    step(3);
    EXPECT_EQ(block->child_count(), 0);
}

}  // namespace
