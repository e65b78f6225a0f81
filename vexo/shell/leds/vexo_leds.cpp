/*
 * Drives a board's LED matrix by writing numbered sequences to it, then starting and stopping them
 * by player and sequence id. The set-up methods send each step to the board and record it in
 * `ledSequenceCollections`; playing or stopping an effect walks that record, so an effect has to
 * be set up first. `StartInitLed` runs five of the recipes as a routine, while the shadow columns
 * have a set-up call of their own. The single loops bypass the record and write one configuration
 * that is played at once.
 */
#include "vexo/shell/leds/vexo_leds.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "protocol/device.h"
#include "sdk/components/led_matrix_manager.h"
#include "sdk/host/nubo_controller.h"
#include "sdk/host/nubo_host.h"

namespace vexo {
namespace {

using DalvaneAPI::DataBlocks::LEDDataBlock;
using Byte = std::uint8_t;

constexpr Byte bit_field = 6;

/// In the order of `LED_COLOR`.
constexpr std::array ledColors{
    LEDDataBlock::LED_COLOR_CYAN,    LEDDataBlock::LED_COLOR_BLUE,   LEDDataBlock::LED_COLOR_GREEN,
    LEDDataBlock::LED_COLOR_MAGENTA, LEDDataBlock::LED_COLOR_ORANGE, LEDDataBlock::LED_COLOR_PURPLE,
    LEDDataBlock::LED_COLOR_RED,     LEDDataBlock::LED_COLOR_WHITE,  LEDDataBlock::LED_COLOR_YELLOW};

/// The steps that show a level: whole sides at their brightest, and the next side dimmer.
int shadow_status(float intensity, int levels) {
    // The comparison also turns NaN into 0, as converting NaN to an integer would be undefined.
    // With 3 levels, an intensity of 0.6 gives 2.4 sides: two full ones, and level 1 of the third.
    // That sets bits 2, 5 and 6, so the result is 0x64.
    const float sides = 4 * (intensity > 0 ? engine::clamp01(intensity) : 0);
    const int full_sides = static_cast<int>(sides);
    const int next_level = static_cast<int>((sides - static_cast<float>(full_sides)) * static_cast<float>(levels));
    int status = 0;
    for (int side = 1; side <= full_sides; ++side) status |= 1 << (side * levels - 1);
    // Level 0 has no step of its own. Without the test it would name the last step of the side
    // before, or shift by -1 when no side is full.
    if (next_level >= 1) status |= 1 << (full_sides * levels + next_level - 1);
    return status;
}

}  // namespace

void VexoLEDs::describe(engine::Describe<VexoLEDs>& type) {
    type.field("waitingColor", &VexoLEDs::waitingColor);
    type.field("scanningColor", &VexoLEDs::scanningColor);
    type.field("followingColor", &VexoLEDs::followingColor);
    type.field("successColor", &VexoLEDs::successColor);
    type.field("errorColor", &VexoLEDs::errorColor);
    type.field("lm", &VexoLEDs::lm);
    type.method("StartInitLed", &VexoLEDs::StartInitLed);
    type.method("StopLeds", &VexoLEDs::StopLeds);
    type.method("StopSequence", &VexoLEDs::StopSequence);
    type.method("PulseLedsWaiting", &VexoLEDs::PulseLedsWaiting);
    type.method("LedsFollowingMagnet", &VexoLEDs::LedsFollowingMagnet);
    type.method("PulseIdleLeds", &VexoLEDs::PulseIdleLeds);
    type.method("SetShadowSideSequence", &VexoLEDs::SetShadowSideSequence);
    type.method("ModifyShadowIntensity", &VexoLEDs::ModifyShadowIntensity);
    // The registered name leads to the routine that plays a whole effect, not to the
    // `PlaySequence` that takes ids.
    type.method("PlaySequence", &VexoLEDs::PlaySequenceCO);
}
ENGINE_TYPE(VexoLEDs);

void VexoLEDs::on_create() {
    if (!instance) instance = this;
}

void VexoLEDs::on_start() {
    _controller = nubo::NuboHost::Instance()->GetController(0);
    // A missing controller is only logged here, as `StartInitLed` asks for it again.
    if (!_controller || !_controller->IsConnected()) engine::log_info("Controller is disconnected");
}

// Null while there is no controller or no board behind it. Callers test for this and drop their
// command, so the methods here can be called with nothing plugged in.
LEDDataBlock* VexoLEDs::board_leds() const {
    return _controller && _controller->Nubo() ? &_controller->Nubo()->LED() : nullptr;
}

// An assigned manager wins, then one found in the scene, and only then is one added to this
// object. The result is not stored in `lm`, so while that is empty each call searches again.
engine::Ref<nubo::LEDMatrixManager> VexoLEDs::_ledManager() {
    if (lm) return lm;
    const auto found = engine::find_component<nubo::LEDMatrixManager>();
    return found ? found : object().add<nubo::LEDMatrixManager>();
}

void VexoLEDs::StartInitLed() {
    // A board that is plugged in after the start brings its controller with it.
    if (!_controller) _controller = nubo::NuboHost::Instance()->GetController(0);
    // A set-up that is still running has to end first, since two at once would fill the same
    // collections and share `sequenceIndex`.
    set_up_.stop();
    set_up_ = start_routine(InitLeds());
}

engine::Routine VexoLEDs::InitLeds() {
    // This drops the shadow columns as well. `SetShadowSideSequence` has to run after it, or
    // `ModifyShadowIntensity` finds no steps and ends at once.
    ledSequenceCollections.clear();
    sequenceIndex = 0;
    constexpr std::array recipes{&VexoLEDs::SetupScanning, &VexoLEDs::SetupVictory, &VexoLEDs::SetupDefeat,
                                 &VexoLEDs::SetupFollowMag, &VexoLEDs::SetupError};
    for (const auto set_up : recipes) {
        (this->*set_up)();
        StopLeds();
        co_await engine::seconds(0.2);
    }
    engine::log_info("LEDS INIT");
}

void VexoLEDs::SetupScanning() {
    using M = LEDMask;
    // One cell at a time is started around the border, and the thirteenth beat returns to the
    // first cell. Each wait counts from the beat before, so the round takes 12 x 0.1 = 1.2
    // seconds.
    define(LedEffect::Scanning, scanningColor,
           {{M::L0x0, 0},
            {M::L0x1, 0.1f},
            {M::L0x2, 0.1f},
            {M::L0x3, 0.1f},
            {M::L1x3, 0.1f},
            {M::L2x3, 0.1f},
            {M::L3x3, 0.1f},
            {M::L3x2, 0.1f},
            {M::L3x1, 0.1f},
            {M::L3x0, 0.1f},
            {M::L2x0, 0.1f},
            {M::L1x0, 0.1f},
            {M::L0x0, 0.1f}});
}

void VexoLEDs::SetupVictory() {
    // Runs from the center outwards; the full matrix starts 0.2 + 0.2 + 0.6 = 1 second after the
    // first beat.
    define(LedEffect::Victory, successColor,
           {{LEDMask::CENTER, 0}, {LEDMask::WINSECONDSTEP, 0.2f}, {LEDMask::BORDER, 0.2f}, {LEDMask::ALL, 0.6f, 5}});
}

void VexoLEDs::SetupDefeat() {
    // Runs inwards, the reverse of the victory. The 2.4 seconds count from the start of the first
    // beat, because the routine that plays the steps does not ask the board whether a repeated one
    // is over.
    define(LedEffect::Defeat, errorColor,
           {{LEDMask::ALL, 0, 4}, {LEDMask::BORDER, 2.4f}, {LEDMask::WINSECONDSTEP, 0.2f}, {LEDMask::CENTER, 0.2f}});
}

void VexoLEDs::SetupError() { define(LedEffect::Error, errorColor, {{LEDMask::BORDER, 0, 2}}); }

void VexoLEDs::SetupFollowMag() {
    // Steps are appended, so without this a second call would leave the old ones in the list to be
    // played too.
    ledSequenceCollections[LedEffect::FollowMag].clear();
    BeginSequence(0);
    const LEDConfig config =
        GetNewConfig(followingColor, LEDMask::ALL, MATRIX_INTENSITY_MODE::FOLLOWMAG, MATRIX_GROUP::G_0_15, 2);
    SetSequenceStep(LedEffect::FollowMag, LEDMask::ALL, 0, config, 0);
    EndSequence();
}

void VexoLEDs::SetShadowSideSequence() {
    ledSequenceCollections[LedEffect::ShadowColumns].clear();
    BeginSequence(1);
    LEDConfig config = GetNewConfig(LED_COLOR::PURPLE, LEDMask::ALL, MATRIX_INTENSITY_MODE::ON);
    // The steps are stored side by side, and level by level within a side, so with 3 levels step 6
    // is the first level of the third side. `shadow_status` numbers its bits in the same way, and
    // the two have to change together.
    for (const std::uint16_t side : {LEDMask::SIDE0, LEDMask::SIDE1, LEDMask::SIDE2, LEDMask::SIDE3}) {
        for (const float level : shadowIntensities) {
            // Levels are fractions from 0 to 1, and the cast drops the remainder: 0.5 becomes 127.
            // A level above 1 would not fit in the byte.
            config.set_Intensity(static_cast<Byte>(level * 255));
            SetSequenceStep(LedEffect::ShadowColumns, side, 0, config);
        }
    }
    EndSequence();
}

// The beats share one colour, and their order in the list is the order of play. Nothing is cleared
// here: the steps are added to what the effect already has, which is why `InitLeds` empties the
// collections before it runs the recipes.
void VexoLEDs::define(LedEffect effect, LED_COLOR color, std::initializer_list<Beat> beats) {
    BeginSequence(1);
    for (const Beat& beat : beats)
        SetSequenceStep(effect, beat.mask, beat.wait, GetNewConfig(color, beat.mask), beat.repeat);
    EndSequence();
}

void VexoLEDs::SetSequenceStep(LedEffect ledEffect, std::uint16_t mask, float timeToWait, LEDConfig config,
                               int repeatNumber) {
    config.set_Mask(mask);
    // The board gets the step under the id that is recorded below, so the counter may only move on
    // afterwards. Without a board the step is still recorded.
    if (auto* leds = board_leds()) leds->Set_Sequence(static_cast<std::uint16_t>(sequenceIndex), config, bit_field);
    ledSequenceCollections[ledEffect].push_back(
        {sequenceIndex++, global_player_index++, config, timeToWait, repeatNumber});
}

// Returns a copy, so that a routine that waits between steps keeps valid ones even if `InitLeds`
// clears the collections meanwhile. For an effect that was not set up the list is empty, and loops
// over it do nothing.
std::vector<SequenceStep> VexoLEDs::recipe(LedEffect effect) const {
    const auto found = ledSequenceCollections.find(effect);
    if (found != ledSequenceCollections.end()) return found->second;
    engine::log_warning("Effect not set!");
    return {};
}

void VexoLEDs::play(const SequenceStep& step, int repeat) {
    const auto id = static_cast<Byte>(step.id);
    // The first and last sequence are the same, so the player runs just this one step.
    PlaySequence(static_cast<Byte>(step.player_id), id, id, static_cast<Byte>(repeat));
}

void VexoLEDs::stop(const SequenceStep& step) {
    if (auto* leds = board_leds()) leds->Stop(static_cast<Byte>(step.player_id), bit_field);
}

engine::Routine VexoLEDs::PlaySequenceCO(LedEffect effectToPlay) {
    if (!_controller) co_return;
    for (const SequenceStep& step : recipe(effectToPlay)) {
        // The wait comes before the step, so a beat's time is its delay after the previous one.
        co_await engine::real_seconds(step.timeToWait);
        play(step, step.repeatNumber);
    }
}

// Only the players are stopped. A `PlaySequenceCO` still under way goes on to its remaining steps.
void VexoLEDs::StopSequence(LedEffect effectToPlay) {
    for (const SequenceStep& step : recipe(effectToPlay)) stop(step);
}

void VexoLEDs::StopLeds() {
    if (auto* leds = board_leds()) leds->StopAll(bit_field);
}

// Sends only the differences between the last state and the wanted one, at most one in each frame.
// With 3 levels, going from 0.5 to 0.6 changes the state from 0x24 to 0x64, so only step 6 is
// started and the full sides are left alone.
engine::Routine VexoLEDs::ModifyShadowIntensity(float intensity) {
    if (!ledSequenceCollections.contains(LedEffect::ShadowColumns)) co_return;
    const std::vector<SequenceStep> steps = recipe(LedEffect::ShadowColumns);
    const int status = shadow_status(intensity, shadowIntensities.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const bool was_lit = (lastLedStatus >> k) & 1, is_lit = (status >> k) & 1;
        if (was_lit == is_lit) continue;
        is_lit ? play(steps[k], 0) : stop(steps[k]);
        if (k >= 9) engine::log_info("{} led{}", is_lit ? "STARTED" : "STOPPED", k);
        co_await engine::next_frame();
    }
    // Stored only after the last change, so one run has to end before the next begins; otherwise
    // the next would compare with an outdated state.
    lastLedStatus = status;
}

void VexoLEDs::PulseLedsWaiting() {
    SingleSequenceLoop(waitingColor, MATRIX_INTENSITY_MODE::BREATH, LEDMask::CENTER, true);
}

void VexoLEDs::LedsFollowingMagnet() {
    SingleSequenceLoop(followingColor, MATRIX_INTENSITY_MODE::FOLLOWMAG, LEDMask::ALL, false);
}

void VexoLEDs::PulseIdleLeds() {
    if (_controller) _controller->IdleLEDAnim(0, 255, 0);
}

// Standard exceptions are caught and logged here, so that the flag is lowered after a failure too.
void VexoLEDs::pulse_leds_mth() {
    idle_leds_active = true;
    try {
        PulseIdleLeds();
    } catch (const std::exception& error) {
        engine::log_error("{}", error.what());
    }
    idle_leds_active = false;
}

void VexoLEDs::SetSequence(Byte sequenceId, const LEDConfig& config) {
    if (auto* leds = board_leds()) leds->Set_Sequence(sequenceId, config, bit_field);
}

void VexoLEDs::PlaySequence(Byte playerId, Byte sequenceIdStart, Byte sequenceIdStop, Byte repeat, bool stopLeds) {
    if (stopLeds) StopLeds();
    if (auto* leds = board_leds()) leds->Play(playerId, sequenceIdStart, sequenceIdStop, repeat, bit_field);
}

// The order matters: old players are stopped, then the sequence is written, and only then is it
// played. Only the first id is written, so a longer range needs its other sequences to be set
// beforehand.
void VexoLEDs::PlayLEDConfig(const LEDConfig& config, Byte playerId, Byte sequenceIdStart, Byte sequenceIdStop,
                             Byte repeat, bool stopLeds) {
    if (stopLeds) StopLeds();
    SetSequence(sequenceIdStart, config);
    PlaySequence(playerId, sequenceIdStart, sequenceIdStop, repeat);
}

void VexoLEDs::SingleSequenceLoop(LED_COLOR ledColor, MATRIX_INTENSITY_MODE ledMode, std::uint16_t ledMask,
                                  bool stopLeds) {
    PlayLEDConfig(GetNewConfig(ledColor, ledMask, ledMode, MATRIX_GROUP::G_0_15, 2), 255, 255, 255, 0, stopLeds);
}

// This overload writes to sequence 0 and the one above to 255, so neither replaces the other's
// configuration.
void VexoLEDs::SingleSequenceLoop(const LEDConfig& config, bool stopLeds) {
    PlayLEDConfig(config, 0, 0, 0, 0, stopLeds);
}

VexoLEDs::LEDConfig VexoLEDs::GetNewConfig(LED_COLOR ledColor, std::uint16_t ledMask, MATRIX_INTENSITY_MODE ledMode,
                                           MATRIX_GROUP group, float duration) {
    // A colour outside the table makes `at` throw instead of reading past the end.
    return {group, ledMask, ledColors.at(static_cast<std::size_t>(ledColor)), 255, ledMode, 0, 1, duration};
}

// Writes the highest bit first and at least one digit: 5 with a length of 4 gives "0101", and with
// a length of 2 only the low bits, "01". The shift stops at 31, as a shift by the full width of an
// int is undefined, so further digits repeat the sign bit.
std::string VexoLEDs::ToBin(int value, int len) {
    std::string bits;
    for (int bit = std::max(len, 1) - 1; bit >= 0; --bit) bits += (value >> std::min(bit, 31)) & 1 ? '1' : '0';
    return bits;
}

}  // namespace vexo
