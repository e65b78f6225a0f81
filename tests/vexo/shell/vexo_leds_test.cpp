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
        connect();
        leds->StartInitLed();
        ASSERT_TRUE(run_until([] { return support::logged("LEDS INIT"); }));
    }

    std::string lit() { return sim::LedMatrix::to_text(board().leds()); }

    engine::Ref<VexoLEDs> leds;
};

TEST_F(VexoLEDsTest, VictorySpreadsFromTheMiddleInGreenEvenInAPause) {
    connect_and_define();
    engine::Clock::set_scale(0);
    leds->PlaySequence(LedEffect::Victory);
    for (const char* picture : {"..../.XX./.XX./....", ".XX./XXXX/XXXX/.XX.", "XXXX/XXXX/XXXX/XXXX"}) {
        EXPECT_TRUE(run_until([&] { return lit() == picture; }, 0.5)) << picture;
    }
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
    EXPECT_EQ(support::logged("Effect not set!"), 1);

    connect_and_define();
    const auto playing = leds->start_routine(leds->PlaySequenceCO(LedEffect::Defeat));
    step();
    leds->StartInitLed();
    leds->StartInitLed();
    EXPECT_TRUE(run_until([&] { return !playing.running(); }));
    EXPECT_EQ(support::logged("LEDS INIT"), 2);
}

TEST_F(VexoLEDsTest, ShowsALevelWithColumns) {
    connect_and_define();
    leds->SetShadowSideSequence();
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
