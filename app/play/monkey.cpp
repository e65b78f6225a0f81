// The script line that plays at random, as a small child left alone with the game might.

#include "app/play/command.h"
#include "app/play/player.h"
#include "app/play/screen_reader.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/events/event_system.h"

namespace app {
namespace {

using engine::Clock;

// Plays by writing script lines and running them through the registered commands, so each act
// obeys the same rules as a line in a script. One Monkey lives for one `monkey` line, and its
// standstill is counted from there.
class Monkey {
public:
    // The frame number is added so that two `monkey` lines in one script, begun at different
    // frames, do not repeat each other, while the same seed at the same frame draws the same
    // numbers.
    explicit Monkey(Player& player) : player_(player), luck_(player.application().options().seed + Clock::frame()) {}

    void play(double seconds) {
        const double end = Clock::real_now() + seconds;
        while (Clock::real_now() < end) {
            act();
            // Three times in ten there is no wait and not even a frame here, so the next act
            // follows directly; otherwise up to 1.5 seconds pass.
            player_.wait(luck_.value() < 0.3f ? 0 : luck_.range(0.0f, 1.5f));
            check_for_a_way_on();
        }
        // Lines after this one should find the board plugged in and the server answering. It is
        // not reached when an act or the check throws.
        mend_the_world();
    }

private:
    struct Habit {
        int weight;
        void (Monkey::*act)();
    };

    /// Longer than any film, wait or time-out in the app.
    static constexpr double longest_standstill = 180;

    void act() {
        // The weights add up to 100, to match the draw from 0 to 99 below. With a smaller sum some
        // draws would do nothing, and with a larger one the last habits would lose their share. A
        // draw of 43 becomes 9, then 1, then -2, and so drags.
        static constexpr Habit habits[] = {
            {34, &Monkey::tap_a_control}, {8, &Monkey::tap_anywhere}, {3, &Monkey::drag},
            {3, &Monkey::use_keyboard},   {22, &Monkey::shoot},       {5, &Monkey::move_toy},
            {7, &Monkey::press_button},   {4, &Monkey::change_tag},   {1, &Monkey::drain_battery},
            {1, &Monkey::unplug},         {2, &Monkey::upset_server}, {10, &Monkey::mend_the_world}};
        // Favours the keyboard while a text is being typed; the other seven times in ten the usual
        // draw follows, which may still choose it.
        if (engine::Input::typing() && luck_.value() < 0.3f) return use_keyboard();
        int draw = luck_.range(0, 100);
        for (const Habit& habit : habits) {
            if ((draw -= habit.weight) < 0) return (this->*habit.act)();
        }
    }

    // The logged text is a complete script line, so what led to a failure can be played again by
    // hand. The command name must be a registered one, as the result of find() is used unchecked.
    void run(const std::string& text) {
        engine::log_info("monkey: {}", text);
        const Line line = parse_script(text, "monkey").at(0);
        Commands::find(line.command)->run(player_, line);
    }

    // The views refer to string literals, so the result outlives the list. The list must not be
    // empty.
    std::string_view one_of(std::initializer_list<std::string_view> choices) {
        return choices.begin()[luck_.range(0, static_cast<int>(choices.size()))];
    }

    // Two declarations fix the order of the draws. As arguments of one call they could be
    // evaluated in either order, and a seed would not give the same play with every compiler.
    std::string somewhere() {
        const float x = luck_.value(), y = luck_.value();
        return fmt::format("{:.3f},{:.3f}", x, y);
    }

    static std::vector<engine::Ref<engine::ui::Control>> usable_controls() {
        auto controls = engine::ui::event_system().reachable_controls();
        std::erase_if(controls, [](const auto& control) { return !control->interactable; });
        return controls;
    }

    void tap_a_control() {
        const auto controls = usable_controls();
        if (controls.empty()) return tap_anywhere();
        const auto& control = controls[luck_.range(0, static_cast<int>(controls.size()))];
        // `tap` is given fractions of the screen: a point at 640,180 on 1280x720 is written as
        // 0.5000,0.2500. The path after the # names the control in the log.
        const engine::Vec2 point = engine::ui::event_system().touch_point(control->object()).value();
        run(fmt::format("tap {:.4f},{:.4f} # {}", point.x / engine::Screen::size().x,
                        point.y / engine::Screen::size().y, control->object().path()));
    }

    void tap_anywhere() { run("tap " + somewhere()); }

    void drag() {
        const engine::Vec2 travel = luck_.in_unit_circle() * 500;
        run(fmt::format("drag {} {:.0f} {:.0f}", somewhere(), travel.x, travel.y));
    }

    void use_keyboard() {
        run(std::string(one_of({"type Mia", "type Zoë", "type <b>$", "type ../", "key enter", "key escape",
                                "key backspace", "key h", "key m", "key i", "key tab"})));
    }

    void shoot() {
        // Must stay within what the `shoot` command accepts, which is below 1 and no less than the
        // hand's least load, or the monkey would fail by its own doing.
        const float aim = luck_.range(-25.0f, 25.0f), power = luck_.range(0.25f, 0.95f);
        run(fmt::format("shoot {:.1f} {:.2f}", aim, power));
    }

    void move_toy() {
        const engine::Vec2 place = luck_.in_unit_circle() * 14;
        const float height = luck_.range(1.0f, 8.0f), yaw = luck_.range(-180.0f, 180.0f),
                    pitch = luck_.range(-90.0f, 90.0f);
        // Heights run from 1 to 8, so about one time in seven the toy is taken away. All numbers
        // are drawn before this choice, which keeps the count of draws the same either way.
        run(height > 7 ? "toy none"
                       : fmt::format("toy {:.1f} {:.1f} {:.1f} {:.0f} {:.0f}", place.x, place.y, height, yaw, pitch));
    }

    void press_button() {
        run(fmt::format("press {}", one_of({"cross", "circle", "left", "right", "up", "down", "home"})));
    }
    void change_tag() { run(fmt::format("tag {}", one_of({"none", "1", "2", "3", "77"}))); }
    // The upper bound is left out of the range, so this gives 0 to 100.
    void drain_battery() { run(fmt::format("battery {}", luck_.range(0, 101))); }
    void unplug() { run("unplug"); }

    void upset_server() {
        if (!has_server()) return;
        run(fmt::format("server fail all {}", one_of({"500", "401", "cut", "empty", "wrong-types", "hostile"})));
    }

    void mend_the_world() {
        run("plug");
        run("tag 3");
        if (!has_server()) return;
        run("server heal");
        run("server consent grant");
    }

    bool has_server() const { return player_.application().backend().stand_in(); }

    /// A screen is a dead end when nothing that the monkey does has changed it for a long time.
    void check_for_a_way_on() {
        // The scene, the readable texts and the paths of the usable controls together stand for
        // the screen. A text that changes by itself, such as a counter, thus counts as progress.
        std::string screen = engine::active_scene().name();
        for (const ReadText& read : readable_texts()) screen += '\n' + read.text;
        for (const auto& control : usable_controls()) screen += '\n' + control->object().path();

        // Stores the new screen and compares it with the previous one in one step. The first call
        // differs from the empty start unless the screen is empty too.
        if (screen != std::exchange(last_screen_, screen)) last_change_ = Clock::real_now();
        if (Clock::real_now() - last_change_ > longest_standstill)
            throw std::runtime_error("this screen has no way on");
    }

    Player& player_;
    engine::Random luck_;
    std::string last_screen_;
    double last_change_ = Clock::real_now();
};

// `monkey 0` plays nothing and only mends the world.
const Commands commands{
    {"monkey SECONDS", [](Player& player, const Line& line) { Monkey(player).play(line.real(0)); }}};

}  // namespace
}  // namespace app
