/*
 * Runs the SDK's components against a simulated board, over USB and over Bluetooth. A test sets
 * the board's toy, tags, buttons or tilt, or injects a raw frame past the simulator, then lets
 * world time run and reads the component's state or events. The fixture also notes the requests
 * that reach the board, which shows when components share, renew or drop a subscription. The last
 * test starts a host without linking it, to see that commands are harmless then.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "sdk/components/diagnostic_manager.h"
#include "sdk/components/inertial_measurement_unit.h"
#include "sdk/components/led_matrix_manager.h"
#include "sdk/components/magnet_tracker.h"
#include "sdk/components/nubo_info.h"
#include "sdk/components/nubo_orientation.h"
#include "sdk/components/perturbation_indicator.h"
#include "sdk/components/rfid_reader.h"
#include "sdk/input/nubo_input.h"
#include "simulator/board/board_lines.h"
#include "tests/protocol/loopback_device.h"
#include "tests/protocol/recorder.h"
#include "tests/sdk/board_test.h"

namespace nubo {
namespace {

using engine::Bytes;
using engine::Quat;
using engine::Vec3;
using sim::wire::Id;
using support::board_frame;
using support::hex;
using support::near;

class Components : public support::BothLinks {
protected:
    void SetUp() override {
        BothLinks::SetUp();
        // Listens after the link is up, so requests sent while linking are not noted.
        listening_ = board().on_command.subscribe([this](sim::wire::Command command) {
            // Keeps the ids with 3 in the high byte and prints their low byte: 0x0303 with the
            // arguments 64 and 1 becomes "3:64/1".
            if (static_cast<int>(command.id) >> 8 != 3) return;
            // Read in separate declarators, which run in order. As arguments of one call, the two
            // reads could happen in either order and swap block and sub.
            const int block = command.u8(), sub = command.u8();
            requests_ += fmt::format("{}{}:{}/{}", requests_.empty() ? "" : " ", static_cast<int>(command.id) & 0xFF,
                                     block, sub);
        });
    }

    /// The requests that have reached the board since the last time, such as "3:64/1" for a subscription with a rate.
    std::string requests() { return std::exchange(requests_, {}); }

    // Yaw is in degrees and travels as hundredths in 16 bits, so 179.5 is sent as 17950; beyond
    // about 327 degrees it would no longer fit. The 32-bit zero fills the two coordinates after x.
    void inject_pose(std::int16_t x, float yaw) {
        inject(board_frame(
            64, 1, DalvaneAPI::pack(x, std::int32_t{0}, static_cast<std::int16_t>(yaw * 100), std::int16_t{0})));
    }

    support::Recorder heard;

private:
    std::string requests_;
    engine::Subscription listening_;
};
INSTANTIATE_TEST_SUITE_P(Over, Components, Components::links(), Components::link_name);

TEST_P(Components, ShareOneSubscriptionAndRenewItAfterAReplug) {
    const auto first = add<MagnetTracker>("MagnetTracker");
    const auto second = add<MagnetTracker>("MagnetTracker", "LocalizationFrequency: 30");
    // The second tracker adds no request of its own, although it names a frequency.
    EXPECT_EQ(requests(), "3:64/1 1:4/35");
    replug();
    EXPECT_EQ(requests(), "3:64/1 1:4/35");

    first->set_enabled(false);
    settle();
    // The second tracker still needs the data, so the board hears nothing until that one stops as
    // well.
    EXPECT_EQ(requests(), "");
    second->set_enabled(false);
    settle();
    EXPECT_EQ(requests(), "5:64/1 5:4/35");
}

TEST_P(Components, StartOnceHoweverTheyAreWokenAndStopWhenDestroyed) {
    const auto tracker = add<MagnetTracker>("MagnetTracker");
    tracker->set_enabled(false);
    replug();
    EXPECT_TRUE(board().is_subscribed(Id::pose)) << "a connection starts a disabled component too";
    tracker->set_enabled(true);
    EXPECT_TRUE(tracker->SetController(0));
    // The keys hold the sub in the high byte and the block in the low one: 0x0140 is 64/1 and
    // 0x2304 is 4/35. Each count stays at 1 although the connection, enabling and SetController
    // have all started the tracker.
    EXPECT_EQ(controller()->ActiveSubscriptions(), (NuboController::Subscriptions{{0x0140, 1}, {0x2304, 1}}));

    tracker->set_enabled(false);
    // The new connection starts the disabled tracker again, so its destruction has a subscription
    // to end even though it was never enabled.
    replug();
    engine::destroy_now(tracker->object());
    settle();
    EXPECT_FALSE(board().is_subscribed(Id::pose));
}

TEST_P(Components, ComeAndGoWhileTheBoardStreams) {
    board().set_toy(sim::ToyPose());
    board().set_tag(sim::catapult_tag);
    // Holds its subscriptions through all rounds, so the streams go on while the other components
    // come and go.
    const auto keeper = add<MagnetTracker>("MagnetTracker", "LocalizationFrequency: 1000");
    for (int round = 0; round < 100; ++round) {
        const auto object = spawn(
            "{MagnetTracker: {}, RFIDReader: {}, NuboInfo: {}, NuboInput: {}, MagnetometerManager: {}, "
            "InertialMeasurementUnit: {}, LEDMatrixManager: {}}");
        // The table is polled by hand, so that nothing waits for the bytes that are on their way.
        const auto stream = [&] {
            board().press(sim::Button::cross);
            engine::Clock::sleep(0.02);
            table().poll();
        };
        step();
        stream();
        // Off and on without a step in between, with data possibly still on its way.
        object->set_active(false);
        object->set_active(true);
        stream();
        EXPECT_LE(object->get<MagnetometerManager>()->Magnetometers().size(), 32u);
        controller()->LeftHanded = round % 2 == 0;
        engine::destroy_now(object);
    }
    EXPECT_TRUE(keeper->IsTracking());
    // These are the keeper's two, for the pose and the magnet's state; whatever the hundred
    // objects subscribed to must be gone.
    EXPECT_EQ(controller()->ActiveSubscriptions().size(), 2u);
}

TEST_P(Components, TrackerTurnsRecordsIntoScenePoses) {
    const auto tracker = add<MagnetTracker>("MagnetTracker");
    // The rotation is all zeros rather than identity, so a caller can tell "no pose yet" from a
    // real heading.
    EXPECT_TRUE(tracker->Rotation() == (Quat{0, 0, 0, 0}) && tracker->Position() == Vec3::zero &&
                tracker->Pitch() == 0 && tracker->Yaw() == 0)
        << "nothing before the first pose";
    // Holds 1000, 2000 and 3000 for the position, 9000 for a yaw of 90 degrees and 0 for the
    // pitch.
    const Bytes record = hex("B3 06 40 01 E8 03 D0 07 B8 0B 28 23 00 00 E5 1A");
    inject(record);
    EXPECT_FALSE(tracker->IsTracking()) << "the board has said that there is no magnet";

    // Announces the magnet, after which the very same record counts.
    inject(board_frame(4, 35, {0, 1}));
    inject(record);
    // The record's third value becomes the height: 1000, 2000, 3000 turn into x 1, z 2 and y 3. A
    // yaw of 90 gives the identity rotation.
    EXPECT_TRUE(near(tracker->Position(), {1, 3, 2}));
    EXPECT_TRUE(near(tracker->Rotation(), Quat::identity));
    EXPECT_EQ(tracker->Velocity(), Vec3::zero);
    controller()->LeftHanded = true;
    inject(record);
    // For the left hand the scene turns half way round: x and z change sign, the height stays, and
    // the yaw goes from 90 to 270.
    EXPECT_TRUE(near(tracker->Position(), {-1, 3, -2}));
    EXPECT_EQ(tracker->Yaw(), 270);
}

TEST_P(Components, TrackerMeasuresVelocityOverTheNominalPeriodAlsoAfterARelink) {
    const auto tracker = add<MagnetTracker>("MagnetTracker");
    // The second pass must give the same numbers, so nothing measured on the old link may leak
    // into the new one.
    for (int link = 0; link < 2; ++link) {
        inject(board_frame(4, 35, {0, 1}));
        inject_pose(1000, 179.5f);
        inject_pose(2000, -179.5f);
        // The poses arrive back to back, so real time would give a huge speed. Moving from 1000 to
        // 2000 is one unit in a nominal sixtieth of a second, hence 60 per second. The yaw crosses
        // the half turn, and its one degree becomes 60 degrees per second.
        EXPECT_NEAR(tracker->Velocity().x, 60, 1e-3);
        EXPECT_TRUE(near(tracker->AngularVelocity(), {0, engine::radians(-60), 0})) << "one degree, not 359";
        replug();
    }
}

TEST_P(Components, TrackerFollowsTheToyAndQueuesItsOldestPoses) {
    board().set_toy(sim::ToyPose{{0, 1, 0}});
    const auto tracker = add<MagnetTracker>("MagnetTracker", "BufferingEnabled: true, BufferCapacity: 3");
    // Empties the queue of poses gathered while the tracker started, so that the next ones are
    // known.
    while (tracker->NextBufferedLocalization()) {
    }
    for (const float x : {1, 2, 3, 4, 5}) {
        board().set_toy(sim::ToyPose{{x, 1, -2}, -100, 72});
        step();
    }
    // With room for three, 1, 2 and 3 survive and 4 is lost. The last step leads to the newest
    // pose, 5, where the call returns false.
    for (const float x : {1, 2, 3, 5}) {
        EXPECT_TRUE(near(tracker->Position(), {x, 1, -2}));
        EXPECT_EQ(tracker->NextBufferedLocalization(), x != 5);
    }
    // The heading is 90 minus the toy's yaw: 90 - (-100) = 190.
    EXPECT_TRUE(near(tracker->Rotation(), Quat::from_euler(72, 190, 0)));
    board().set_toy(std::nullopt);
    step();
    EXPECT_FALSE(tracker->IsTracking());
}

TEST_P(Components, TrackingComesBackWithinASecondOfAFrameThatAnnouncesTooMuchAndOfLineNoise) {
    const auto tracker = add<MagnetTracker>("MagnetTracker");
    const auto follows_within_a_second = [&](float x) {
        board().set_toy(sim::ToyPose{{x, 1, -2}});
        // The new x differs each time, so a pose left from before cannot satisfy the check.
        return run_until([&] { return near(tracker->Position(), {x, 1, -2}); }, 1);
    };
    const auto board_line = [&](std::vector<std::string> words) { sim::run_board_line(table(), words); };
    ASSERT_TRUE(follows_within_a_second(1));

    board_line({"noise", "60"});
    run_for(60);
    EXPECT_TRUE(follows_within_a_second(2)) << "after a minute of line noise";
    // FF FF is the count of 65535. The records never come, and a decoder that waited for them
    // would swallow the real poses that follow.
    board_line({"send", "B3", "42", "40", "01", "FF", "FF"});
    EXPECT_TRUE(follows_within_a_second(3)) << "after a pose that announces 65535 records";
}

TEST_P(Components, InfoReadsAndWritesTheBoardsIdentity) {
    board().set_battery(42, true);
    const auto info = add<NuboInfo>("NuboInfo");
    EXPECT_EQ(info->FwVersion(), "5.1.2.0");
    EXPECT_EQ(info->SerialNumber(), std::to_string(board().identity().serial_number));
    EXPECT_EQ(info->HUID().size(), 20u);
    EXPECT_EQ(info->MAC_Address(), board().identity().mac);
    EXPECT_EQ(info->ProductKey(), board().identity().keys.at(0));
    EXPECT_EQ(info->BatteryLevel(), 42);
    EXPECT_TRUE(info->IsPowerSupplyPlugged());

    info->SaveProductKey(Bytes(32, 7));
    // One byte short, so it must not take hold: the key read at the end may hold only sevens.
    info->SaveProductKey(Bytes(31, 8));
    EXPECT_TRUE(info->SetUsername("Zoë's board"));
    info->UpdateProductInfos();
    // Asks for the key again, so that the final check reads the board's answer rather than the old
    // value.
    info->LoadProductKey(0);
    settle();
    EXPECT_EQ(info->Username(), "Zoë's board");
    info->ClearAll();
    EXPECT_THAT(info->ProductKey(), testing::Each(7));
}

TEST_P(Components, InfoAnnouncesItsAnswersOnceInAnyOrder) {
    const auto info = add<NuboInfo>("NuboInfo");
    heard.listen(info->OnProductInfoUpdate, "update");
    // Listed in ascending order, because next_permutation ends at the last order and would skip
    // the earlier ones if it started further on.
    std::vector<Bytes> answers = {board_frame(1, 1, Bytes(64)), board_frame(1, 5, Bytes(36)),
                                  board_frame(1, 9, Bytes(40)), board_frame(16, 5, hex("01 0A B0 C3 D4 E5"))};
    do {
        info->UpdateProductInfos();
        // An answer with no records must not count as the fourth one.
        inject(board_frame(16, 5, {}, 0));
        for (const Bytes& answer : answers) {
            // Checked before each answer goes in, so the announcement can come only after the
            // last.
            EXPECT_EQ(heard.take(), "");
            inject(answer);
        }
        // A repeated answer after the announcement must not cause a second one.
        inject(answers[0]);
        EXPECT_EQ(heard.take(), "update");
        // The six bytes are printed last to first, in hex without leading zeros, so 0A and 01 end
        // up as A and 1.
        EXPECT_EQ(info->MAC_Address_str(), "E5:D4:C3:B0:A:1");
    } while (std::ranges::next_permutation(answers).found);
}

TEST_P(Components, ReaderFollowsTagsAsTheyComeAndGoAndKeepsTheLastTen) {
    board().set_tag(1);
    const auto reader = add<RFIDReader>("RFIDReader");
    EXPECT_TRUE(reader->IsTagPresent(1u));
    std::vector<RFIDReader::Tag> registered;
    // Subscribed after the reader has met tag 1, so that tag is not in the list.
    const auto listening = reader->OnTagRegistered.subscribe([&](const auto& tag) { registered.push_back(tag); });
    // Eleven changes but ten new tags: 3 comes back at the end and is not registered twice. It
    // also replaces 11, which is why 11 is absent below.
    for (const std::uint32_t product : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 3}) board().set_tag(product);
    run_for(2);
    ASSERT_EQ(registered.size(), 10u);
    // Tag 1 has been pushed out, since the reader keeps ten.
    EXPECT_EQ(reader->GetRegisteredTags(registered[0]->VID), registered);
    EXPECT_TRUE(reader->IsTagPresent(registered[1]->UID));
    EXPECT_FALSE(reader->IsTagPresent(11u));

    // Null is accepted and does nothing.
    reader->GetObjectAttributes(nullptr);
    reader->GetObjectAttributes(registered[1]);
    run_for(0.6);
    EXPECT_EQ(engine::text_of(registered[1]->ObjectAttributes().value().at(0).data), "Catapult");
    // This is tag 2, which has left the board, so the read ends in a logged error.
    reader->GetObjectAttributes(registered[0]);
    run_for(0.6);
    EXPECT_EQ(support::logged("Error (1) getting object attributes from tag:4A1B2C3000002"), 1);
}

TEST_P(Components, ARefreshReachesTheBoardWhateverOverlappedTheLastOne) {
    const auto reader = add<RFIDReader>("RFIDReader");
    // What may fall into the wait of a running refresh: a second refresh, a restart of the
    // component, or nothing.
    const std::function<void()> overlaps[] = {[&] { reader->Refresh(); },
                                              [&] {
                                                  reader->set_enabled(false);
                                                  reader->set_enabled(true);
                                              },
                                              [] {}};
    for (const auto& overlap : overlaps) {
        // Throws away what was noted so far, so that each round starts empty.
        requests();
        EXPECT_TRUE(reader->Refresh());
        overlap();
        run_for(1.3);
        // One stop and one start, even when two refreshes overlap.
        EXPECT_EQ(requests(), "5:18/9 1:18/9");
    }

    EXPECT_TRUE(reader->Refresh());
    run_for(1.1);
    EXPECT_EQ(requests(), "5:18/9") << "the inventory is flushed for 1.2 s";
    run_for(0.2);
    EXPECT_EQ(requests(), "1:18/9");
}

TEST_P(Components, APeriodicTagIsPresentUntilItHasBeenSilentForASecondAndAHalf) {
    const auto reader = add<RFIDReader>("RFIDReader", "IdentificationMode: PERIODIC");
    int identifications = 0;
    const auto listening = reader->OnPeriodicTagIdentification.subscribe([&](const auto&) { ++identifications; });
    board().set_tag(sim::wand_tag);
    run_for(2);
    // Two seconds at five a second make ten, plus the one on landing.
    EXPECT_EQ(identifications, 11) << "as it lands, then five times a second";
    board().set_tag(std::nullopt);
    run_for(1.25);
    EXPECT_TRUE(reader->IsAnyTagPresent());
    // Now 1.55 s after the tag was taken away, just past the limit of 1.5 s.
    run_for(0.3);
    EXPECT_FALSE(reader->IsAnyTagPresent());

    // To the microsecond, and a tag that was never seen keeps what it was told.
    RFIDTag tag(1, 2, 3, RFIDTagStatus::IN);
    EXPECT_TRUE(tag.IsPresent());
    // Exactly 1.5 s is still present. This relies on the clock standing still between the two
    // lines, as one microsecond more tips it.
    tag.set_LastIdTime(engine::Clock::utc_microseconds() - 1'500'000);
    EXPECT_TRUE(tag.IsPresent());
    tag.set_LastIdTime(engine::Clock::utc_microseconds() - 1'500'001);
    EXPECT_FALSE(tag.IsPresent());
    EXPECT_EQ(tag.Status(), RFIDTagStatus::OUT);
}

TEST_P(Components, EachPressIsSeenInExactlyOneFrameWheneverItLands) {
    // Sits on the same object as the input and looks at it once a frame, the way a game script
    // would.
    struct Reader : engine::Component {
        std::function<void()> each_frame;
        void update() override { each_frame(); }
    };
    const auto input = add<NuboInput>("NuboInput");
    int downs = 0, ups = 0, frame = 0;
    input->object().add<Reader>()->each_frame = [&] {
        // Adds at most one per frame, so a total of 2 means that the presses were seen in two
        // different frames.
        downs += input->GetButtonDown(NuboButtons::Cross);
        ups += input->GetButtonUp(NuboButtons::Top1);
        // After the reading and before the frame ends: two whole presses, and two events that mean nothing.
        if (++frame == 1) {
            // Button 2 goes down and up twice. Between the presses come a state of 2 and a button
            // 11, which must neither count nor break the pairs.
            for (const Bytes& event : {Bytes{2, 1}, {2, 0}, {2, 2}, {11, 1}, {2, 1}, {2, 0}})
                inject(board_frame(4, 1, event));
        }
    };
    // Leaves enough frames for presses that landed together to be shown one after another.
    step(10);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_FALSE(input->AnyButton());
}

TEST_P(Components, TheBoardStirsTheFrameRateWhenTheToyMovesAButtonIsPressedOrATagComesButNotWhileAllRests) {
    engine::Clock::set_calm_frame_rate(30);
    board().set_toy(sim::ToyPose{{0, 1, 0}});
    add<MagnetTracker>("MagnetTracker");
    add<NuboInput>("NuboInput");
    add<RFIDReader>("RFIDReader");
    // Rests a second so that the stir of the last change dies away, then makes the change and
    // looks 0.2 s later, while its effect should still last.
    const auto calm_after = [&](const std::function<void()>& change) {
        run_for(1);
        const bool calm_before = engine::Clock::calm();
        change();
        run_for(0.2);
        return calm_before && engine::Clock::calm();
    };
    EXPECT_TRUE(calm_after([] {})) << "a toy that stands still";
    EXPECT_FALSE(calm_after([&] { board().set_toy(sim::ToyPose{{3, 1, 0}}); })) << "moved";
    // Same place as before, so the turn alone has to be noticed.
    EXPECT_FALSE(calm_after([&] { board().set_toy(sim::ToyPose{{3, 1, 0}, 40}); })) << "turned";
    EXPECT_FALSE(calm_after([&] { board().press(sim::Button::cross); })) << "a button";
    EXPECT_FALSE(calm_after([&] { board().set_tag(1); })) << "a tag";
    EXPECT_FALSE(calm_after([&] { board().set_tag(std::nullopt); })) << "taken away";
    EXPECT_FALSE(calm_after([&] { board().set_toy(std::nullopt); })) << "the toy lifted";
}

TEST_P(Components, ButtonsTradePlacesForTheLeftHandAndCountTheirTime) {
    const auto input = add<NuboInput>("NuboInput");
    controller()->LeftHanded = true;
    // Opposite buttons swap, while Home keeps its meaning.
    for (const auto& [pressed, seen] : {std::pair{sim::Button::cross, NuboButtons::Circle},
                                        {sim::Button::right, NuboButtons::Dpad_LEFT},
                                        {sim::Button::up, NuboButtons::Dpad_DOWN},
                                        {sim::Button::home, NuboButtons::Home}}) {
        // Held for 0.6 s: the look at 0.5 s finds it down, and the one at 0.7 s finds it released
        // with its time back at 0.
        board().press(pressed, 0.6);
        run_for(0.5);
        EXPECT_TRUE(input->GetButton(seen));
        EXPECT_NEAR(input->GetButtonHeldTime(seen), 0.5, 0.02);
        run_for(0.2);
        EXPECT_EQ(input->GetButtonHeldTime(seen), 0);
    }
}

TEST_P(Components, LedPlayersRunTheirStepsAndReportTheirEnd) {
    const auto leds = add<LEDMatrixManager>("LEDMatrixManager");
    const auto lit = [&] { return sim::LedMatrix::to_text(board().leds()); };
    leds->SequenceConfig.set_Mode(DalvaneAPI::DataBlocks::LEDConfig::MATRIX_INTENSITY_MODE::ON);
    leds->SequenceConfig.set_Duration(1);
    // The ids lie above 255, so they need more than one byte. The highest bit of the mask is the
    // first light: 0xF000 is the top row and 0x0001 the last light.
    for (std::uint16_t id = 300; const std::uint16_t mask : {0xF000, 0x0001}) {
        leds->SequenceConfig.set_Mask(mask);
        leds->SaveSequenceAt(id++);
    }
    // Player 5 runs steps 300 to 301 twice, which makes four pictures of one second each.
    leds->Play(5, 300, 301, 2);
    // Shifts each look to the middle of a step, away from the moments when the picture changes.
    run_for(0.5);
    for (const char* picture :
         {"XXXX/..../..../....", "..../..../..../...X", "XXXX/..../..../....", "..../..../..../...X"}) {
        EXPECT_TRUE(leds->IsPlaying[5]);
        EXPECT_EQ(lit(), picture);
        run_for(1);
    }
    EXPECT_FALSE(leds->IsPlaying[5]);

    // A repeat count of 0 keeps both players running, still lit after five seconds, and their
    // pictures are shown together.
    leds->Play(
        std::array<DalvaneAPI::DataBlocks::ExtendedLEDSequencePlayer, 2>{{{31, 300, 300, 0}, {32, 301, 301, 0}}});
    run_for(5);
    EXPECT_EQ(lit(), "XXXX/..../..../...X");
    EXPECT_EQ(std::ranges::count_if(leds->IsPlaying, [](const auto& playing) { return playing.load(); }), 1)
        << "only players 0 to 31 are followed";
    // 255 stops all players at once.
    leds->Stop(255);
    settle();
    EXPECT_FALSE(leds->IsPlaying[31]);
    EXPECT_EQ(lit(), "..../..../..../....");
}

TEST_P(Components, MagnetometersAndTheDisturbanceMapPeakUnderTheMagnet) {
    board().set_toy(sim::ToyPose{{-5.6f, 1, 7.9f}});
    const auto manager = add<MagnetometerManager>("MagnetometerManager", "dataType: COMPENSATED");
    const auto indicator = add<PerturbationIndicator>("PerturbationIndicator", "AcquireDisturbanceMap: true");
    settle();
    const auto sensors = manager->Magnetometers();
    ASSERT_EQ(sensors.size(), 32u);
    // The field is strongest closest to the magnet, so the sensor with the longest vector should
    // lie right under the toy, at height 0.
    const Magnetometer nearest =
        std::ranges::max(sensors, {}, [](const auto& sensor) { return length(sensor.MagneticField); });
    EXPECT_TRUE(near(nearest.Position, {-5.6f, 0, 7.9f}, 0.1f));
    EXPECT_EQ(nearest.Status, MagnetometerStatus::OK);
    const auto map = indicator->FerrixMap();
    // The place in the map is the sensor's ID, so both components must point at the same sensor.
    EXPECT_EQ(std::ranges::max_element(map) - map.begin(), nearest.ID);
    // Atomic because events may be raised on the thread that delivers the bytes.
    std::atomic<int> states = 0;
    const auto counting = controller()->Nubo()->Perturbation().OnState.subscribe([&](auto, auto) { ++states; });
    run_for(2);
    EXPECT_NEAR(states, 60, 1) << "the state of the disturbance, thirty times a second";

    // Announces 40 records where there are 32 sensors. Neither component may write past its end,
    // here or with the next frame.
    inject(board_frame(65, 3, Bytes(80, 9), 40));
    inject(board_frame(32, 7, Bytes(14 * 40), 40));
    EXPECT_THAT(indicator->FerrixMap(), testing::Each(9));
    manager->set_enabled(false);
    EXPECT_TRUE(manager->Magnetometers().empty());
}

TEST_P(Components, InertialUnitLearnsItsBiasAndTurnsAModelWithTheBoard) {
    const auto imu = spawn("InertialMeasurementUnit: {AcquireAccelerometerData: true}")->get<InertialMeasurementUnit>();
    const auto by_gyroscope = engine::create_object("A"), by_field = engine::create_object("B");
    // Has to leave the model alone until a reference exists, despite the offset of 90 degrees.
    imu->RotateUsingEarthField(Quat::from_euler(0, 90, 0), *by_field);
    EXPECT_EQ(by_field->rotation(), Quat::identity) << "there is no reference yet";
    // The board lies still for over a second, so that the bias can be learned.
    run_for(1.2);
    ASSERT_TRUE(imu->IsGyroInitialized());
    EXPECT_TRUE(near(imu->GyroEulerDt(), {}, 1e-5f));
    EXPECT_TRUE(imu->NonDisturbedEarthField());

    for (int frame = 1; frame <= 80; ++frame) {
        // Turns one degree a frame up to 40, then holds for 40 more frames so that the last
        // readings can arrive.
        board().set_tilt({0, static_cast<float>(std::min(frame, 40)), 0});
        step();
        imu->RotateUsingGyroscope(*by_gyroscope);
        imu->RotateUsingEarthField(Quat::identity, *by_field);
    }
    EXPECT_TRUE(near(by_gyroscope->rotation(), Quat::from_euler(0, 40, 0)));
    EXPECT_TRUE(near(by_field->rotation(), Quat::from_euler(0, 40, 0)));
    EXPECT_FALSE(imu->NonDisturbedEarthField());
    // The turn is about the vertical axis, so gravity stays on y.
    EXPECT_TRUE(near(imu->Acceleration(), {0, 9.81f, 0}));
}

TEST_P(Components, AnEmptyGyroscopeWindowIsNotAStillBoard) {
    const auto imu = add<InertialMeasurementUnit>("InertialMeasurementUnit");
    // Silences the board's own gyroscope, so that the injected readings are the only ones.
    controller()->Unsubscribe(34, 5);
    const Bytes reading = board_frame(34, 5, DalvaneAPI::pack(std::uint16_t{0}, 60.f, 120.f, 180.f));
    for (int window = 0; window < 2; ++window) {
        settle();
        // The first window opens with a reading; the second has none until its time is up, and
        // that silence must not pass for stillness.
        if (window == 0) inject(reading);
        run_for(1.1);
        inject(reading);
        EXPECT_FALSE(imu->IsGyroInitialized());
    }
    // 60, 120 and 180 degrees per second are 1, 2 and 3 degrees per frame at 60 frames a second.
    // The axes are reordered, two of them with their sign changed, and no bias is taken off.
    EXPECT_TRUE(near(imu->GyroEulerDt(), {2, -3, -1}));
}

TEST_P(Components, OrientationAndDiagnosticsPassTheBoardsAnswersOn) {
    const auto orientation = add<NuboOrientation>("NuboOrientation");
    heard.listen(orientation->OnOrientationChange, "side");
    heard.listen(orientation->OnDepthAxisChange, "axis");
    board().set_tilt({50, 0, 0});
    orientation->ChangeDetectionAngle(300);
    settle();
    // Each change is told as a side first and then its axis.
    EXPECT_EQ(heard.take(), "side 1; axis 1; side 4; axis 4");

    const auto diagnostics = add<DiagnosticManager>("DiagnosticManager");
    std::array<int, 7> answers{};
    const auto listening = diagnostics->OnNewDiagnosticReceived.subscribe(
        [&](const auto& dto) { ++answers[static_cast<int>(dto.componentType)]; });
    diagnostics->RequestIMUDiagnostic();
    diagnostics->RequestFullDiagnostic();
    settle();
    // A component type of 7 has no place among the seven counters, 0 to 6, so it must not be
    // passed on.
    inject(board_frame(7, 1, {7, 0, 0, 0}));
    // Sums over both requests, so parts asked for by each are counted twice.
    EXPECT_THAT(answers, testing::ElementsAre(64, 2, 2, 1, 1, 16, 1));
}

class BeforeAnyLink : public support::BoardTest {};

TEST_F(BeforeAnyLink, CommandsDoNothing) {
    // Bluetooth leaves the host without a link until connect is called, which this test never
    // does.
    start_host(Mode::BLE);
    const auto object = spawn("{LEDMatrixManager: {}, DiagnosticManager: {}, RFIDReader: {}, NuboInfo: {}}");
    settle();
    object->get<LEDMatrixManager>()->SaveSequenceAt(1);
    object->get<LEDMatrixManager>()->Play(0, 1, 1, 0);
    object->get<DiagnosticManager>()->RequestFullDiagnostic();
    object->get<RFIDReader>()->GetObjectAttributes(std::make_shared<RFIDTag>(1, 2, 3, RFIDTagStatus::IN));
    EXPECT_FALSE(object->get<RFIDReader>()->Refresh());
    EXPECT_FALSE(object->get<NuboInfo>()->SetUsername("Name"));
    // Gives anything the commands may have put off a second to run without a link.
    run_for(1);
}

}  // namespace
}  // namespace nubo
