/*
 * Plays demonstration animations and short messages on a 4 x 4 LED matrix. Each animation shapes
 * the manager's one shared step, saves copies of it into numbered sequence slots with a different
 * mask or colour, and then starts players that loop over a range of slots. The slots overlap
 * between animations, so each one stores its own before it plays. Apart from that, a timer
 * refreshes the text that tells which players are running.
 */
#include "sdk/samples/led_matrix_sample.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/describe.h"
#include "sdk/utility/led_colors.h"

namespace nubo {
namespace {

using DalvaneAPI::DataBlocks::LEDDataBlock;
using engine::Clock;
using enum LEDDataBlock::MATRIX_GROUP;
using enum LEDDataBlock::MATRIX_INTENSITY_MODE;

constexpr std::uint8_t for_ever = 0, all_players = 255;

/// A to Z. Each hexadecimal digit is a row, from the top, and its highest bit is on the left.
constexpr std::uint16_t font[] = {0x69F9, 0xEE9F, 0x7887, 0xE99E, 0x0ECE, 0xF8C8, 0xF8BF, 0x9FF9, 0xF66F,
                                  0x72A6, 0xACA9, 0x888E, 0x9F99, 0x9DB9, 0x6996, 0xEAE8, 0xEAE1, 0xEAE9,
                                  0xEE2E, 0xF666, 0x999F, 0x9996, 0x99F6, 0x9669, 0x9666, 0xF24F};

// The number must be one that the colour table holds, as the lookup does not add missing entries.
DalvaneAPI::DataBlocks::Rgb colour_number(int number) {
    return LEDDataBlock::LED_RGB_Colors.at(static_cast<LEDDataBlock::LEDColor>(number));
}

}  // namespace

void LEDMatrixSample::describe(engine::Describe<LEDMatrixSample>& type) {
    type.field("DefaultColor", &LEDMatrixSample::DefaultColor);
    type.field("DefaultIntensity", &LEDMatrixSample::DefaultIntensity);
    type.field("MessageField", &LEDMatrixSample::MessageField);
    type.field("FlipToggle", &LEDMatrixSample::FlipToggle);
    type.field("PlayersStatusText", &LEDMatrixSample::PlayersStatusText);
    type.method("IdleBreathAnim_ButtonClick", &LEDMatrixSample::IdleBreathAnim_ButtonClick);
    type.method("SpinningWheelAnim_ButtonClick", &LEDMatrixSample::SpinningWheelAnim_ButtonClick);
    type.method("CoreBreathAnim_ButtonClick", &LEDMatrixSample::CoreBreathAnim_ButtonClick);
    type.method("ReversedCoreBreathAnim_ButtonClick", &LEDMatrixSample::ReversedCoreBreathAnim_ButtonClick);
    type.method("RainbowAnim_ButtonClick", &LEDMatrixSample::RainbowAnim_ButtonClick);
    type.method("FillGaugeAnim_ButtonClick", &LEDMatrixSample::FillGaugeAnim_ButtonClick);
    type.method("FollowMagnetAnim_ButtonClick", &LEDMatrixSample::FollowMagnetAnim_ButtonClick);
    type.method("BubblesAnim_ButtonClick", &LEDMatrixSample::BubblesAnim_ButtonClick);
    type.method("Stop_ButtonClick", &LEDMatrixSample::Stop_ButtonClick);
    type.method("DisplayMessage", &LEDMatrixSample::DisplayMessage);
    type.method("RefreshPlayersStatus", &LEDMatrixSample::RefreshPlayersStatus);
}
ENGINE_TYPE(LEDMatrixSample);

void LEDMatrixSample::on_start() {
    _ledManager = object().get<LEDMatrixManager>();
    if (!PlayersStatusText) engine::log_warning("PlayersStatusText is null");
    _statusRefreshTimestamp = Clock::now();
}

void LEDMatrixSample::update() {
    // The first refresh comes more than two seconds after the start, and later ones follow at the
    // same spacing.
    if (Clock::now() - _statusRefreshTimestamp <= 2) return;
    RefreshPlayersStatus();
    _statusRefreshTimestamp = Clock::now();
}

void LEDMatrixSample::RefreshPlayersStatus() {
    if (!PlayersStatusText) return;
    std::string text;
    for (int player = 0; const bool playing : _ledManager->IsPlaying)
        text += fmt::format("Sequence Player {0}: {1}\n", player++, playing ? "playing" : "stopped");
    PlayersStatusText->set_text(std::move(text));
}

// Returns the manager's own step, not a copy, so whatever the caller sets next is part of what
// gets saved. Duration, frequency and mask are left alone: after the bubbles, the rainbow still
// finds a duration of 4 seconds in it.
LEDMatrixSample::LEDConfig& LEDMatrixSample::prepare(LEDConfig::MATRIX_GROUP group,
                                                     LEDConfig::MATRIX_INTENSITY_MODE mode) {
    LEDConfig& step = _ledManager->SequenceConfig;
    step.set_Group(group);
    step.set_Mode(mode);
    step.set_RGB(ColorToRGBArray(DefaultColor));
    step.set_Intensity(to_led_level(DefaultIntensity));
    return step;
}

LEDMatrixSample::LEDConfig& LEDMatrixSample::prepare_breath(LEDConfig::MATRIX_GROUP group, float seconds) {
    LEDConfig& step = prepare(group, BREATH);
    step.set_Duration(seconds);
    // One full breath for each step: 2 seconds gives 0.5 a second, and 4 gives 0.25. The duration
    // must not be zero.
    step.set_Frequency(1 / seconds);
    return step;
}

// Only the mask differs from slot to slot, so colour, mode and timing must be set beforehand.
// Three masks stored from 20 fill slots 20, 21 and 22.
void LEDMatrixSample::store(std::span<const std::uint16_t> masks, std::uint16_t first_sequence) {
    for (const std::uint16_t mask : masks) {
        _ledManager->SequenceConfig.set_Mask(mask);
        _ledManager->SaveSequenceAt(first_sequence++);
    }
}

void LEDMatrixSample::stagger(std::span<const std::uint16_t> masks, double pause_seconds, bool pause_first) {
    store(masks);
    for (std::uint8_t player = 0; player < masks.size(); ++player) {
        if (pause_first || player > 0) Clock::sleep(pause_seconds);
        _ledManager->Play(player, player, player, for_ever);
    }
}

// The colour's number serves as its slot, and one player runs through slots 1 to 8. The mask and
// mode must already be set.
void LEDMatrixSample::play_through_colours() {
    constexpr std::uint16_t red = 1, magenta = 8;
    for (std::uint16_t colour = red; colour <= magenta; ++colour) {
        _ledManager->SequenceConfig.set_RGB(colour_number(colour));
        _ledManager->SaveSequenceAt(colour);
    }
    _ledManager->Play(6, red, magenta, for_ever);
}

void LEDMatrixSample::IdleBreathAnim_ButtonClick() {
    // With SINGLE, the mask is the number of one LED, here LED 3, and not a set of bits.
    prepare_breath(SINGLE, 2).set_Mask(3);
    play_through_colours();
}

void LEDMatrixSample::SpinningWheelAnim_ButtonClick() {
    // The twelve outer LEDs in order: along 0 to 3, down through 7, 11 and 15, back through 14, 13
    // and 12, and up by 8 and 4. The inner ones, 5, 6, 9 and 10, are left out.
    constexpr std::uint16_t round_the_edge[] = {0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4};
    prepare_breath(SINGLE, 2);
    // Twelve pauses of 0.16 make 1.92 seconds, which spreads the players over nearly the whole
    // 2-second breath, so the light seems to go round.
    stagger(round_the_edge, 0.16, true);
}

void LEDMatrixSample::CoreBreathAnim_ButtonClick() {
    prepare_breath(G_0_15, 2);
    stagger(led_rings, 0.4);
}

void LEDMatrixSample::ReversedCoreBreathAnim_ButtonClick() {
    prepare_breath(G_0_15, 2);
    // The reversed copy is a temporary, which lives until stagger returns. That is long enough, as
    // its span is used only during the call.
    stagger(std::vector(led_rings.rbegin(), led_rings.rend()), 0.6);
}

void LEDMatrixSample::RainbowAnim_ButtonClick() {
    prepare(ALL, ON);
    play_through_colours();
}

void LEDMatrixSample::FillGaugeAnim_ButtonClick() {
    // With G_0_15, the mask has one bit for each LED, so each value here lights four neighbours.
    constexpr std::uint16_t rows[] = {0x000F, 0x00F0, 0x0F00, 0xF000};
    prepare_breath(G_0_15, 2);
    stagger(rows, 0.4);
}

void LEDMatrixSample::FollowMagnetAnim_ButtonClick() {
    // Kept clear of the animations that fill slots 0 to 15. Letters start at 20, so only a message
    // of more than 30 letters reaches this slot.
    constexpr std::uint16_t sequence = 50;
    prepare(ALL, FOLLOWMAG);
    _ledManager->SaveSequenceAt(sequence);
    _ledManager->Play(20, sequence, sequence, for_ever);
}

void LEDMatrixSample::BubblesAnim_ButtonClick() {
    LEDConfig& step = prepare_breath(SINGLE, 4);
    std::vector<std::uint16_t> unused(16);
    std::iota(unused.begin(), unused.end(), 0);
    for (std::uint16_t sequence = 0; !unused.empty(); ++sequence) {
        // The upper bound has to be exclusive, since the result is used as an offset. Drawing from
        // the LEDs still unused gives each of the 16 exactly one slot.
        const auto led = unused.begin() + engine::rng().range(0, static_cast<int>(unused.size()));
        step.set_Mask(*led);
        unused.erase(led);
        step.set_RGB(colour_number(engine::rng().range(0, 8)));
        _ledManager->SaveSequenceAt(sequence);
    }
    for (std::uint8_t player = 0; player < 4; ++player) {
        if (player > 0) Clock::sleep(engine::rng().range(200, 500) / 1000.0);
        // Each player has four slots of its own: player 2 loops over 8 to 11. The random pauses
        // put the players out of step, and add up to 1.5 seconds at most.
        _ledManager->Play(player, 4 * player, 4 * player + 3, for_ever);
    }
}

void LEDMatrixSample::Stop_ButtonClick() {
    stop_routines();
    _ledManager->Stop(all_players);
}

void LEDMatrixSample::DisplayMessage() {
    constexpr std::uint16_t first_letter = 20;
    prepare(G_0_15, ON).set_Duration(1.5f);
    std::vector<std::uint16_t> letters = ParseMessage(MessageField->text());
    // Each letter is turned by itself, and their order stays the same.
    if (FlipToggle->on()) std::ranges::transform(letters, letters.begin(), ReverseMask);
    store(letters, first_letter);
    // The last slot is included: "Hi!" gives two letters, in slots 20 and 21, shown for 1.5
    // seconds each.
    _ledManager->Play(0, first_letter, static_cast<std::uint16_t>(first_letter + letters.size() - 1), for_ever);
}

// The two ranges do not overlap, so a character adds at most one mask, and the index stays within
// 0 to 25. "aB 3" gives two masks.
std::vector<std::uint16_t> LEDMatrixSample::ParseMessage(std::string_view msg) {
    std::vector<std::uint16_t> masks;
    for (const char c : msg) {
        if (c >= 'A' && c <= 'Z') masks.push_back(font[c - 'A']);
        if (c >= 'a' && c <= 'z') masks.push_back(font[c - 'a']);
    }
    return masks;
}

std::uint16_t LEDMatrixSample::ReverseMask(std::uint16_t mask) {
    std::uint16_t reversed = 0;
    // Bit 0 goes to bit 15, bit 1 to bit 14 and so on, which on a 4 x 4 picture swaps both rows
    // and columns: 0x000F becomes 0xF000. Doing it twice gives back the original mask.
    for (int bit = 0; bit < 16; ++bit) reversed |= (mask >> bit & 1) << (15 - bit);
    return reversed;
}

}  // namespace nubo
