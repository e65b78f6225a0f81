/*
 * Keeps the LED steps and sequences that the host sends, and works out from them what the LEDs
 * show at a given time. A step is either shown directly or stored under an id, and players run
 * through ranges of stored ids. Commands change this state, advancing moves the players along and
 * drops finished ones, and a picture is painted from whatever is current without changing it. A
 * directly shown step hides the players until one is started or all are stopped. The listener
 * hears of players that start and end.
 */
#include "simulator/board/led_matrix.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr std::uint8_t all_players = 255;

enum Mode : std::uint8_t { off, on, breath, square, ramp_up, ramp_down, triangle, follow_magnet };

// The mask is a bit for each LED in one group but a plain LED number in another: 5 in the single
// group gives the bit 0x20. An unknown group or a number above 15 selects nothing.
std::uint16_t selected_leds(std::uint8_t group, std::uint16_t mask) {
    constexpr std::uint8_t matrix = 0, all = 8, single = 9;
    switch (group) {
    case matrix: return mask;
    case all: return 0xFFFF;
    case single: return mask < 16 ? 1 << mask : 0;
    default: return 0;
    }
}

/// 1 under the magnet, fading out over about one and a half LEDs.
float nearness(int led, const ToyPose& toy) {
    const int column = led % 4, row = led / 4;
    // Measured in LEDs from the middle of the board, with x falling as the column rises: LED 0 is
    // at (1.5, -1.5) and LED 5 at (0.5, -0.5). The magnet is scaled to the same unit.
    const engine::Vec2 place{1.5f - static_cast<float>(column), static_cast<float>(row) - 1.5f};
    const engine::Vec2 magnet{toy.position.x * 4 / board_length, toy.position.z * 4 / board_width};
    return engine::clamp01(1 - distance(place, magnet) / 1.5f);
}

}  // namespace

LedMatrix::Step LedMatrix::Step::read(wire::Command& command) {
    const auto fraction = [&](float full) { return command.u8() / full; };
    // Read in a statement of its own, because the order in which function arguments are evaluated
    // is not fixed. Braces do run left to right, so the colour's bytes can be read within them.
    const std::uint8_t group = command.u8();
    Step step{.leds = selected_leds(group, command.u16()), .colour = {fraction(255), fraction(255), fraction(255)}};
    step.colour = step.colour * fraction(255);
    step.mode = command.u8();
    step.phase = fraction(255);
    // In sixteenths of a cycle per second: a byte of 8 gives one cycle in two seconds.
    step.frequency = fraction(16);
    // In eighths of a second. The lower bound matters: with a duration of 0, a player that repeats
    // for ever would never leave the loop that advances it.
    step.duration = std::max(fraction(8), 1 / 8.0f);
    return step;
}

float LedMatrix::Step::level(int led, double elapsed, const std::optional<ToyPose>& toy) const {
    // The place within the cycle, from 0 up to 1: after 3 s at 0.5 cycles a second with phase 0.25
    // it is 1.75, and so 0.75.
    const auto cycle = static_cast<float>(std::fmod(elapsed * frequency + phase, 1));
    switch (mode) {
    case on: return 1;
    case breath: return (1 - std::cos(2 * engine::pi * cycle)) / 2;
    case square: return cycle < 0.5f ? 1 : 0;
    case ramp_up: return cycle;
    case ramp_down: return 1 - cycle;
    case triangle: return engine::ping_pong(2 * cycle, 1);
    case follow_magnet: return toy ? nearness(led, *toy) : 0;
    default: return 0;
    }
}

void LedMatrix::Step::paint(Picture& picture, double elapsed, const std::optional<ToyPose>& toy) const {
    for (int led = 0; led < std::ssize(picture); ++led) {
        if (!(leds >> led & 1)) continue;
        const engine::Rgba8 light = to_rgba8(colour * level(led, elapsed, toy));
        engine::Rgba8& shown = picture[led];
        // The brighter value wins in each channel, so the order in which players paint makes no
        // difference.
        shown = {std::max(shown.r, light.r), std::max(shown.g, light.g), std::max(shown.b, light.b)};
    }
}

bool LedMatrix::execute(wire::Command& command, double now) {
    using enum wire::Id;
    const bool wide = command.id == led_store_wide || command.id == led_play_wide;
    const auto sequence_id = [&]() -> std::uint16_t { return wide ? command.u16() : command.u8(); };
    switch (command.id) {
    case led_show:
        shown_ = Step::read(command);
        shown_since_ = now;
        return true;
    case led_store:
    case led_store_wide: {
        const std::uint16_t id = sequence_id();
        // Players hold ids and not copies, so replacing a step changes what a player on it shows
        // at once.
        steps_[id] = Step::read(command);
        return true;
    }
    case led_play:
    case led_play_wide: {
        const std::uint8_t player = command.u8();
        const std::uint16_t first = sequence_id(), last = sequence_id();
        play(player, first, last, command.u8(), now);
        return true;
    }
    case led_stop: stop(command.u8()); return true;
    default: return false;
    }
}

void LedMatrix::play(std::uint8_t id, std::uint16_t first, std::uint16_t last, std::uint8_t rounds, double now) {
    const auto step = stored_between(first, last);
    // A range without a stored step leaves everything as it was, even a step shown directly.
    if (!step) return;
    shown_.reset();
    players_[id] = {first, last, *step, rounds, now};
    if (id != all_players) listener_(id, true);
}

void LedMatrix::stop(std::uint8_t id) {
    if (id == all_players) {
        players_.clear();
        shown_.reset();
    } else if (players_.erase(id) == 0) {
        // Stopping a player that is not running is not reported. Stopping all is, once, under the
        // number for all.
        return;
    }
    listener_(id, false);
}

// The first stored id in the range: with 2, 5 and 9 stored, 3 to 8 gives 5 and 6 to 8 nothing. The
// bounds are ints so that the id after 65535 lies beyond the range instead of wrapping to 0.
std::optional<std::uint16_t> LedMatrix::stored_between(int first, int last) const {
    if (first > last) return std::nullopt;
    const auto step = steps_.lower_bound(static_cast<std::uint16_t>(first));
    return step != steps_.end() && step->first <= last ? std::optional(step->first) : std::nullopt;
}

bool LedMatrix::advance(Player& player, double now) const {
    while (now >= player.step_began + steps_.at(player.current).duration) {
        // Moves on by the duration and not to `now`, so late calls cause no drift and may cross
        // several steps.
        player.step_began += steps_.at(player.current).duration;
        const auto next = stored_between(player.current + 1, player.last);
        // Rounds are counted at the end of the range. A player started with 0 never counts down
        // and repeats for ever; one with 2 ends after the second pass.
        if (!next && player.rounds_left > 0 && --player.rounds_left == 0) return false;
        // Starting over finds a step for certain: play() made sure of one, and single steps are
        // not removed.
        player.current = next ? *next : *stored_between(player.first, player.last);
    }
    return true;
}

void LedMatrix::advance(double now) {
    for (auto entry = players_.begin(); entry != players_.end();) {
        const std::uint8_t id = entry->first;
        if (advance(entry->second, now)) {
            ++entry;
            continue;
        }
        // Erased before the listener is told, with `entry` already on the next player.
        entry = players_.erase(entry);
        if (id != all_players) listener_(id, false);
    }
}

// The listener is moved into a fresh matrix that replaces this one; nothing else is carried over.
void LedMatrix::reset() { *this = LedMatrix(std::move(listener_)); }

LedMatrix::Picture LedMatrix::picture(double now, const std::optional<ToyPose>& toy) const {
    Picture picture{};
    if (shown_) {
        shown_->paint(picture, now - shown_since_, toy);
        return picture;
    }
    for (const auto& [id, player] : players_) steps_.at(player.current).paint(picture, now - player.step_began, toy);
    return picture;
}

std::string LedMatrix::to_text(const Picture& picture) {
    std::string text;
    // From LED 15 down to 0, in rows of four: LED 0 alone gives "..../..../..../...X".
    for (int led = 15; led >= 0; --led) {
        text += picture[led] == engine::Rgba8{} ? '.' : 'X';
        if (led % 4 == 0 && led > 0) text += '/';
    }
    return text;
}

}  // namespace sim
