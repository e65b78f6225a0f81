#include "protocol/blocks/led_block.h"

#include "protocol/blocks/led_config.h"
#include "protocol/device.h"

namespace DalvaneAPI::DataBlocks {
namespace {

constexpr std::uint8_t all_players = 255;

std::string channel_letters(std::uint8_t channels) {
    std::string letters;
    for (int bit = 0; bit < 4; ++bit) {
        if (channels >> bit & 1) letters += "RGBW"[bit];
    }
    return letters;
}

}  // namespace

const std::map<LEDDataBlock::LEDColor, Rgb> LEDDataBlock::LED_RGB_Colors = {
    {LEDColor::WHITE, LED_COLOR_WHITE},   {LEDColor::RED, LED_COLOR_RED},       {LEDColor::ORANGE, LED_COLOR_ORANGE},
    {LEDColor::YELLOW, LED_COLOR_YELLOW}, {LEDColor::GREEN, LED_COLOR_GREEN},   {LEDColor::CYAN, LED_COLOR_CYAN},
    {LEDColor::BLUE, LED_COLOR_BLUE},     {LEDColor::PURPLE, LED_COLOR_PURPLE}, {LEDColor::MAGENTA, LED_COLOR_MAGENTA},
};

LEDDataBlock::LEDDataBlock(Device& device)
    : DataBlock(device, BlockId,
                {{0, 0},
                 {1, 2},
                 {2, 0},
                 {3, 13},
                 {4, 0},
                 {5, 11},
                 {6, 2},
                 {7, 12},
                 {8, 0},
                 {9, 4},
                 {10, 0},
                 {11, 1},
                 {12, 4},
                 {13, 13},
                 {14, 0},
                 {15, 6},
                 {16, 0},
                 {17, 5}}) {}

void LEDDataBlock::Parse(const Frame& frame) {
    const Records records = records_of(frame);
    switch (frame.SubId()) {
    case 1:
        for (const Record r : records) OnLEDInfo(r.u8(0), channel_letters(r.u8(1)));
        break;
    case 3:
        for (const Record r : records) OnLEDPosition(r.u8(0), r.float3(1));
        break;
    }
}

void LEDDataBlock::Set_Mode(const LEDConfig& config, std::uint8_t bitField) {
    send(5, pack(config.ToArray()), bitField);
}

void LEDDataBlock::Set_Sequence(std::uint8_t sequence_id, const LEDConfig& config, std::uint8_t bitField) {
    send(7, pack(sequence_id, config.ToArray()), bitField);
}

void LEDDataBlock::Set_Sequence(std::uint16_t sequence_id, const LEDConfig& config, std::uint8_t bitField) {
    send(13, pack(sequence_id, config.ToArray()), bitField);
}

void LEDDataBlock::Play(std::uint8_t playerId, std::uint8_t sequenceIdStart, std::uint8_t sequenceIdStop,
                        std::uint8_t repeat, std::uint8_t bitField) {
    send(9, {playerId, sequenceIdStart, sequenceIdStop, repeat}, bitField);
}

void LEDDataBlock::Play(std::uint8_t playerId, std::uint16_t sequenceIdStart, std::uint16_t sequenceIdStop,
                        std::uint8_t repeat, std::uint8_t bitField) {
    send(15, pack(playerId, sequenceIdStart, sequenceIdStop, repeat), bitField);
}

void LEDDataBlock::Play(std::span<const ExtendedLEDSequencePlayer> seqPlayers) {
    Bytes payload;
    for (const ExtendedLEDSequencePlayer& player : seqPlayers) {
        const Bytes record = pack(player.ID, player.rangeStart, player.rangeStop, player.repetition);
        payload.insert(payload.end(), record.begin(), record.end());
    }
    _device.Write(Frame(_defaultBitField | Frame::has_repetition, BlockId, 15, std::move(payload),
                        static_cast<std::uint16_t>(seqPlayers.size())));
}

void LEDDataBlock::Stop(std::uint8_t playerId, std::uint8_t bitField) { send(11, {playerId}, bitField); }

void LEDDataBlock::StopAll(std::uint8_t bitField) { Stop(all_players, bitField); }

}  // namespace DalvaneAPI::DataBlocks
