#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/base/random.h"
#include "simulator/board/firmware.h"
#include "simulator/board/identity.h"
#include "simulator/board/led_matrix.h"
#include "simulator/board/sensors.h"
#include "simulator/board/wire.h"

namespace sim {

/// By the ids that they have on the wire.
enum class Button : std::uint8_t { cross = 2, circle, left, right, up, down, home };

/// The product ids in the tags of the starter pack's toys.
inline constexpr std::uint32_t wand_tag = 1, spaceship_tag = 2, catapult_tag = 3;

/// A play board. On one side is what a child does to it; on the other a link that carries nothing but bytes.
/// It streams only what the host has subscribed to. Main thread.
class Board {
public:
    /// Takes one whole frame. `is_stream` tells the sensors' periodic frames from events and answers.
    using Sender = std::function<void(engine::ByteView frame, bool is_stream)>;

    static constexpr double press_seconds = 0.1;
    /// Bytes a second, while it makes noise.
    static constexpr double noise_rate = 20'000;

    /// Each command that it has understood, before it is carried out.
    engine::Event<wire::Command> on_command;

    /// The rest of its identity follows from its name, so that one name is the same board in every run.
    explicit Board(const std::string& name);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    /// Puts the toy's magnet down or moves it; empty takes it away.
    void set_toy(std::optional<ToyPose> pose);
    const std::optional<ToyPose>& toy() const { return toy_; }
    /// Puts down a tag with this product id in place of any other; empty takes it away.
    void set_tag(std::optional<std::uint32_t> product);
    std::optional<std::uint32_t> tag() const { return tag_; }
    void set_button(Button button, bool down);
    /// Presses now, and lets go by itself.
    void press(Button button, double seconds = press_seconds);
    void set_battery(int percent, bool charging = false);
    /// Turns the whole board, as Euler angles from lying flat.
    void set_tilt(engine::Vec3 angles);
    engine::Vec3 tilt() const { return tilt_; }
    /// Pulls the cable, or carries the board out of the radio's range. The link drops.
    void unplug();
    /// Brings it back, and switches it on if the host had shut it down.
    void plug();
    /// Sends these bytes as they are, as a damaged cable or a board with a fault could.
    void send_raw(engine::ByteView bytes);
    /// For that long, random bytes come between its frames, as from a loose contact.
    void make_noise(double seconds);

    const Identity& identity() const { return identity_; }
    /// What the LEDs show now.
    LedMatrix::Picture leds() const { return leds_.picture(now_, toy_); }
    Firmware& firmware() { return firmware_; }
    bool is_subscribed(wire::Id id) const { return streams_.contains(id); }

    /// Whether a host could reach it.
    bool is_reachable() const { return plugged_ && now_ >= wakes_at_; }
    bool is_linked() const { return sender_ != nullptr; }
    void link(Sender sender);
    /// Forgets every subscription, and any half-received frame.
    void unlink();
    void receive(engine::ByteView bytes);
    /// Lets time pass, up to `now` in real seconds, and sends what falls due.
    void advance(double now);

private:
    struct Stream {
        double period;  ///< Seconds; infinite for a message that is only sent on a change.
        double due;
    };

    void execute(wire::Command command);
    void subscribe(wire::Id id, float hertz);
    void switch_power(std::uint8_t action);
    void run_streams();
    /// Sends the state that a message tells of, if there is something to tell.
    void report(wire::Id id);
    void report_change(wire::Id id);
    void announce(const wire::Message& event);
    void send(const wire::Message& message);
    void send_noise();

    std::optional<wire::Message> compose(wire::Id id);
    wire::Message tag_message(std::uint32_t product, bool present) const;
    wire::Message attributes_message() const;

    Identity identity_;
    LedMatrix leds_;
    Firmware firmware_;
    MotionSensors motion_;

    std::optional<ToyPose> toy_;
    std::optional<std::uint32_t> tag_;
    std::map<Button, double> held_buttons_;  ///< When each lets go.
    engine::Vec3 tilt_;
    int battery_percent_ = 90;
    bool charging_ = false;
    bool plugged_ = true;
    double now_ = 0;
    double wakes_at_ = 0;  ///< In the future while the board reboots or is shut down.
    double noise_sent_until_ = 0;
    double noise_ends_ = 0;
    engine::Random noise_;

    Sender sender_;
    wire::Decoder decoder_;
    std::map<wire::Id, Stream> streams_;
    bool tags_are_periodic_ = false;
    std::uint64_t chosen_tag_ = 0;
    std::uint8_t chosen_key_ = 0;
    std::uint8_t chosen_diagnostic_ = 255;
};

}  // namespace sim
