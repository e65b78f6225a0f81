/*
 * Builds small interfaces from YAML, feeds them pointer, wheel, key and text input, and checks the
 * events and layout that come of it. The pointer helpers take offsets from the middle of the
 * screen with y upwards, so `tap({})` hits the centre, while Input itself takes screen positions.
 * Some controls are driven from code instead, to compare the two ways. `clicks` is never reset
 * within a test, so each expected count is a running total.
 */
#include <gmock/gmock.h>

#include "engine/render/gui.h"
#include "engine/render/window.h"
#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/debug_console.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/group.h"
#include "tests/engine/ui/ui_test.h"

namespace engine::ui {
namespace {

class ControlsTest : public UiTest, public Subscriber {
protected:
    // Buttons counted this way share one total, as A and B do in the test with two fingers.
    void count_clicks(std::string_view name) {
        the<Button>(name).on_click.add(*this, [this] { ++clicks; });
    }

    int clicks = 0;
};

TEST_F(ControlsTest, AClickBubblesUpFromWhatIsHitUnlessItIsCoveredOrLeftOrRefused) {
    // Go's button has no image of its own: its child Face is hit, and the click bubbles up from
    // there. Cover is clear but still catches the pointer once it is active.
    show(R"(Go: {Button: {}, Box: {size: 100}, children: {Face: {Image: {}}}},
            Cover: {active: false, Image: {color: clear}, Group: {}})");
    count_clicks("Go");
    tap({40, 40});
    EXPECT_EQ(clicks, 1);

    // Go reaches 50 from the middle, so this presses inside at 40 and lets go outside at 60, which
    // is no click.
    set_button(true);
    move_to({60, 40});
    set_button(false);
    canvas->find("Cover")->set_active(true);
    tap({});
    EXPECT_EQ(clicks, 1);

    // An untouchable group lets the tap through to Go, which makes the second click. The tap after
    // it finds Go not interactable and raises `on_refused` in place of a click.
    the<Group>("Cover").touchable = false;
    tap({});
    int refused = 0;
    the<Button>("Go").on_refused.add(*this, [&] { ++refused; });
    the<Button>("Go").interactable = false;
    tap({});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(refused, 1);
}

TEST_F(ControlsTest, AFaceSwellsUnderThePointerGivesWayToAPressAndSettlesAtItsOwnSize) {
    show("Go: {Box: {size: 100}, Button: {face: Face}, children: {Face: {Box: {at: fill}, Image: {}}}}");
    const Object& face = *canvas->find("Go/Face");
    EXPECT_EQ(face.local_scale(), Vec3::one);
    // Hover, press, leave with the button held, and let go outside. Leaving already restores the
    // size, so the last step must change nothing.
    const std::pair<std::function<void()>, float> steps[] = {
        {[&] { move_to({}); }, 1.03f},
        {[&] { set_button(true); }, 0.9f},
        {[&] { move_to({300, 0}); }, 1},
        {[&] { set_button(false); }, 1},
    };
    float before = 1;
    for (const auto& [act, swell] : steps) {
        act();
        // A spring: it goes past its new size before it settles there.
        float furthest = 0;
        for (int frame = 0; frame < 20; ++frame) {
            step();
            // Measures how far the scale went beyond its goal in the direction it was moving:
            // upwards when growing, downwards when shrinking.
            furthest = std::max(furthest, (face.local_scale().x - swell) * (swell > before ? 1 : -1));
        }
        // The overshoot must exceed a tenth of the change. From 1.03 to 0.9 that is 0.013, so the
        // face has to dip below 0.887. A step without a change has no overshoot to look for.
        if (swell != before) EXPECT_GT(furthest, 0.1f * std::abs(swell - before)) << swell;
        run_for(1);
        EXPECT_EQ(face.local_scale(), Vec3(swell, swell, 1)) << swell;
        before = swell;
    }
}

TEST_F(ControlsTest, TwoFingersWorkTwoControlsAndAButtonMayDestroyItself) {
    show("A: {Box: {size: 100}, Image: {}, Button: {}}, B: {Box: {size: 100, position: 200}, Image: {}, Button: {}}");
    count_clicks("A");
    count_clicks("B");
    // B goes away inside its own click event while the first finger still holds A. Both the event
    // and the other finger's press must survive that.
    the<Button>("B").on_click.add(*this, [this] { destroy_now(canvas->find("B")); });
    Input::set_multi_touch(true);
    move_to({});
    set_button(true);
    // The second finger is fed straight to Input, which needs the screen position, hence `middle`.
    Input::feed_motion(1, middle + Vec2{200, 200});
    set_button(true, 1);
    set_button(false, 1);
    set_button(false);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ValuesSetFromCodeRaiseTheirEventsOnlyWhenTheyChange) {
    show(R"(T: {Toggle: {}}, S: {Box: {size: [200, 40]}, Image: {}, Slider: {max: 10, whole_numbers: true}},
            D: {Dropdown: {options: [a, b, c]}}, F: {InputField: {}})");
    EXPECT_EQ(the<Slider>("S").value(), 0) << "at its least, until it is given a value";
    std::vector<float> raised;
    the<Toggle>("T").on_changed.add(*this, [&](bool on) { raised.push_back(on); });
    the<Slider>("S").on_changed.add(*this, [&](float value) { raised.push_back(value); });
    the<Dropdown>("D").on_changed.add(*this, [&](int index) { raised.push_back(static_cast<float>(index)); });
    // The length is negated to tell text events from the others in the shared list.
    the<InputField>("F").on_changed.add(
        *this, [&](const std::string& text) { raised.push_back(-static_cast<float>(text.size())); });
    // The second pass sets the same values again and must raise nothing. The slider is asked for
    // 99 both times and holds its maximum, 10.
    for (int twice = 0; twice < 2; ++twice) {
        the<Toggle>("T").set_on(true);
        the<Slider>("S").set_value(99);
        the<Dropdown>("D").set_value(2);
        the<InputField>("F").set_text("Mia");
    }
    // The slider spans -100 to 100, so -42 lies 58/200 along it: 2.9 of 10, rounded to 3. This
    // last event comes from the pointer, the ones before it from code.
    tap({-42, 0});
    EXPECT_THAT(raised, testing::ElementsAre(1, 10, 2, -3, 3));
}

/// Counts the taps of each click as the pointer gives them.
struct TapCounter : Component, PressHandler {
    std::vector<int> counts;

    void on_pointer_click(const PointerEvent& pointer) override { counts.push_back(pointer.click_count); }
};

TEST_F(ControlsTest, QuickTapsCountUpAndASlowOneStartsAgain) {
    show("Pad: {Box: {size: 100}, Image: {}}");
    const Ref<TapCounter> counter = canvas->find("Pad")->add<TapCounter>();
    for (int quick = 0; quick < 3; ++quick) tap({});
    // A pause of half a second is too long for the next tap to join the series, so its count is 1
    // again.
    run_for(0.5);
    tap({});
    EXPECT_THAT(counter->counts, testing::ElementsAre(1, 2, 3, 1));
}

TEST_F(ControlsTest, ADropdownUnfoldsOneItemAnOptionAndFoldsAwayWhenOneIsChosen) {
    show(R"(D: {Box: {size: [200, 40]}, Image: {}, Dropdown: {options: [a, b, c], list: List, item: List/Item},
            children: {List: {active: false, Box: {size: [200, 120], position: [0, -100]}, Column: {}, children: {
                Item: {active: false, Box: {size: [200, 40]}, Image: {}, Button: {}, children: {
                    Label: {Text: {}}, Check: {Image: {}}}}}}}})");
    Dropdown& dropdown = the<Dropdown>("D");
    const Object& list = *canvas->find("D/List");
    // Each choice differs from the one before it, and the last returns to the first option, so
    // every round has to move the check mark.
    for (const int choice : {1, 2, 0}) {
        SCOPED_TRACE(choice);
        tap({});
        ASSERT_TRUE(list.active());
        ASSERT_EQ(list.child_count(), 4) << "the inactive item and a copy for each option";
        // Child 0 is the inactive item that serves as the pattern, so the option with index n is
        // child n + 1.
        EXPECT_EQ(list.child(1).get_in_children<Text>()->text(), "a");
        EXPECT_EQ(list.child(3).get_in_children<Text>()->text(), "c");
        for (int option = 0; option < 3; ++option) {
            EXPECT_EQ(list.child(option + 1).find_descendant("Check")->active(), option == dropdown.value()) << option;
        }
        // The list is centred at -100 and 120 high, so its top is at -40, and items 40 high have
        // their centres at -60, -100 and -140.
        tap({0, -60 - 40.0f * static_cast<float>(choice)});
        EXPECT_EQ(dropdown.value(), choice);
        EXPECT_FALSE(list.active());
        EXPECT_EQ(list.child_count(), 1) << "the copies are gone";
    }
}

/// Hears what a field hands on.
struct Ear : Component {
    std::vector<std::string> heard;

    static void describe(Describe<Ear>& type) {
        type.method("hear", [](Ear& self, std::string text) { self.heard.push_back(std::move(text)); });
    }
};
// Registration lets the YAML below bind `on_entered` to `Ear.hear` by name.
ENGINE_TYPE(Ear);

TEST_F(ControlsTest, AFieldEditsWholeCharactersAndSilencesHotKeys) {
    show(R"(Field: {Box: {size: [400, 60]}, Image: {}, Ear: {},
                    InputField: {label: Label, caret: Caret, max_length: 4, on_entered: Ear.hear},
                    children: {Label: {Box: {at: fill}, Text: {}, children: {Caret: {Box: {size: [4, 40]}, Image: {}}}}}})");
    tap({});
    EXPECT_TRUE(Input::typing());
    // The line break is dropped, and the limit of 4 admits Z, o, é and 小, which take 7 bytes in
    // UTF-8. The fifth character no longer fits.
    Input::feed_text("Zoé\n小明");
    step();
    EXPECT_EQ(the<InputField>("Field").text(), "Zoé小");
    Input::feed_text("x");
    step();
    EXPECT_EQ(the<InputField>("Field").text(), "Zoé小") << "a full field counts the characters it holds, not bytes";
    const Box& caret = the<Box>("Caret");
    EXPECT_GT(caret.anchored_position().x, 40) << "after the text";
    EXPECT_TRUE(caret.object().active());
    // The caret shows for the first half of each second and hides for the second: it is off at
    // 0.65 and on again at 1.1.
    run_for(0.65);
    EXPECT_FALSE(caret.object().active()) << "it blinks";
    run_for(0.45);
    EXPECT_TRUE(caret.object().active()) << "once a second";
    // From the end, left steps before 小, backspace removes é, home goes to the start and delete
    // removes Z, which leaves "o小". Each key must move over or remove a whole character.
    for (const Key key : {Key::left, Key::backspace, Key::home, Key::delete_}) press(key);
    EXPECT_EQ(the<InputField>("Field").text(), "o小");
    EXPECT_EQ(caret.anchored_position().x, 0);
    EXPECT_TRUE(caret.object().active()) << "a moved caret shows at once";
    press(Key::enter);
    EXPECT_THAT(the<Ear>("Field").heard, testing::ElementsAre("o小"));

    canvas->set_active(false);
    // A field that is deactivated while it has the focus must give up typing, or hot keys would
    // stay silent.
    EXPECT_FALSE(Input::typing());
}

TEST_F(ControlsTest, AFieldTooNarrowForItsTextSlidesItToKeepTheCaretInside) {
    show(R"(Field: {Box: {size: [200, 60]}, Image: {}, InputField: {label: Label, caret: Caret},
                    children: {Label: {Box: {at: fill}, Text: {}, children: {Caret: {Box: {size: [4, 40]}, Image: {}}}}}})");
    tap({});
    Input::feed_text("a name far too long for the field");
    step();
    const Box &line = the<Box>("Label"), &caret = the<Box>("Caret");
    EXPECT_LT(line.anchored_position().x, -100) << "slid to the left";
    // The label's offset in the field plus the caret's offset in the label is the caret's place in
    // the field. The field is 200 wide and the caret 4, so its left edge stands at 196.
    EXPECT_NEAR(line.anchored_position().x + caret.anchored_position().x, 200 - 4, 0.01f)
        << "the caret's right edge meets the field's";
    for (int i = 0; i < 3; ++i) press(Key::backspace);
    EXPECT_NEAR(line.anchored_position().x + caret.anchored_position().x, 200 - 4, 0.01f)
        << "a shorter text slides back, and leaves no gap after its end";
    press(Key::home);
    EXPECT_EQ(line.anchored_position().x, 0) << "the start shows again";
    EXPECT_EQ(caret.anchored_position().x, 0);
}

TEST_F(ControlsTest, TabReachesOnlyWhatCouldBeTouched) {
    show(R"(Behind: {Box: {size: 100}, Image: {}, Toggle: {}}, Cover: {Image: {}},
            Front: {Box: {size: 100, position: 200}, Image: {}, Button: {}})");
    count_clicks("Front");
    // Behind lies under Cover, so tab can only reach Front. Enter clicks it, the second tab finds
    // nothing else and enter clicks again; escape then drops the selection, and the last enter
    // does nothing.
    for (const Key key : {Key::tab, Key::enter, Key::tab, Key::enter, Key::escape, Key::enter}) press(key);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(the<Toggle>("Behind").on());
}

TEST_F(ControlsTest, AScrollViewGlidesSpringsBackAndSwallowsTheClick) {
    show(R"(View: {Box: {size: 200}, Image: {}, Mask: {}, ScrollView: {content: Content}, children: {
                Content: {Box: {at: top_edge, height: 1000}, Image: {}, Button: {}}}})");
    count_clicks("Content");
    ScrollView& view = the<ScrollView>("View");
    Box& content = the<Box>("Content");
    const auto swipe = [&](float distance) {
        move_to({});
        set_button(true);
        // Five moves of a fifth of the distance each. The bound is 1.1, not 1, because the sum of
        // floats may land just above 1 and lose the last move.
        for (float part = 0.2f; part < 1.1f; part += 0.2f) move_to({0, distance * part});
        set_button(false);
    };

    swipe(60);
    const float let_go_at = content.anchored_position().y;
    run_for(1);
    const float after_a_second = content.anchored_position().y;
    run_for(4);
    EXPECT_GT(content.anchored_position().y, let_go_at + 100);
    // When speed falls to a tenth every second, the first second covers 1 - 0.1 = 0.9 of the whole
    // way. After five seconds only a hundred-thousandth remains, so the last position stands for
    // the end.
    EXPECT_NEAR((after_a_second - let_go_at) / (content.anchored_position().y - let_go_at), 0.9f, 0.02f)
        << "a glide keeps a tenth of its speed over a second";

    // Goes back to the top, so that the downward swipe pulls the content past its end and the
    // spring has to return it.
    view.set_position(1, 1);
    swipe(-80);
    EXPECT_LT(content.anchored_position().y, -10);
    run_for(2);
    EXPECT_NEAR(content.anchored_position().y, 0, 0.02f);
    // The view ends 100 below the middle, so this point lies on the content's button but is masked
    // away. The swipes began on that button too, and must not have clicked it.
    tap({0, -150});
    EXPECT_EQ(clicks, 0);

    // A notch of the wheel turned towards the user scrolls down, and no turn goes past an end.
    const auto turn = [&](float notches) {
        // The tap above left the pointer below the view, and the wheel must turn over it.
        move_to({});
        Input::feed_wheel({0, notches});
        step(2);
    };
    turn(-2);
    // Two notches move 180, so one moves 90. Thirty would move 2700, far past either end: the
    // content stops at 0 and at 1000 - 200 = 800.
    EXPECT_FLOAT_EQ(content.anchored_position().y, 180);
    turn(30);
    EXPECT_FLOAT_EQ(content.anchored_position().y, 0);
    turn(-30);
    EXPECT_FLOAT_EQ(content.anchored_position().y, 800);
    turn(20);

    int changes = 0;
    view.on_changed.add(*this, [&](Vec2) { ++changes; });
    content.set_length(1, 1200);
    step(5);
    // The new length is reported once, not again in each of the five frames.
    EXPECT_EQ(changes, 1);

    // Shorter than the view, it comes back to where its anchors put it: here the top.
    content.set_length(1, 100);
    swipe(-80);
    run_for(2);
    EXPECT_NEAR(content.anchored_position().y, 0, 0.02f);
}

TEST_F(ControlsTest, AModuleOfOnesOwnReplacesTheBuiltInOneWhileItIsEnabled) {
    struct Submitter : InputModule {
        // Submits in every frame without looking at the pointer. The hit object is Face, and
        // bubbling carries the event up to the button. `at` throws if nothing is hit.
        void process() override { bubble(event_system().hit_test(middle).at(0).object, &SubmitHandler::on_submit); }
    };
    show("Go: {Box: {size: 100}, Button: {}, children: {Face: {Image: {}}}}");
    count_clicks("Go");
    const Ref<Submitter> module = canvas->add<Submitter>();
    tap({});
    // The tap takes three frames and the module submits in each. The built-in module would have
    // made it one click, as it does once this one is disabled.
    EXPECT_EQ(clicks, 3);
    module->set_enabled(false);
    tap({});
    EXPECT_EQ(clicks, 4);

    // One that fails is logged as any component's fault, by its object, and the frame goes on.
    struct Faulty : InputModule {
        void process() override { throw std::runtime_error("lost the pointer"); }
    };
    canvas->add<Faulty>();
    // Only the path and the opening bracket are expected here, which leaves the name of the local
    // type open.
    support::expect_logged_exception(canvas->path() + " (");
    step();
    EXPECT_EQ(support::logged("lost the pointer"), 1);
}

struct Cheats {
    int level = 1;

    static void describe(Describe<Cheats>& type) {
        type.field("level", &Cheats::level);
        type.method("Double", [](Cheats& cheats) { cheats.level *= 2; });
    }
};

TEST_F(ControlsTest, TheConsoleEditsFieldsAndCallsMethods) {
    Cheats cheats;
    start_rendering();
    create_object("Console")->add<DebugConsole>()->options = {&type_of<Cheats>(), &cheats};
    const auto tap_on = [&](std::string_view label) {
        // Lets the console draw its current state before its labels are searched; positions from
        // an earlier frame could be stale.
        step(3);
        const auto found = std::ranges::find(gui::shown(), label, &gui::Shown::text);
        ASSERT_NE(found, gui::shown().end());
        // The gui counts y down from the top of a screen 1080 high, so a centre at 100 becomes
        // 980. `tap` adds the middle itself, so it is taken off here.
        tap(Vec2{found->rect.center().x, 1080 - found->rect.center().y} - middle);
    };
    const auto enter = [&](std::string text) {
        tap_on("level");
        Input::feed_text(std::move(text));
        step(2);
        press(Key::enter);
    };

    press(Key::backquote);
    enter("7");
    // "many" is no number and leaves the level at 7, which doubles to 14. That 7 also shows that
    // typed text replaces the old value: appended to the 1, it would have made 17.
    enter("many");
    tap_on("Double");
    EXPECT_EQ(cheats.level, 14);
}

}  // namespace
}  // namespace engine::ui
