#include <gmock/gmock.h>

#include "protocol/firmware/local_upgrader.h"
#include "protocol/firmware/remote_upgrader.h"
#include "sdk/components/firmware_upgrader.h"
#include "simulator/relay/relay.h"
#include "tests/protocol/loopback_device.h"
#include "tests/protocol/recorder.h"
#include "tests/sdk/board_test.h"

namespace DalvaneAPI::FirmwareUpgrade {
namespace {

using engine::Clock;
using sim::Relay;
using support::board_frame;
using support::hex;
using Firmware = DataBlocks::FirmwareDataBlock;
using enum Upgrader::UpgradeProcessStatus;
using enum Upgrader::UpgradeProcessError;

class Upgrade : public support::BothLinks {
protected:
    void SetUp() override {
        BothLinks::SetUp();
        watching_ = board().on_command.subscribe([this](sim::wire::Command command) {
            if (command.id != sim::wire::Id::firmware_block || command.u8() != Firmware::Stage::image) return;
            const int index = command.u16();
            image_blocks[index].push_back(Clock::real_now());
            if (on_image_block) on_image_block(index);
        });
    }

    void listen(Upgrader& upgrader) {
        heard.listen(upgrader.OnUpgradeSuccessful, "success");
        heard.listen(upgrader.OnUpgradeFailed, "failure");
    }
    /// What the upgrader ends by telling, and any block that the board refused on the way.
    std::string outcome() {
        std::string news;
        const auto& refused = board().firmware().refused();
        static_cast<void>(run_until([&] { return !(news = heard.take()).empty() || !refused.empty(); }, 60));
        settle();
        news += heard.take();
        for (const std::string& block : refused)
            news += (news.empty() ? "" : "; ") + std::string("the board refused ") + block;
        return news;
    }
    static std::string failure(Upgrader::UpgradeProcessError error) {
        return fmt::format("failure {}", static_cast<int>(error));
    }

    const Bytes image = Relay::made_up_image(1000);
    std::map<int, std::vector<double>> image_blocks;  ///< When each reached the board.
    std::function<void(int)> on_image_block;          ///< On the main thread, as a block of the image lands.
    support::Recorder heard;

private:
    engine::Subscription watching_;
};
INSTANTIATE_TEST_SUITE_P(Over, Upgrade, Upgrade::links(), Upgrade::link_name);

TEST_P(Upgrade, ThroughTheRelaySurvivesLostBlocksAndItsRecordingReplays) {
    {
        const Relay relay(image);
        RemoteUpgrader remote(controller()->Nubo(), "127.0.0.1", relay.port());
        listen(remote);
        remote.Serialize = true;
        remote.set_SerializationPath(data.path());
        board().firmware().lose_acknowledgement = 7;
        board().firmware().lose_request_block = 1;
        board().firmware().active_slot = 1;
        const double asked = Clock::real_now();
        ASSERT_EQ(remote.Start(), NO_ERROR);
        EXPECT_LE(Clock::real_now() - asked, 1.01) << "a relay that answers at once is waited for a second at most";
        EXPECT_EQ(outcome(), "success");
        EXPECT_EQ(remote.UpgradeProgress(), 1);
    }
    EXPECT_EQ(board().firmware().image(), image);
    ASSERT_EQ(image_blocks[7].size(), 2u);
    // Counted from the block before, which had arrived when this one was first sent, however slow the link is.
    EXPECT_GE(image_blocks[7][1] - image_blocks[6][0], 2.99);
    EXPECT_EQ(image_blocks[8].size(), 1u);
    // Recorded for the slot that the board ran from.
    EXPECT_EQ(Firmware::DeserializeUpgradeBlocks("Slot1.bin", data.path()).value().size(), 1 + 21 + 1u);
    EXPECT_FALSE(Firmware::DeserializeUpgradeBlocks("Slot0.bin", data.path()));

    // Played back on a board that runs from slot 0.
    ASSERT_TRUE(engine::move_path(data.path() + "/Slot1.bin", data.path() + "/Slot0.bin"));
    board().firmware() = {};
    LocalUpgrader local(controller()->Nubo(), data.path());
    listen(local);
    image_blocks.clear();
    on_image_block = [&](int index) {
        if (index == 2 && image_blocks[index].size() == 1) EXPECT_EQ(local.Suspend(), NO_ERROR);
    };
    ASSERT_EQ(local.Start(), NO_ERROR);
    ASSERT_TRUE(run_until([&] { return local.ProcessStatus() == SUSPENDED; }, 60));
    EXPECT_EQ(local.Resume(), NO_ERROR);
    EXPECT_EQ(outcome(), "success");
    on_image_block = nullptr;
    EXPECT_EQ(board().firmware().image(), image);

    ASSERT_EQ(local.Start(), NO_ERROR);
    EXPECT_EQ(outcome(), failure(DESERIALIZATION_ERROR)) << "the board now runs from slot 1, which was not recorded";
    EXPECT_TRUE(local.Abort()) << "a start that failed so is still under way";
    EXPECT_FALSE(local.Abort()) << "nothing is under way";
}

TEST_P(Upgrade, StartsAgainAfterEachFaultOfTheRelay) {
    std::optional<Relay> relay(image);
    const int port = relay->port();
    RemoteUpgrader remote(controller()->Nubo(), "localhost", port);
    listen(remote);
    const auto succeeds = [&] {
        board().firmware() = {};
        return remote.Start() == NO_ERROR && outcome() == "success" && board().firmware().image() == image;
    };

    for (const auto& [fault, error] : {std::pair{Relay::Fault::server_error, SERVER_ERROR},
                                       {Relay::Fault::absurd_size, SOCKET_EXCEPTION},
                                       {Relay::Fault::hang_up, SOCKET_EXCEPTION}}) {
        relay->next_fault = fault;
        ASSERT_EQ(remote.Start(), NO_ERROR);
        EXPECT_EQ(outcome(), failure(error));
        EXPECT_EQ(remote.ProcessStatus(), IDLE);
        EXPECT_TRUE(succeeds());
    }

    relay.reset();
    EXPECT_EQ(remote.Start(), SERVER_CONNECTION_FAILED);
    EXPECT_EQ(outcome(), failure(SOCKET_EXCEPTION));
    relay.emplace(image, port);
    EXPECT_TRUE(succeeds());
}

TEST_P(Upgrade, ThroughTheRelayCanBeSuspendedResumedAndAborted) {
    // Blocks flow between the board and the relay without waiting for the main thread, so the image is long, and the
    // upgrade is suspended as a block lands rather than when the test next looks.
    const Relay relay(Relay::made_up_image(48 * 2000));
    RemoteUpgrader remote(controller()->Nubo(), "127.0.0.1", relay.port());
    EXPECT_FALSE(remote.Abort());
    on_image_block = [&](int index) {
        if (index == 2 && image_blocks[index].size() == 1) EXPECT_EQ(remote.Suspend(), NO_ERROR);
    };
    ASSERT_EQ(remote.Start(), NO_ERROR);
    // One block may be on its way already, so it takes two to show that more are sent.
    const auto sends_more = [&](double seconds) {
        return run_until([&, before = image_blocks.size()] { return image_blocks.size() > before + 1; }, seconds);
    };
    ASSERT_TRUE(run_until([&] { return remote.ProcessStatus() == SUSPENDED; }, 60));
    EXPECT_FALSE(sends_more(0.5));
    EXPECT_LE(image_blocks.size(), 4u);
    remote.Resume();
    EXPECT_TRUE(sends_more(60));
    EXPECT_TRUE(remote.Abort());
    EXPECT_FALSE(sends_more(5));
    EXPECT_EQ(remote.ProcessStatus(), ABORTED);
}

TEST_P(Upgrade, TheAppsOwnSlotFilesInstallTheRelaysImageAndRebootTheBoard) {
    board().firmware().active_slot = 1;
    const auto upgrader = add<nubo::FirmwareUpgrader>("FirmwareUpgrader", "Mode: LOCAL");
    ASSERT_TRUE(upgrader->LaunchUpgrade());
    ASSERT_TRUE(run_until([&] { return !board().is_linked(); }, 30));
    EXPECT_EQ(upgrader->ProcessStatus(), DONE);
    EXPECT_EQ(board().firmware().image(), Relay::made_up_image());
}

TEST_P(Upgrade, TheComponentRelaysAnUpgradeAndThenRebootsTheBoard) {
    const Relay relay(image);
    const auto upgrader = add<nubo::FirmwareUpgrader>(
        "FirmwareUpgrader", fmt::format("Mode: REMOTE, relay_address: 127.0.0.1, relay_port: {}", relay.port()));
    ASSERT_TRUE(upgrader->LaunchUpgrade());
    ASSERT_TRUE(run_until([&] { return !board().is_linked(); }, 60));
    EXPECT_EQ(upgrader->ProcessStatus(), DONE);
    EXPECT_EQ(board().firmware().image(), image);
}

TEST(LocalUpgrader, SendsNothingThatItHasNotLoaded) {
    const engine::TemporaryFolder folder;
    const auto device = std::make_shared<support::LoopbackDevice>();
    EXPECT_EQ(LocalUpgrader(device, folder.path() + "/missing").Start(), INVALID_BINARY_PATH);
    LocalUpgrader local(device, folder.path());
    support::Recorder heard;
    heard.listen(local.OnUpgradeFailed);
    EXPECT_EQ(local.Start(), BINARY_FILE_NOT_FOUND);

    ASSERT_EQ(Firmware::SerializeUpgradeBlocks({{.stateId = 5, .totalBlocks = 1, .effectiveSize = 49}}, "Slot0.bin",
                                               folder.path()),
              0);
    ASSERT_EQ(local.Start(), NO_ERROR);
    device->take_written();
    device->feed(board_frame(252, 7, hex("05 00 00 00")));
    for (const char* handshake : {"04 00 00 01 00 00", "06 00 00 01 00 00", "08 00 00 01 00 1A", "08 00 00 01 00 1B"}) {
        device->feed(board_frame(252, 1, pack(hex(handshake), Bytes(48))));
    }
    EXPECT_EQ(device->take_written(), Bytes());
    EXPECT_EQ(heard.take(), "5; 5") << "a session record of 26 bytes, and a slot file with a block of 49";
}

TEST(RelayPackets, AreReadFromAStreamThatIsCutAnywhere) {
    EXPECT_EQ(Packet::request(Packet::keep_alive_state, {}).Content(), pack(hex("00 FD"), Bytes(16)));
    const Bytes stream = pack(Packet::request(5, Bytes(100, 7)).Content(), Packet::request(6, {}).Content(),
                              Packet::request(4, Bytes(96)).Content());
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        PacketReader reader;
        std::string blocks;
        const auto note = [&](Packet packet) {
            blocks += fmt::format(" {}:", packet.Header.stateId);
            for (; packet.current_block(); ++packet.CurrentBlockIndex)
                blocks += fmt::format(" {}", packet.current_block()->effectiveSize);
        };
        ASSERT_TRUE(reader.ParseIncomingData(ByteView(stream).first(cut), note) &&
                    reader.ParseIncomingData(ByteView(stream).subspan(cut), note));
        EXPECT_EQ(blocks, " 5: 48 48 4 6: 4: 48 48");
    }
}

class RelayConnection : public support::WorldTest {};

TEST_F(RelayConnection, IsKeptAliveOnceAnInterval) {
    constexpr double interval = 0.25;
    const Relay relay({});
    NetworkClient client("127.0.0.1", relay.port(), interval);
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(run_until([&] { return relay.keep_alives() >= 3; }, 60));
    EXPECT_GE(Clock::real_now(), 3 * interval - 0.01);
}

TEST_F(RelayConnection, IsOverOnceDisconnectedSoThatTheRelayServesTheNextHost) {
    constexpr double interval = 0.1;
    const Relay relay({});
    NetworkClient first("127.0.0.1", relay.port(), interval);
    ASSERT_TRUE(first.Connect());
    ASSERT_TRUE(run_until([&] { return relay.keep_alives() >= 1; }, 60));
    EXPECT_TRUE(first.IsConnected());
    first.Disconnect();
    EXPECT_FALSE(first.IsConnected());

    // The relay serves one host at a time: the next is heard only once the first has hung up.
    NetworkClient next("127.0.0.1", relay.port(), interval);
    const int before = relay.keep_alives();
    ASSERT_TRUE(next.Connect());
    EXPECT_TRUE(run_until([&] { return relay.keep_alives() >= before + 2; }, 60));
    EXPECT_FALSE(first.IsConnected());
}

}  // namespace
}  // namespace DalvaneAPI::FirmwareUpgrade
