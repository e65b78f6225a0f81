/*
 * Plays animations from short YAML texts on a small object tree and compares what they moved with
 * values worked out by hand. A test hands its settings to `make`, which spawns a puppet with a
 * body, an arm and a leg, then steps frames and reads fields, transforms and the animator's state.
 * Events and state behaviours leave their traces as words in the puppet's `heard`, so that their
 * order and number can be checked. The expected numbers rest on 60 frames a second unless a test
 * sets another rate. The easing curves are tested last, directly and without a world.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/animation/easing.h"
#include "engine/scene/describe.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;
using support::near;
using testing::ElementsAre;

// The target of the animations, with one field each of a number, a colour and a text. `heard` is
// not described as a field, so that content reaches it through `hear`.
struct Puppet : Component {
    float level = 0;
    Color tint = Color::white;
    std::string label;
    std::vector<std::string> heard;

    static void describe(Describe<Puppet>& type) {
        type.field("level", &Puppet::level);
        type.field("tint", &Puppet::tint);
        type.field("label", &Puppet::label);
        type.method("hear", [](Puppet& self, std::string word) { self.heard.push_back(word); });
    }
};
ENGINE_TYPE(Puppet);

// Looks up the Puppet on the animator's own object, which therefore has to carry one.
struct Announce : StateBehaviour {
    std::string word;

    static void describe(Describe<Announce>& type) {
        type.extends<StateBehaviour>();
        type.field("word", &Announce::word);
    }
    void on_state_enter(Animator& animator) override { animator.object().get<Puppet>()->heard.push_back(word); }
};
ENGINE_TYPE(Announce);

class AnimatorTest : public support::WorldTest {
protected:
    /// `settings` are the animator's, indented by two spaces.
    void make(const std::string& settings) {
        // The settings follow the colon directly, so they begin either with a line break and an
        // indented block or with a space and a mapping in braces. These three lines also count in
        // the line numbers of error messages. A second call in one test points the three
        // references at a new tree, whose `heard` is empty.
        root = spawn("Puppet: {}\nchildren: {Body: {position: [0, 5, 0], children: {Arm: {}, Leg: {}}}}\nAnimator:" +
                     settings);
        animator = root->get<Animator>();
        puppet = root->get<Puppet>();
    }
    // The name has to exist in the tree, since the result is dereferenced unchecked.
    Object& part(std::string_view name) { return *root->find_descendant(name); }

    Ref<Object> root;
    Ref<Animator> animator;
    Ref<Puppet> puppet;
};

TEST_F(AnimatorTest, MovesEveryKindOfFieldAndHoldsItsEnd) {
    make(R"(
  start: Go
  states:
    Go:
      ease: linear
      Puppet.level: {0: 0, 1: 10}
      Puppet.tint.a: {0: 1, 1: 0}
      Puppet.label: {0: early, 0.75: late}
      Body:position+: {0: 0, 1: [2, 2, 0]}
      Arm, Leg:rotation.x: {0: 0, 1: 240}
      Leg:active: {0.9: false})");
    // No length is given, so it follows from the latest key, at 1.
    EXPECT_FLOAT_EQ(animator->state_length(), 1);
    // 30 frames are half a second, half of the state: the level is at 5 of 10 and the alpha at
    // 0.5.
    step(30);
    EXPECT_NEAR(puppet->level, 5, 1e-3);
    EXPECT_NEAR(puppet->tint.a, 0.5, 1e-3);
    EXPECT_EQ(puppet->tint.r, 1);
    // Text cannot be blended, so the first key holds until the one at 0.75 is reached.
    EXPECT_EQ(puppet->label, "early");
    // The plus adds to where the body stood: [0, 5, 0] and half of [2, 2, 0] make [1, 6, 0].
    EXPECT_TRUE(near(part("Body").local_position(), {1, 6, 0}));
    // Between two keys an angle runs through the numbers, here to 120. The short way round to 240
    // would be at -60 by now.
    EXPECT_TRUE(near(part("Leg").local_rotation(), Quat::from_euler(120, 0, 0)));
    EXPECT_TRUE(part("Leg").active());

    step(30);
    EXPECT_FALSE(animator->playing());
    EXPECT_EQ(puppet->level, 10);
    EXPECT_EQ(puppet->label, "late");
    EXPECT_TRUE(near(part("Arm").local_rotation(), Quat::from_euler(240, 0, 0)));
    EXPECT_FALSE(part("Leg").active());
    // Written after the end, this value would be overwritten in the next step if the state still
    // held the field.
    puppet->level = 3;
    step();
    EXPECT_EQ(puppet->level, 3) << "a finished state lets go of its fields";
}

TEST_F(AnimatorTest, APingPongLoopComesBackAndASplineFlowsThroughItsMiddleKey) {
    make(R"(
  start: Go
  states:
    Go:
      loop: ping_pong
      ease: linear
      Puppet.level: {0: 0, 3: 30}
      Body:position.x: {0: 1, 1 spline: 2, 3 spline: 5}
      Arm:position.x: {0: 0, 1: 0, 2 spline: 3, 3: 3})");
    // The spline passes the key at 1 at the slope from its neighbours, (5 - 1) / 3, and eases like `smooth` between.
    // The arm's passes its keys at 1 and 2 at slopes of (3 - 0) / 2 and (3 - 0) / 2, so that it is halfway at 1.5.
    const struct {
        int frames;
        float level, x, arm;
    } passes[] = {{30, 5, 1.5f - 1 / 6.0f, 0}, {240, 15, 2.84375f, 1.5f}, {120, 5, 1.5f - 1 / 6.0f, 0}};
    // The frames add up over the passes, to 0.5 s, 4.5 s and 6.5 s. The state is 3 s long, so 4.5
    // s is 1.5 s on the way back, and 6.5 s is 0.5 s into the second way out.
    for (const auto& [frames, level, x, arm] : passes) {
        step(frames);
        EXPECT_NEAR(puppet->level, level, 1e-3) << Clock::now();
        EXPECT_NEAR(part("Body").local_position().x, x, 1e-3) << Clock::now();
        EXPECT_NEAR(part("Arm").local_position().x, arm, 1e-3) << Clock::now();
    }
}

TEST_F(AnimatorTest, SpringsPastItsKeyFromWhereverTheFieldWas) {
    // With no key at 0, the curve starts from the value that the field has when the state is
    // played, here 8.
    make(" {states: {Pop: {Puppet.level: {0.5 spring: 10}}}}");
    puppet->level = 8;
    animator->play("Pop");
    // Both start outside the range of the motion, so that the first step replaces them.
    float low = 99, high = 0;
    while (animator->playing()) {
        step();
        low = std::min(low, puppet->level);
        high = std::max(high, puppet->level);
    }
    EXPECT_GE(low, 8);
    // The spring overshoots by about 0.24 of its way, and the way from 8 to 10 is 2, which gives
    // nearly 10.5. The tolerance allows for a peak that falls between two frames.
    EXPECT_NEAR(high, 10.45, 0.15);
    EXPECT_EQ(puppet->level, 10);

    // A number sets out in a straight line however far it is; a turn takes the short way round.
    make(" {states: {Go: {ease: linear, Puppet.level: {1: 10}, Arm:rotation.z: {1: 10}}}}");
    puppet->level = 350;
    part("Arm").set_local_rotation(Quat::from_euler(0, 0, 350));
    animator->play("Go");
    step(30);
    // Halfway from 350 to 10 is 180 for a number. The turn covers just the 20 degrees across 360
    // and is at 0 by then.
    EXPECT_NEAR(puppet->level, 180, 1);
    EXPECT_TRUE(near(part("Arm").local_rotation(), Quat::from_euler(0, 0, 0)));
}

TEST_F(AnimatorTest, RaisesEachEventOnceAPassAtAnyFrameRate) {
    // At 5 frames a second a frame lasts 0.2 s, longer than a whole pass of 0.15 s, so one frame
    // has to raise events from two passes.
    for (const int frame_rate : {5, 60}) {
        Clock::set_frame_rate(frame_rate);
        make(R"(
  start: Beat
  states:
    Beat:
      loop: true
      length: 0.15
      events: {0: {call: Puppet.hear, with: tick}, 0.1: {call: Puppet.hear, with: tock}})");
        // This is 0.4 s at either rate, 2 frames or 24. Ticks fall at 0, 0.15 and 0.3 and tocks at
        // 0.1, 0.25 and 0.4, so the last tock lies right on the end of the time and counts.
        step(frame_rate * 2 / 5);
        EXPECT_THAT(puppet->heard, ElementsAre("tick", "tock", "tick", "tock", "tick", "tock")) << frame_rate;
    }
}

TEST_F(AnimatorTest, EndsAClipForARoutineThatWaitedForItsLength) {
    make(R"(
  states:
    Out: {"Arm:active": {0.3: false}, events: {end: {call: Puppet.hear, with: gone}}}
    In: {Puppet.level: 1})");
    // The animator is a parameter and not a capture, because a coroutine keeps copies of its
    // parameters, while captures would go with the temporary lambda at the first suspension.
    run([](Ref<Animator> animator) -> Routine {
        animator->play("Out");
        // The routine wakes just as the clip ends. Playing the next state at that moment must not
        // swallow the key at 0.3 or the `end` event.
        co_await seconds(animator->find_clip("Out")->length);
        animator->play("In");
    }(animator));
    EXPECT_FALSE(part("Arm").active());
    EXPECT_THAT(puppet->heard, ElementsAre("gone"));
}

TEST_F(AnimatorTest, FollowsTriggersFlagsFloatsAndEnds) {
    make(R"(
  start: Calm
  when: {Reset: Calm}
  states:
    Calm: {when: {Anger >= 0.5: Cross, warning: Shake}}
    Cross: {behaviours: {Announce: {word: grr}}}
    Shake: {when: {not warning: Calm}}
    Flip: {length: 0.1, next: Calm})");
    // The comma steps first and then reads the state.
    const auto state_after = [&](int frames) { return step(frames), animator->state(); };
    animator->set_float("Anger", 0.4f);
    EXPECT_EQ(state_after(1), "Calm");
    animator->set_float("Anger", 0.5f);
    EXPECT_EQ(state_after(5), "Cross");
    EXPECT_THAT(puppet->heard, ElementsAre("grr"));
    // Back below 0.5, or Calm would lead straight to Cross again.
    animator->set_float("Anger", 0);
    animator->set_trigger("Reset");
    animator->set_flag("warning", true);
    EXPECT_TRUE(animator->flag("warning"));
    // Two changes happen in this one frame: the trigger leads from Cross to Calm, and the flag
    // from there to Shake.
    EXPECT_EQ(state_after(1), "Shake");
    animator->set_flag("warning", false);
    EXPECT_FALSE(animator->flag("warning"));
    EXPECT_EQ(state_after(1), "Calm");
    // No `when` mentions Flip. A trigger with the name of a state starts that state, and it can be
    // given by its hash as well.
    animator->set_trigger(Animator::hash("Flip"));
    // Five frames are 0.083 s, still within the 0.1 s of Flip; two more make 0.117 s, and `next`
    // has taken over.
    EXPECT_EQ(state_after(5), "Flip");
    EXPECT_EQ(state_after(2), "Calm");
    animator->play("Dance");
    EXPECT_EQ(support::logged("no animation state 'Dance'"), 1);
}

TEST_F(AnimatorTest, LeavesAnInterruptedStateAsAsked) {
    for (const auto& [leave, level] : {std::pair{"stay", 5.0}, {"finish", 10.0}, {"restore", 2.0}}) {
        make(fmt::format(" {{leave: {}, blend: 0.1, states: {{A: {{Puppet.level: {{0: 0, 1: 10}}}}, B: {{}}}}}}",
                         leave));
        // Set before the state is played, so that `restore` has a value to return to that is
        // neither of the keys.
        puppet->level = 2;
        animator->play("A");
        // A is left halfway, at level 5. The 30 frames after that outlast the blend of 0.1 s, so
        // the level has settled.
        step(30);
        animator->play("B");
        step(30);
        EXPECT_NEAR(puppet->level, level, 1e-3) << leave;
    }
}

TEST_F(AnimatorTest, OnlyRealTimingRunsDuringAPause) {
    Clock::set_scale(0);
    for (const auto& [timing, level] : {std::pair{"game", 0}, {"physics", 0}, {"real", 1}}) {
        make(fmt::format(" {{timing: {}, start: A, states: {{A: {{Puppet.level: {{0: 0, 0.2: 1}}}}}}}}", timing));
        run_for(0.3);
        EXPECT_EQ(puppet->level, level) << timing;
    }
}

TEST_F(AnimatorTest, APhaseSkipsThatShareOfTheStartingState) {
    // A quarter of the 2 s is 0.5 s, where the level is 2. The tolerances take in the one frame
    // that is stepped.
    make(" {start: A, phase: 0.25, states: {A: {ease: linear, loop: true, Puppet.level: {0: 0, 2: 8}}}}");
    step();
    EXPECT_NEAR(animator->state_time(), 0.5, 0.05);
    EXPECT_NEAR(puppet->level, 2, 0.2);
}

TEST_F(AnimatorTest, ASpeedPlaysTheStatesFasterOrSlower) {
    // After one second the state is at 2 s, 0.5 s or 0 s of its 4, and the level rises by 3 a
    // second.
    for (const auto& [speed, level] : {std::pair{2.0f, 6.0f}, {0.5f, 1.5f}, {0.0f, 0.0f}}) {
        make(fmt::format(" {{start: A, speed: {}, states: {{A: {{ease: linear, Puppet.level: {{0: 0, 4: 12}}}}}}}}",
                         speed));
        run_for(1);
        EXPECT_NEAR(puppet->level, level, 0.1) << speed;
    }
}

TEST_F(AnimatorTest, StaggersIncludedClipsAndKeepsAStateAskedForWhileHidden) {
    make(R"(
  start: Idle
  states:
    Idle: {}
    Show:
      include: {clip: {scale: {0: 0, 0.2: 1}}, on: [Arm, Leg], at: 0.1, every: 0.5})");
    root->set_active(false);
    // While the object is inactive, the second that follows does not count for the state, and
    // `start` must not put Idle in its place on waking.
    animator->play("Show");
    run_for(1);
    root->set_active(true);
    run_for(0.4);
    // The arm's clip runs from 0.1 to 0.3 and the leg's, 0.5 later, from 0.6 to 0.8, which is the
    // length of the state.
    EXPECT_FLOAT_EQ(animator->state_length(), 0.8f);
    EXPECT_EQ(part("Arm").local_scale(), Vec3::one);
    // At 0.4 s the leg's clip has not begun, yet its first key already holds, so the leg does not
    // show at full size beforehand.
    EXPECT_EQ(part("Leg").local_scale(), Vec3::zero);
}

TEST_F(AnimatorTest, ACopyAnimatesItself) {
    make(" {states: {A: {\"Arm:scale\": 2, events: {0: {object: /, call: Puppet.hear, with: me}}}}}");
    // The original is never played, so a change on its arm would mean that the copy still points
    // at the old tree.
    const Ref<Object> copy = instantiate(*root);
    copy->get<Animator>()->play("A");
    step();
    EXPECT_EQ(copy->find("Body/Arm")->local_scale().x, 2);
    EXPECT_EQ(part("Arm").local_scale().x, 1);
    EXPECT_THAT(copy->get<Puppet>()->heard, ElementsAre("me"));
}

TEST_F(AnimatorTest, NamesTheLineOfAMistake) {
    std::string loop;
    // One step up for each slash in the content folder's path leads to the root of the file
    // system: two for `/a/b`. From there the path of the test's data follows without its leading
    // slash.
    for (const char c : content_folder()) loop += c == '/' ? "../" : "";
    loop += data.path().substr(1) + "/loop";
    ASSERT_TRUE(write_file(data.path() + "/loop.yaml", "use: " + loop));
    const std::pair<std::string, const char*> mistakes[] = {
        {"Tail:scale: 1", "no 'Tail'"},
        {"Puppet.levle: 1", "mean 'level'"},
        {"Arm:Puppet.level: 1", "Arm has no Puppet"},
        {"position.a: 1", "no axis"},
        {"scale: {soon: 1}", "no time"},
        {"scale: {1 wobbly: 1}", "choice 'wobbly'"},
        {"next: B", "no state 'B'"},
        {"events: {0: Puppet.sing}", "no method 'sing'"},
        {"use: animations/none", "animations/none"},
        {"behaviours: {Puppet: {}}", "Puppet is no StateBehaviour"},
        {"\"\": 1", "has no field ''"},
        {"include: {clip: {scale: 1}, onn: [Arm]}", "unknown key 'onn'"},
        {"Puppet.label+: {0: a}", "nothing can be added"},
    };
    support::expect_logged_exception("<text>:6:");
    for (const auto& [line, message] : mistakes) {
        make("\n  states:\n    A:\n      " + line);
        EXPECT_EQ(support::logged(message), 1) << line;
    }
    support::expect_logged_exception("loop.yaml:1: this animation file uses itself");
    make("\n  states:\n    A:\n      use: " + loop);
    EXPECT_EQ(support::logged("uses itself"), 1);
}

TEST_F(AnimatorTest, KeepTheFullFrameRateWhileAStateRunsToItsEndButNotForALoop) {
    Clock::set_calm_frame_rate(30);
    make(R"(
  start: Idle
  states:
    Idle: {loop: true, Puppet.level: {0: 0, 1: 1}}
    Open: {Puppet.level: {0: 0, 1: 10}})");
    // Without a `start` this one waits in no state, which must not keep the frame rate up.
    spawn("{Puppet: {}, Animator: {states: {Open: {Puppet.level: {0: 0, 1: 10}}}}}");
    step(60);
    EXPECT_TRUE(Clock::calm()) << "ambient motion, and an animator waiting to be played";

    animator->play("Open");
    int frames = 0, stirred = 0;
    for (; animator->playing(); ++frames) {
        step();
        stirred += !Clock::calm();
    }
    // One second takes about 60 frames at the full rate, but about 30 at the calm one. It also
    // makes sure that the count below covers a real run.
    EXPECT_GT(frames, 50);
    EXPECT_EQ(stirred, frames - 1) << "in each frame but the first, which came before it began";
    run_for(Clock::stir_hold + 0.05);
    EXPECT_TRUE(Clock::calm()) << "a moment after its end";
}

TEST(Easing, EachCurvePassesItsPointsAndKeepsItsPromises) {
    struct Point {
        Ease ease;
        float t, share;
    };
    // The values can be worked out by hand: `smooth` at 0.25 is 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625, and `anticipate` is `back` mirrored, 1 - 1.0875 = -0.0875. `bounce` touches 1 at
    // 0.4 and 0.8 and dips to 0.75 between them.
    const Point points[] = {
        {Ease::linear, 0.25f, 0.25f},    {Ease::in, 0.5f, 0.25f},
        {Ease::out, 0.5f, 0.875f},       {Ease::smooth, 0.25f, 0.15625f},
        {Ease::spline, 0.75f, 0.84375f}, {Ease::step, 0.99f, 0},
        {Ease::back, 0.5f, 1.0875f},     {Ease::anticipate, 0.5f, -0.0875f},
        {Ease::spring, 0.5f, 0.97689f},  {Ease::bounce, 0.2f, 0.25f},
        {Ease::bounce, 0.4f, 1},         {Ease::bounce, 0.6f, 0.75f},
        {Ease::bounce, 0.8f, 1},         {Ease::bounce, 0.9f, 0.9375f},
    };
    for (const auto& [ease, t, share] : points) {
        EXPECT_NEAR(eased(ease, t), share, 1e-4f) << static_cast<int>(ease) << " at " << t;
    }

    // What the names promise, seen over the whole way in small steps.
    const auto over_the_way = [](Ease ease) {
        std::vector<float> shares;
        for (int i = 0; i <= 1000; ++i) shares.push_back(eased(ease, i / 1000.0f));
        return shares;
    };
    EXPECT_NEAR(std::ranges::max(over_the_way(Ease::back)), 1.1f, 1e-3f);
    EXPECT_NEAR(std::ranges::min(over_the_way(Ease::anticipate)), -0.1f, 1e-3f);
    EXPECT_NEAR(std::ranges::max(over_the_way(Ease::spring)), 1.24f, 0.01f);
    for (const Ease ease : {Ease::smooth, Ease::linear, Ease::in, Ease::out, Ease::back, Ease::spring, Ease::bounce,
                            Ease::anticipate, Ease::step, Ease::spline}) {
        // Times before the start count as 0, and the end is met exactly, so that a finished
        // animation rests on its key.
        EXPECT_EQ(eased(ease, -1), 0) << static_cast<int>(ease);
        EXPECT_EQ(eased(ease, 1), 1) << static_cast<int>(ease);
        const std::vector<float> shares = over_the_way(ease);
        // These curves never turn back; the others overshoot, bounce or draw back first, and
        // `step` is left to the point above.
        const bool gathers = ease == Ease::smooth || ease == Ease::linear || ease == Ease::in || ease == Ease::out ||
                             ease == Ease::spline;
        if (gathers) EXPECT_TRUE(std::ranges::is_sorted(shares)) << static_cast<int>(ease);
        // A thousandth of the way may change the share by less than 0.02. `step` is left out,
        // since a jump is what it is for.
        for (std::size_t i = 1; ease != Ease::step && i + 1 < shares.size(); ++i) {
            EXPECT_LT(std::abs(shares[i] - shares[i - 1]), 0.02f) << static_cast<int>(ease) << " jumps at " << i;
        }
    }
}

}  // namespace
