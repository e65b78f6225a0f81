#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "sdk/accessories/catapult_controller.h"
#include "sdk/components/inertial_measurement_unit.h"
#include "sdk/components/magnetometer_manager.h"
#include "sdk/debug/debug_console.h"
#include "sdk/debug/system_console_redirector.h"
#include "sdk/samples/diagnostic_sample.h"
#include "sdk/samples/field/ferrix_plane_deformer.h"
#include "sdk/samples/led_matrix_sample.h"
#include "sdk/samples/motion/object_shake_input.h"
#include "sdk/samples/motion/tilt_detection.h"
#include "sdk/utility/ferrix_interpolation.h"
#include "tests/protocol/loopback_device.h"
#include "tests/sdk/board_test.h"

namespace nubo {
namespace {

using engine::Bytes;
using engine::Vec2;
using engine::Vec3;
using engine::ui::Text;
using support::board_frame;
using support::near;

class DebugPanels : public support::WorldTest {
protected:
    engine::Ref<Text> console(int lines) {
        const auto object =
            spawn(fmt::format("{{Text: {{}}, NuboDebugConsole: {{_consoleDisplay: ., _maxLogEntries: {}}}}}", lines));
        step();
        return object->get<Text>();
    }

    void drag(const engine::Object& handle, Vec2 by) {
        const Vec2 from = handle.get<engine::ui::Box>()->screen_rect().center();
        engine::Input::feed_motion(0, from);
        engine::Input::feed_button(0, engine::PointerButton::left, true);
        step(2);
        engine::Input::feed_motion(0, from + by);
        step(2);
        engine::Input::feed_button(0, engine::PointerButton::left, false);
        step(2);
    }
};

TEST_F(DebugPanels, TheConsoleKeepsItsLatestLinesAndANewOneStartsEmpty) {
    using enum DebugConsole::LogType;
    for (int i = 0; i < 2; ++i) DebugConsole::AddEntry("too early", Default);
    EXPECT_EQ(support::logged("Couldn't find DebugGUIConsole script"), 1);

    const auto first = console(2);
    for (const auto& [text, type] : {std::pair{"a", Success}, {"b", Default}, {"c", Error}})
        DebugConsole::AddEntry(text, type);
    step();
    EXPECT_EQ(first->text(), "b\n<color=red>c</color>\n");

    const auto second = console(5);
    using enum DiagnosticManager::ComponentTypes;
    for (const auto& answer :
         {DiagnosticManager::DiagnosticDTO{RFID, 0, 1, 4}, {Unknown, 0, 0, 0}, {LED, 2, 2, 9}, {Magnetometer, 7, 3, 0}})
        DiagnosticSample::ShowDiagnostic(answer);
    step();
    EXPECT_EQ(second->plain_text(),
              "RFID diagnostic: Bus error returns with code 4\nLED 2: Functionnality error returns with "
              "code9\nMagnetometer 7: \n");
}

TEST_F(DebugPanels, APanelIsDraggedWithinItsAreaAndResizedWithinItsLimits) {
    const auto screen = spawn("{use: ui/canvas, children: {Console: {use: samples/console}}}");
    const auto panel = screen->find("Console")->get<engine::ui::Box>();
    step();
    drag(*screen->find("Console/Corner"), {600, 200});
    EXPECT_EQ(panel->size(), (Vec2{1300, 200}));
    drag(*screen->find("Console/Bar"), {700, 0});
    EXPECT_NEAR(panel->screen_rect().max().x, 1280, 0.1f);
}

TEST_F(DebugPanels, RedirectedOutputIsLoggedByTheLine) {
    SystemConsoleRedirector::LogTextWriter writer;
    std::ostream output(&writer);
    output << "first " << 1;
    EXPECT_EQ(support::logged("first"), 0);
    output << " line" << '\n';
    EXPECT_EQ(support::logged("first 1 line\n"), 1);
}

TEST(ObjectShakeInput, AJumpIsAShakeThatDiesAway) {
    ObjectShakeInput shake;
    EXPECT_TRUE(shake.IsShaking({60, 0, 0}));
    for (int i = 0; i < 10; ++i) shake.IsShaking({60, 0, 0});
    EXPECT_NEAR(shake.GetShakeLevel(), 0.98f, 0.001f);
}

TEST(LEDMatrixSample, LettersComeFromTheFontInEitherCaseAndTurnHalfRound) {
    using Masks = std::vector<std::uint16_t>;
    EXPECT_EQ(LEDMatrixSample::ParseMessage("Hi!"), (Masks{0x9FF9, 0xF66F}));
    EXPECT_EQ(LEDMatrixSample::ParseMessage("hi"), (Masks{0x9FF9, 0xF66F}));
    EXPECT_EQ(LEDMatrixSample::ParseMessage("zeta 42, \xc3\xa9"), (Masks{0xF24F, 0x0ECE, 0xF666, 0x69F9}));
    EXPECT_TRUE(LEDMatrixSample::ParseMessage("3 + 4 = 7?").empty());
    EXPECT_EQ(LEDMatrixSample::ReverseMask(0x69F9), 0x9F96);
    EXPECT_EQ(LEDMatrixSample::ReverseMask(0x888E), 0x7111);
}

TEST(LEDMatrixSample, EveryLetterLightsItsPicture) {
    const std::string_view letters[] = {
        "A .XX./X..X/XXXX/X..X", "B XXX./XXX./X..X/XXXX", "C .XXX/X.../X.../.XXX", "D XXX./X..X/X..X/XXX.",
        "E ..../XXX./XX../XXX.", "F XXXX/X.../XX../X...", "G XXXX/X.../X.XX/XXXX", "H X..X/XXXX/XXXX/X..X",
        "I XXXX/.XX./.XX./XXXX", "J .XXX/..X./X.X./.XX.", "K X.X./XX../X.X./X..X", "L X.../X.../X.../XXX.",
        "M X..X/XXXX/X..X/X..X", "N X..X/XX.X/X.XX/X..X", "O .XX./X..X/X..X/.XX.", "P XXX./X.X./XXX./X...",
        "Q XXX./X.X./XXX./...X", "R XXX./X.X./XXX./X..X", "S XXX./XXX./..X./XXX.", "T XXXX/.XX./.XX./.XX.",
        "U X..X/X..X/X..X/XXXX", "V X..X/X..X/X..X/.XX.", "W X..X/X..X/XXXX/.XX.", "X X..X/.XX./.XX./X..X",
        "Y X..X/.XX./.XX./.XX.", "Z XXXX/..X./.X../XXXX"};
    for (const std::string_view letter : letters) {
        std::uint16_t mask = 0;
        for (const char cell : letter.substr(2)) {
            if (cell != '/') mask = static_cast<std::uint16_t>(mask << 1 | (cell == 'X'));
        }
        EXPECT_EQ(LEDMatrixSample::ParseMessage(std::string(letter.substr(0, 1))), std::vector{mask}) << letter;
    }
}

using SampleParts = support::WorldTest;

TEST_F(SampleParts, AnAnimationKeepsWhatItDoesNotSetInTheSharedStep) {
    const auto sample = spawn("{LEDMatrixManager: {}, LEDMatrixSample: {DefaultIntensity: 0.5}}");
    step();
    sample->get<LEDMatrixSample>()->SpinningWheelAnim_ButtonClick();
    sample->get<LEDMatrixSample>()->RainbowAnim_ButtonClick();
    const DalvaneAPI::DataBlocks::LEDConfig& step = sample->get<LEDMatrixManager>()->SequenceConfig;
    using DalvaneAPI::DataBlocks::LEDDataBlock;
    EXPECT_EQ(step.Group(), LEDDataBlock::MATRIX_GROUP::ALL);
    EXPECT_EQ(step.Mode(), LEDDataBlock::MATRIX_INTENSITY_MODE::ON);
    EXPECT_EQ(step.Mask(), 4);
    EXPECT_EQ(step.Duration(), 2);
    EXPECT_EQ(step.Frequency(), 0.5f);
    EXPECT_EQ(step.Intensity(), 127);
    EXPECT_EQ(step.RGB(), LEDDataBlock::LED_RGB_Colors.at(LEDDataBlock::LEDColor::MAGENTA));
}

TEST_F(SampleParts, ATiltIsTheLargerAngleBeyondItsThresholdAndIsReportedOnce) {
    using enum TiltDetection::TiltOrientation;
    struct Case {
        Vec3 acceleration;
        float rest, tilt;
        std::optional<std::pair<TiltDetection::TiltOrientation, float>> reported;
    };
    const Case cases[] = {
        {{0, 9.81f, 0}, 10, 20, {{Rest_pose, 0}}},
        {{0, 0, 0}, 10, 20, {{Rest_pose, 0}}},
        {{-5, 5, 0}, 10, 20, {{Portrait, 45}}},
        {{5, 5, 0}, 10, 20, {{Reverse_portrait, -45}}},
        {{0, 5, 5}, 10, 20, {{Reverse_landscape, 45}}},
        {{0, 5, -5}, 10, 20, {{Landscape, -45}}},
        {{-1, 5, 0}, 10, 20, std::nullopt},  // 11.3 degrees: neither at rest nor tilted enough
        {{0, 0, 9.81f}, 10, 20, std::nullopt},
        {{-5, -5, 0}, 10, 20, std::nullopt},  // upside down
        {{0, 9.81f, 0}, 0, 0, std::nullopt},
        {{1, 5, 0}, 0, -30, {{Portrait, -11.31f}}},
        {{0, 5, 5}, 45, 20, {{Reverse_landscape, 45}}},  // a tilt of just the rest threshold is not at rest
    };
    const auto tilt = spawn("{TiltDetection: {}}")->get<TiltDetection>();
    std::vector<std::pair<TiltDetection::TiltOrientation, float>> reports;
    const auto listening = tilt->OnNewTiltDetected.subscribe(
        [&](TiltDetection::TiltOrientation orientation, float angle) { reports.emplace_back(orientation, angle); });
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("({}, {}, {})", c.acceleration.x, c.acceleration.y, c.acceleration.z));
        reports.clear();
        tilt->CurrentTiltOrientation = Unknown;
        tilt->SetRestAngleThreshold(c.rest);
        tilt->SetTiltAngleThreshold(c.tilt);
        tilt->ComputeDeviceAngle(c.acceleration);
        tilt->ComputeDeviceAngle(c.acceleration);
        ASSERT_EQ(reports.size(), c.reported ? 1 : 0);
        if (!c.reported) continue;
        EXPECT_EQ(reports[0].first, c.reported->first);
        EXPECT_NEAR(reports[0].second, c.reported->second, 0.01f);
        EXPECT_EQ(tilt->CurrentTiltOrientation, c.reported->first);
    }

    // Until told otherwise, the slightest lean is a tilt.
    const auto untold = spawn("{TiltDetection: {}}")->get<TiltDetection>();
    const auto heard = untold->OnNewTiltDetected.subscribe(
        [&](TiltDetection::TiltOrientation orientation, float angle) { reports.emplace_back(orientation, angle); });
    reports.clear();
    untold->ComputeDeviceAngle({0.1f, 9.81f, 0});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, Reverse_portrait);
    EXPECT_NEAR(reports[0].second, -0.58f, 0.01f);
}

class Samples : public support::BothLinks {
protected:
    /// Answers in the board's place: sensors on the x axis, in centimetres, each with a field along x.
    void report_sensors(const std::vector<std::pair<float, float>>& sensors) {
        Bytes positions, fields;
        for (const auto& [x, field] : sensors) {
            positions = DalvaneAPI::pack(positions, std::uint8_t{0}, x / 10, 0.f, 0.f);
            fields = DalvaneAPI::pack(fields, std::uint16_t{0}, field, 0.f, 0.f);
        }
        inject(board_frame(32, 1, positions, sensors.size()));
        inject(board_frame(32, 3, fields, sensors.size()));
    }
    /// Restarts its work, so that the next answer is taken before the board's own arrives.
    static void restart_work(engine::Component& component) {
        component.set_enabled(false);
        component.set_enabled(true);
    }
};
INSTANTIATE_TEST_SUITE_P(Over, Samples, Samples::links(), Samples::link_name);

TEST_P(Samples, TheGaugesRowsBreatheAsOneAndTheBubblesVisitEveryLed) {
    const auto sample = spawn("{LEDMatrixManager: {}, LEDMatrixSample: {}}")->get<LEDMatrixSample>();
    settle();
    sample->FillGaugeAnim_ButtonClick();
    run_for(1.5);
    for (int frame = 0; frame < 120; ++frame) {
        step();
        const sim::LedMatrix::Picture lit = board().leds();
        for (int led = 0; led < 16; ++led) ASSERT_EQ(lit[led], lit[led & ~3]) << "each row breathes as one: " << led;
    }

    sample->BubblesAnim_ButtonClick();
    std::uint16_t visited = 0;
    for (int frame = 0; frame < 17 * 60; ++frame) {
        step();
        const sim::LedMatrix::Picture lit = board().leds();
        for (int led = 0; led < 16; ++led) {
            if (lit[led] != engine::Rgba8{}) visited |= 1 << led;
        }
    }
    EXPECT_EQ(visited, 0xFFFF);
}

TEST_P(Samples, TheFieldMapIsWeightedByNearnessAndAlwaysFinite) {
    const auto manager = add<MagnetometerManager>("MagnetometerManager");
    FerrixInterpolation map(*manager, 3, 2);
    EXPECT_EQ(map.GetField(0, 0), Vec3::zero);

    restart_work(*manager);
    report_sensors({});
    EXPECT_EQ(map.GetField(3, 4), Vec3::up);
    map.UpdateFieldVectors();
    EXPECT_EQ(map.GetField(3, 4), Vec3::zero);

    report_sensors({{0, 100}, {29.7f, 300}});
    map.UpdateFieldVectors();
    EXPECT_TRUE(near(map.GetField(0, 0), {10, 0, 0})) << "on a sensor";
    EXPECT_TRUE(near(map.GetField(99, 0), {20, 0, 0})) << "beyond the edge, which is halfway between the two";
    EXPECT_TRUE(near(map.GetField(7.425f, 0), {15, 0, 0}));
    const Vec3 between = (map.GetFieldVectorAt(1, 0).value + map.GetFieldVectorAt(1, 1).value) / 2;
    EXPECT_TRUE(near(map.GetField(0, -5.25f), between)) << "halfway from one row of the grid to the next";
    const auto corner = [&map](int column, int row) { return map.GetFieldVectorAt(column, row).value; };
    EXPECT_TRUE(near(map.GetField(-7.425f, -5.25f), (corner(0, 0) + corner(1, 0) + corner(0, 1) + corner(1, 1)) / 4))
        << "amid the four corners of a cell";

    restart_work(*manager);
    report_sensors({{0, 100}});
    EXPECT_EQ(map.GetField(0, 0), Vec3::up) << "the sensors learnt again make a fresh grid";
}

TEST_P(Samples, TheFieldSheetCoversItsPlaneOnceAndFacesOneWay) {
    const auto sheet = spawn("{MagnetometerManager: {}, FerrixPlaneDeformer: {InterpolationGridSize: 4}}");
    const engine::Mesh& mesh = *sheet->get<engine::MeshRenderer>()->mesh;
    const std::vector<Vec3>& at = mesh.positions();
    const auto triangles = mesh.triangles();
    ASSERT_EQ(triangles.size(), 3u * 2 * 3 * 3);
    float area = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Vec3 normal = cross(at[triangles[i + 1]] - at[triangles[i]], at[triangles[i + 2]] - at[triangles[i]]);
        EXPECT_GT(normal.y, 0) << "triangle " << i / 3;
        area += length(normal) / 2;
    }
    EXPECT_NEAR(area, FerrixInterpolation::A4_Length * FerrixInterpolation::A4_Width, 0.01f);

    std::vector<int> inner;
    for (int i = 0; i < 16; ++i) {
        if (!sheet->get<FerrixPlaneDeformer>()->IsBorderVertice(i)) inner.push_back(i);
    }
    EXPECT_EQ(inner, (std::vector{5, 6, 9, 10})) << "the field lifts only what is not on the edge";
}

TEST_P(Samples, TheHexagonsTakeAnyNumberOfSensors) {
    const auto map = spawn(
        "{MagnetometerManager: {}, PerturbationIndicator: {AcquireDisturbanceMap: true}, HexGridUpdater: {}, "
        "HexGridBuilder: {HexagonTemplate: samples/hexagon, cols: 2, rows: 2}}");
    settle();
    controller()->Unsubscribe(65, 3);
    settle();
    inject(board_frame(65, 3, Bytes(64, 255), 32));
    for (const std::size_t count : {0, 40}) {
        restart_work(*map->get<MagnetometerManager>());
        report_sensors(std::vector(count, std::pair{1.f, 0.f}));
        step();
    }
    EXPECT_EQ(map->child_count(), 4) << "a hexagon for each row of each column";
    EXPECT_TRUE(near(map->child(3).local_scale(), {0.1f, 2.55f, 0.1f}));
    EXPECT_TRUE(near(map->child(3).local_position(), {-1.185f, 0, -0.9f}));
}

TEST_P(Samples, TheMonitorCountsOnlyWhileItWorks) {
    board().set_toy(sim::ToyPose());
    add<MagnetTracker>("MagnetTracker", "LocalizationFrequency: 20");
    add<InertialMeasurementUnit>("InertialMeasurementUnit", "AcquireAccelerometerData: true");
    add<MagnetometerManager>("MagnetometerManager", "dataType: CALIBRATED");
    const auto monitor = spawn("{Text: {}, HostRxMonitor: {}}");
    run_for(1);
    restart_work(monitor->component(1));
    run_for(3.2);
    EXPECT_EQ(monitor->get<Text>()->text(),
              "[20] Localization\n[60] Accelerometer calibrated\n[60] Gyroscope calibrated\n[60] Ferrix calibrated\n"
              "[60] Earth field\n")
        << "each stream at the rate it was asked for";
}

TEST_P(Samples, TheCatapultThrowsWithoutAHistoryAndItsPathIsBounded) {
    const auto toy = spawn(R"(
        MagnetTracker: {}
        CatapultController: {Arm: Arm, Bucket: Arm, TrajectoryHolder: Muzzle, ProjectilePrefab: samples/pebble,
                             TrajectoryDotPrefab: samples/dot, ShowTrajectory: true, ReloadAutomatically: true}
        children: {Arm: {}, Muzzle: {position: [0, 5, 0], rotation: [45, 0, 0]}}
    )");
    const auto catapult = toy->get<CatapultController>();
    catapult->Throw({});
    board().set_toy(sim::ToyPose());
    run_for(1);
    const auto projectile = toy->find("Arm/Projectile");
    board().set_toy(sim::ToyPose{.pitch = 70});
    run_for(4);
    EXPECT_NEAR(catapult->LaunchingSpeed(), 109.96f, 0.01f);
    EXPECT_EQ(toy->find("Muzzle")->child_count(), 100);
    const Vec3 arm = toy->find("Arm")->local_rotation().euler();
    EXPECT_TRUE(arm.x > 0 && arm.y == 0 && arm.z == 0)
        << "the arm turns about its axle alone: " << arm.x << " " << arm.y << " " << arm.z;

    board().set_toy(sim::ToyPose());
    step(4);
    EXPECT_NEAR(projectile->get<engine::Rigidbody>()->velocity.z, 77.75f, 0.1f);
}

TEST_P(Samples, TheScanningIconHidesUntilAScanAndTurnsTwoDegreesAFrame) {
    const auto panel = spawn("{BluetoothUI: {ScanningIcon: Spinner}, children: {Spinner: {Image: {}}}}");
    step();
    if (GetParam() == Mode::USB) {
        EXPECT_FALSE(panel->active()) << "no scanning over USB";
        return;
    }
    const auto spinner = panel->find("Spinner");
    EXPECT_FALSE(spinner->get<engine::ui::Image>()->enabled());
    const engine::Quat before = spinner->local_rotation();
    step(5);
    EXPECT_TRUE(near(spinner->local_rotation(), before * engine::Quat::from_euler(0, 0, -10), 0.01f));
}

TEST_P(Samples, TheFlyingCameraClosesFiveTimesItsFrameTimeOfTheWayEachFrame) {
    const auto eye = spawn("{position: [0, 0, -50], Camera: {}}");
    spawn("{MagnetTracker: {}, CameraController: {}}");
    board().set_toy(sim::ToyPose{{5, 3, 2}});
    ASSERT_TRUE(run_until([&] { return eye->position() != Vec3{0, 0, -50}; }));
    const Vec3 place = eye->position();
    step();
    const Vec3 toy = engine::find_component<MagnetTracker>()->Position();
    EXPECT_TRUE(near(eye->position(), lerp(place, toy, 5 * engine::Clock::delta()), 1e-3f));
}

TEST_P(Samples, AWandReplaysItsQueuedPosesOneAFrame) {
    const auto wand = spawn("{MagnetTracker: {BufferingEnabled: true}, MagnetController: {}}");
    const auto toy = wand->get<MagnetTracker>();
    for (const float x : {-5.f, 5.f}) {
        board().set_toy(sim::ToyPose{{x, 2, 3}});
        run_for(0.5);
        EXPECT_TRUE(near(wand->position(), toy->Position())) << x;
        EXPECT_NEAR(wand->position().x, x, 0.1f);
    }
}

TEST_P(Samples, TheActiveAreaFlashesInTheColourOfWhatHappenedAndFadesOutInTwoSeconds) {
    const auto area = spawn(R"(
        MagnetTracker: {}
        MeshRenderer: {mesh: {box: [1, 1, 1]}, material: {blend: alpha, _Color: clear}}
        ActiveArea: {magnetTracker: ., Active: {blend: alpha, _Color: "#00ff0080"}, Inactive: {blend: alpha, _Color: "#ff000080"}}
    )");
    const auto renderer = area->get<engine::MeshRenderer>();
    const auto shown = [&] { return renderer->shared_material()->color(); };
    for (const engine::Color found : {engine::Color{0, 1, 0}, engine::Color{1, 0, 0}}) {
        board().set_toy(found.g > 0 ? std::optional(sim::ToyPose()) : std::nullopt);
        ASSERT_TRUE(run_until([&] { return shown().with_alpha(1) == found; }, 3));
        EXPECT_NEAR(shown().a, 0.5f, 0.02f) << "from the alpha of the found colour";
        run_for(1);
        EXPECT_NEAR(shown().a, 0.25f, 0.03f);
        run_for(1.1);
        EXPECT_EQ(shown().a, 0);
    }
}

TEST_P(Samples, TheModelsKeysShowWhatIsHeld) {
    const auto model = spawn(
        "{use: samples/board, NuboInput: {}, TestButtons: {DPAD: Pad, Home_btn: Home, Cross_btn: Cross, Circle_btn: "
        "Circle}}");
    const auto lit = [&](const char* part) {
        return model->find(part)->get<engine::Renderer>()->color() == engine::Color{0, 0.5f, 1};
    };
    settle();
    board().press(sim::Button::cross, 0.5);
    board().press(sim::Button::up, 0.5);
    board().press(sim::Button::left, 1);
    settle();
    EXPECT_TRUE(lit("Cross") && lit("Pad") && !lit("Circle"));
    run_for(0.6);
    EXPECT_TRUE(!lit("Cross") && lit("Pad"));
    run_for(0.6);
    EXPECT_FALSE(lit("Pad"));
}

}  // namespace
}  // namespace nubo
