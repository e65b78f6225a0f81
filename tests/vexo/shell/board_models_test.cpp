/*
 * Drives button, pad and menu models from the buttons of a simulated board over BLE. The fixture
 * connects the board before each test. A hold lasts one second but returns as soon as the press
 * has settled, so a check right after it sees the button down, and one after a further 1.2 seconds
 * sees it released.
 */
#include "engine/render/light.h"
#include "tests/sdk/board_test.h"

namespace vexo {
namespace {

using engine::Quat;
using support::near;

class BoardModelsTest : public support::BoardTest {
protected:
    void SetUp() override {
        start_host(Mode::BLE);
        connect();
    }

    void hold(sim::Button button) {
        board().press(button, 1);
        settle();
    }
};

TEST_F(BoardModelsTest, ModelsFollowTheButtonsAndComeBack) {
    // The quarter turn about x lays the model's own y axis along world z, so a press 0.1 down its
    // own axis shows as z -0.1.
    const auto button = spawn("{NuboInput: {}, IRLButton: {}, rotation: [90, 0, 0]}");
    const auto pad = spawn("{NuboInput: {}, IRLDPad: {}}");
    settle();
    hold(sim::Button::cross);
    EXPECT_TRUE(near(button->position(), {0, 0, -0.1f}));
    hold(sim::Button::left);
    EXPECT_TRUE(near(pad->rotation(), Quat::from_euler(0, 0, 10)));
    hold(sim::Button::right);
    EXPECT_TRUE(near(pad->rotation(), Quat::identity));
    run_for(1.2);
    EXPECT_TRUE(near(button->position(), {}));
    // Up and down tilt it about the other axis.
    hold(sim::Button::up);
    EXPECT_TRUE(near(pad->rotation(), Quat::from_euler(10, 0, 0)));
    run_for(1.2);
    hold(sim::Button::down);
    EXPECT_TRUE(near(pad->rotation(), Quat::from_euler(-10, 0, 0)));
}

TEST_F(BoardModelsTest, AMenuSpotLightsUpUnderTheToyAndLeadsOnByAButton) {
    spawn("{tag: MainCamera, Camera: {}, SceneFader: {fade_time: 0.2}}");
    const auto spot = spawn(R"({NuboInput: {}, Light: {enabled: false}, BoxCollider: {trigger: true},
                                Menu3DSelector: {spotlight: ., goto_section: Controls}})");
    const auto toy = spawn("{Rigidbody: {kinematic: true}, BoxCollider: {}}");
    const auto light = spot->get<engine::Light>();
    run_for(0.5);
    EXPECT_NEAR(light->intensity, 15, 1);

    toy->set_position({50, 0, 0});
    run_for(0.5);
    EXPECT_NEAR(light->intensity, 7.5, 1);
    // This press comes while the toy is away and the light is fading. The same press leads on
    // below, once the toy is back.
    hold(sim::Button::cross);
    run_for(1.5);
    EXPECT_FALSE(light->enabled());

    toy->set_position({});
    hold(sim::Button::cross);
    EXPECT_TRUE(run_until([] { return engine::active_scene().name() == "Controls"; }));
}

}  // namespace
}  // namespace vexo
