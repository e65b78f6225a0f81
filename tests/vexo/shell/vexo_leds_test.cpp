/*
 * Checks the light effects of the board from both ends: the commands that a simulated board
 * receives, and the picture its 4 by 4 LEDs then show. Effects are first stored on the board as
 * numbered steps, then played by commands that name a player and a range of steps. Tests therefore
 * connect and wait for the definitions to finish before they play anything, except where the
 * missing board is the point.
 */
#include "vexo/shell/leds/vexo_leds.h"

#include "tests/sdk/board_test.h"

namespace vexo {
namespace {

constexpr std::string_view dark = "..../..../..../....";

class VexoLEDsTest : public support::BoardTest {
protected:
    void SetUp() override {
        start_host(Mode::BLE);
        leds = add<VexoLEDs>("VexoLEDs");
    }

    void connect_and_define() {
        // The definitions are sent to the board over several frames, so the log line is awaited.
        // Playing earlier would find the effects not set.
        connect();
        leds->StartInitLed();
        ASSERT_TRUE(run_until([] { return support::logged("LEDS INIT"); }));
    }

    std::string lit() { return sim::LedMatrix::to_text(board().leds()); }

    engine::Ref<VexoLEDs> leds;
};

TEST_F(VexoLEDsTest, EachEffectStoresItsStepsAndPlaysThemOnPlayersOfItsOwnAfterItsWaits) {
    // One stored step. The wait is the time in seconds since the step before it started, and the
    // mask has one bit per LED, four to a hex digit: 0x0660 is the middle square.
    struct Step {
        float wait;
        std::uint16_t mask;
        int repeat = 1;
        int intensity = 255;
    };
    // Step i of an effect is stored under id sequence + i and played on player + i, so steps that
    // overlap in time do not cut each other off.
    struct Recipe {
        LedEffect effect;
        int player, sequence;
        std::string_view light;  ///< Red, green, blue, mode and seconds of every step.
        std::vector<Step> steps;
    };
    constexpr std::string_view blue = "0 0 255 mode 2 for 1s", green = "0 255 0 mode 2 for 1s",
                               red = "255 0 0 mode 2 for 1s";
    const Recipe recipes[] = {
        {LedEffect::Scanning,
         1,
         0,
         blue,
         {{0, 0x0001},
          {0.1f, 0x0002},
          {0.1f, 0x0004},
          {0.1f, 0x0008},
          {0.1f, 0x0080},
          {0.1f, 0x0800},
          {0.1f, 0x8000},
          {0.1f, 0x4000},
          {0.1f, 0x2000},
          {0.1f, 0x1000},
          {0.1f, 0x0100},
          {0.1f, 0x0010},
          {0.1f, 0x0001}}},
        {LedEffect::Victory, 1, 13, green, {{0, 0x0660}, {0.2f, 0x6996}, {0.2f, 0xF99F}, {0.6f, 0xFFFF, 5}}},
        {LedEffect::Defeat, 1, 17, red, {{0, 0xFFFF, 4}, {2.4f, 0xF99F}, {0.2f, 0x6996}, {0.2f, 0x0660}}},
        {LedEffect::FollowMag, 0, 21, "0 0 255 mode 7 for 2s", {{0, 0xFFFF, 0}}},
        {LedEffect::Error, 1, 22, red, {{0, 0xF99F, 2}}},
        {LedEffect::ShadowColumns,
         1,
         23,
         "127 0 255 mode 1 for 1s",
         {{0, 0x1001, 1, 84},
          {0, 0x1001, 1, 168},
          {0, 0x1001},
          {0, 0x2002, 1, 84},
          {0, 0x2002, 1, 168},
          {0, 0x2002},
          {0, 0x4004, 1, 84},
          {0, 0x4004, 1, 168},
          {0, 0x4004},
          {0, 0x8008, 1, 84},
          {0, 0x8008, 1, 168},
          {0, 0x8008}}},
    };

    // What the board hears: the stored steps by id, and each start and stop with the real seconds since the last.
    std::map<int, std::string> stored;
    std::vector<std::string> heard;
    double last = 0;
    const auto listening = board().on_command.subscribe([&](sim::wire::Command command) {
        using sim::wire::Id;
        if (command.id == Id::led_store_wide) {
            // Declarators in one declaration are evaluated left to right, so these reads take the
            // fields in the order of the payload. As arguments of a single call their order would
            // be unspecified.
            const int id = command.u16(), group = command.u8(), mask = command.u16();
            const int r = command.u8(), g = command.u8(), b = command.u8(), intensity = command.u8();
            const int mode = command.u8(), phase = command.u8(), frequency = command.u8(), duration = command.u8();
            // The duration comes in eighths of a second, so a byte of 8 prints as 1s.
            stored[id] = fmt::format("{:04X} at {} in {} {} {} mode {} for {}s, group {} phase {} frequency {}", mask,
                                     intensity, r, g, b, mode, duration / 8.0, group, phase, frequency);
        } else if (command.id == Id::led_play || command.id == Id::led_stop) {
            const double now = engine::Clock::real_now();
            const int player = command.u8();
            if (command.id == Id::led_stop) {
                heard.push_back(fmt::format("stop {}", player));
                return;
            }
            const int first = command.u8(), end = command.u8(), repeat = command.u8();
            heard.push_back(
                fmt::format("{:.1f}s: player {} plays {} to {} x{}", now - last, player, first, end, repeat));
            // Only a start moves the reference time, so each printed time is the gap between two
            // starts.
            last = now;
        }
    });
    // Frames of 10 ms keep a wait from slipping to the next tenth of a second when it is rounded
    // for the text.
    engine::Clock::set_frame_rate(100);
    connect_and_define();
    leds->StartInitLed();  // As after a second connection.
    ASSERT_TRUE(run_until([] { return support::logged("LEDS INIT") == 2; }));
    leds->SetShadowSideSequence();
    settle();

    for (const Recipe& recipe : recipes) {
        SCOPED_TRACE(fmt::format("effect {}", static_cast<int>(recipe.effect)));
        std::vector<std::string> expected;
        for (int i = 0; i < std::ssize(recipe.steps); ++i) {
            const Step& step = recipe.steps[i];
            const int id = recipe.sequence + i;
            EXPECT_EQ(stored[id], fmt::format("{:04X} at {} in {}, group 0 phase 0 frequency 16", step.mask,
                                              step.intensity, recipe.light))
                << "sequence " << id;
            expected.push_back(fmt::format("{:.1f}s: player {} plays {} to {} x{}", step.wait, recipe.player + i, id,
                                           id, step.repeat));
        }
        for (int i = 0; i < std::ssize(recipe.steps); ++i)
            expected.push_back(fmt::format("stop {}", recipe.player + i));

        heard.clear();
        // The first step's wait counts from here, so this must stay right before the run.
        last = engine::Clock::real_now();
        run(leds->PlaySequenceCO(recipe.effect));
        leds->StopSequence(recipe.effect);
        settle();
        EXPECT_EQ(heard, expected);
    }
    // The recipes use 13 + 4 + 4 + 1 + 1 + 12 = 35 ids, 0 to 34 without a gap. More would mean a
    // stored step outside the table, and defining twice overwrites the same ids.
    EXPECT_EQ(stored.size(), 35u);
}

TEST_F(VexoLEDsTest, VictorySpreadsFromTheMiddleInGreenEvenInAPause) {
    connect_and_define();
    // Scaled time stands still from here, so the steps can only advance if their waits run on real
    // time.
    engine::Clock::set_scale(0);
    leds->PlaySequence(LedEffect::Victory);
    // Each step lasts a second and the next starts after 0.2, so the pictures add up: 0x0660 with
    // 0x6996 gives 0x6FF6, and 0xF99F fills the corners.
    for (const char* picture : {"..../.XX./.XX./....", ".XX./XXXX/XXXX/.XX.", "XXXX/XXXX/XXXX/XXXX"}) {
        EXPECT_TRUE(run_until([&] { return lit() == picture; }, 0.5)) << picture;
    }
    // Index 5 is the second LED of the second row, part of the middle square.
    EXPECT_GT(board().leds()[5].g, 0);
    EXPECT_EQ(board().leds()[5].r, 0);
    run_for(1.5);
    leds->StopSequence(LedEffect::Victory);
    settle();
    EXPECT_EQ(lit(), dark);
}

TEST_F(VexoLEDsTest, WorksWithoutABoardAndWhileItsEffectsAreRedefined) {
    leds->PulseLedsWaiting();
    leds->PlaySequence(LedEffect::Defeat);
    // The count covers both calls above, so just one of them may complain.
    EXPECT_EQ(support::logged("Effect not set!"), 1);

    connect_and_define();
    const auto playing = leds->start_routine(leds->PlaySequenceCO(LedEffect::Defeat));
    step();
    // Two calls in a row, while an effect plays, must finish as one definition: with the one from
    // connect_and_define that makes two log lines. The playing routine still has to come to its
    // end.
    leds->StartInitLed();
    leds->StartInitLed();
    EXPECT_TRUE(run_until([&] { return !playing.running(); }));
    EXPECT_EQ(support::logged("LEDS INIT"), 2);
}

TEST_F(VexoLEDsTest, ShowsALevelWithColumns) {
    connect_and_define();
    leds->SetShadowSideSequence();
    // Three bits stand for each of four columns, one per brightness. 0.6 of 12 levels is 7.2, so
    // two columns are full, 100 100, and the third is at its lowest, 1. Levels past either end are
    // clamped to four full columns or to none.
    for (const auto [intensity, status] :
         {std::pair{0.5f, 0b100100}, {0.6f, 0b1100100}, {7.0f, 0b100100100100}, {-1.0f, 0}}) {
        run(leds->ModifyShadowIntensity(intensity));
        settle();
        EXPECT_EQ(leds->lastLedStatus, status) << intensity;
        EXPECT_EQ(lit() == dark, status == 0) << intensity;
    }
}

}  // namespace
}  // namespace vexo
