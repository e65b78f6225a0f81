#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/base/color.h"
#include "simulator/board/sensors.h"

namespace sim {

/// The board's 4 x 4 LEDs: the stored steps, and the players that run through them. Times are in seconds.
class LedMatrix {
public:
    /// By LED. Seen from above, 15 is at the far left and 0 at the near right.
    using Picture = std::array<engine::Rgba8, 16>;
    /// Hears of each player that starts or stops; of player 255 when all are stopped.
    using Listener = std::function<void(std::uint8_t player, bool playing)>;

    explicit LedMatrix(Listener listener) : listener_(std::move(listener)) {}

    /// False for what is not an LED command.
    bool execute(wire::Command& command, double now);
    void advance(double now);
    /// Forgets everything, as a loss of power does.
    void reset();

    /// Where players overlap, the brighter one shows.
    Picture picture(double now, const std::optional<ToyPose>& toy) const;
    /// The rows from the far one to the near one, X for an LED that is lit: "X..X/XXXX/XXXX/X..X".
    static std::string to_text(const Picture& picture);

private:
    struct Step {
        static Step read(wire::Command& command);
        void paint(Picture& picture, double elapsed, const std::optional<ToyPose>& toy) const;
        float level(int led, double elapsed, const std::optional<ToyPose>& toy) const;

        std::uint16_t leds;
        engine::Color colour;  ///< At its peak.
        std::uint8_t mode;
        float phase, frequency, duration;
    };

    /// It looks its step up afresh, so that one can be recoloured while it plays.
    struct Player {
        std::uint16_t first, last, current;
        int rounds_left;  ///< 0 for ever.
        double step_began;
    };

    void play(std::uint8_t id, std::uint16_t first, std::uint16_t last, std::uint8_t rounds, double now);
    void stop(std::uint8_t id);
    std::optional<std::uint16_t> stored_between(int first, int last) const;
    /// False when it has ended.
    bool advance(Player& player, double now) const;

    Listener listener_;
    std::map<std::uint16_t, Step> steps_;
    std::map<std::uint8_t, Player> players_;
    std::optional<Step> shown_;  ///< It hides the players, until one is started or all are stopped.
    double shown_since_ = 0;
};

}  // namespace sim
