#pragma once

#include <map>

#include "protocol/blocks/data_block.h"

namespace DalvaneAPI::DataBlocks {

class LEDConfig;

/// Red, green, blue.
using Rgb = std::array<std::uint8_t, 3>;

/// What one of the board's players is to play.
struct ExtendedLEDSequencePlayer {
    std::uint8_t ID = 0;
    std::uint16_t rangeStart = 0;  ///< The first sequence id.
    std::uint16_t rangeStop = 0;   ///< The last sequence id.
    std::uint8_t repetition = 0;   ///< 0 repeats for ever.
};

/// The 4 x 4 matrix of LEDs. The board stores steps under sequence ids, and its players run through ranges of them.
///
/// `Set_Sequence` and `Play` send different messages for 8-bit and for 16-bit ids, so a plain `int` does not compile.
class LEDDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 5;

    /// The matrix is `G_0_15`, where bit k of the mask is LED k. With `SINGLE` the mask is the index of one LED.
    enum class MATRIX_GROUP : std::uint8_t {
        G_0_15,
        G_16_31,
        G_32_47,
        G_48_63,
        G_64_79,
        G_80_95,
        G_96_111,
        G_112_127,
        ALL,
        SINGLE
    };
    enum class MATRIX_INTENSITY_MODE : std::uint8_t { OFF, ON, BREATH, SQUARE, RAMPUP, RAMPDOWN, TRIANGLE, FOLLOWMAG };
    enum class LEDColor { WHITE, RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, PURPLE, MAGENTA };

    static constexpr Rgb LED_COLOR_WHITE{255, 255, 255};
    static constexpr Rgb LED_COLOR_RED{255, 0, 0};
    static constexpr Rgb LED_COLOR_ORANGE{255, 128, 0};
    static constexpr Rgb LED_COLOR_YELLOW{255, 255, 0};
    static constexpr Rgb LED_COLOR_GREEN{0, 255, 0};
    static constexpr Rgb LED_COLOR_CYAN{0, 255, 255};
    static constexpr Rgb LED_COLOR_BLUE{0, 0, 255};
    static constexpr Rgb LED_COLOR_PURPLE{127, 0, 255};
    static constexpr Rgb LED_COLOR_MAGENTA{255, 0, 255};
    static const std::map<LEDColor, Rgb> LED_RGB_Colors;

    engine::Event<std::uint8_t, const std::string&> OnLEDInfo;  ///< An LED and its channels, out of "RGBW".
    engine::Event<std::uint8_t, const Float3&> OnLEDPosition;

    explicit LEDDataBlock(Device& device);
    void Parse(const Frame& frame) override;

    /// Shows a step at once, without storing it.
    void Set_Mode(const LEDConfig& config, std::uint8_t bitField = _defaultBitField);

    /// Stores a step under an id.
    void Set_Sequence(std::uint8_t sequence_id, const LEDConfig& config, std::uint8_t bitField = _defaultBitField);
    void Set_Sequence(std::uint16_t sequence_id, const LEDConfig& config, std::uint8_t bitField = _defaultBitField);

    /// Runs the steps from the first id to the last, `repeat` times; 0 repeats for ever.
    void Play(std::uint8_t playerId, std::uint8_t sequenceIdStart, std::uint8_t sequenceIdStop, std::uint8_t repeat = 1,
              std::uint8_t bitField = _defaultBitField);
    void Play(std::uint8_t playerId, std::uint16_t sequenceIdStart, std::uint16_t sequenceIdStop,
              std::uint8_t repeat = 1, std::uint8_t bitField = _defaultBitField);
    /// Starts several players with one frame, and so in step.
    void Play(std::span<const ExtendedLEDSequencePlayer> seqPlayers);

    void Stop(std::uint8_t playerId, std::uint8_t bitField = _defaultBitField);
    void StopAll(std::uint8_t bitField = _defaultBitField);
};

}  // namespace DalvaneAPI::DataBlocks
