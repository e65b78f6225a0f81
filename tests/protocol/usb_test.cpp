/*
 * Drives a Device_USB over a pseudo-terminal and checks how DeviceManager_USB finds ports, by file
 * names in a folder or through a registry reader. The fixture links the terminal to a fixed name,
 * and the test plays the board by writing and reading the far end. Sending waits until the device
 * has finished delivering, and then the test compares the recorder's log of events. The listeners
 * are in place before a test connects, so the log starts with the connection.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <map>

#include "engine/base/files.h"
#include "protocol/usb/device_manager_usb.h"
#include "protocol/usb/device_usb.h"
#include "tests/protocol/loopback_device.h"
#include "tests/protocol/recorder.h"

namespace DalvaneAPI::Platforms::USB {
namespace {

using support::hex;
using testing::ElementsAre;

/// A device on a pseudo-terminal, whose far end the test holds.
class Usb : public testing::Test {
protected:
    Usb() {
        plug();
        heard.listen(device.OnDeviceConnected, "connected");
        heard.listen(device.OnDeviceDisconnected, "disconnected");
        heard.listen(device.OnConnectionLost, "lost");
        heard.listen(device.Magnet().OnMagnetLocalization, "pose");
    }
    // Hangs up while the recorder and the far end still exist; closing the far end first would
    // look like a lost link.
    ~Usb() override {
        device.Disconnect();
        unplug();
    }

    void plug() {
        // O_NOCTTY keeps this from becoming the controlling terminal of the test process. symlink
        // fails on a name that exists, so a second plug needs an unplug before it.
        far_end = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_EQ(unlockpt(far_end), 0);
        ASSERT_EQ(symlink(ptsname(far_end), path.c_str()), 0);
    }
    void unplug() {
        // The name goes first, so that no new connection can open the port while the far end
        // closes.
        unlink(path.c_str());
        close(far_end);
        settle();
    }
    void settle() {
        while (device.is_delivering()) std::this_thread::yield();
    }
    void send(ByteView bytes) {
        ASSERT_EQ(write(far_end, bytes.data(), bytes.size()), std::ssize(bytes));
        settle();
    }
    /// Fewer than `count` when nothing comes for ten seconds.
    Bytes receive(std::size_t count) {
        Bytes bytes(count);
        std::size_t have = 0;
        // The ten seconds start anew with each piece that arrives.
        for (pollfd source{far_end, POLLIN, 0}; have < count && poll(&source, 1, 10'000) > 0;)
            have += read(far_end, &bytes[have], count - have);
        bytes.resize(have);
        return bytes;
    }

    engine::TemporaryFolder folder;
    const std::string path = folder.path() + "/ttyACM0";
    int far_end = -1;
    // Built after the folder and the path, which it needs in that order.
    Device_USB device{"Board", path};
    support::Recorder heard;
};

TEST_F(Usb, CarriesFramesBothWays) {
    ASSERT_TRUE(device.Connect());
    device.Request().Subscribe_w_freq(64, 1, 60);
    // 40 01 are the 64 and the 1, and 3C 00 is 60 with its low byte first.
    EXPECT_EQ(receive(12), hex("B3 06 03 03 40 01 00 00 3C 00 C6 CA"));

    // The bytes before B3 include CR, LF, XON, XOFF and Ctrl-C, which a terminal in its usual mode
    // would translate or act on. In the frame, E8 03 is 1000 and reads as 0.01, 30 F8 is -2000 and
    // reads as -0.02, and 28 23 is 9000 and reads as 90.
    for (const std::uint8_t byte : hex("00 0D 0A 11 13 03 FF B3 06 40 01 E8 03 30 F8 F4 01 28 23 6C EE 57 BA"))
        send({&byte, 1});
    EXPECT_EQ(heard.take(), "connected Board; pose 0 [0.01, -0.02, 0.005] [90, -45]");
}

TEST_F(Usb, NeverInterleavesTheFramesOfSeveralThreads) {
    ASSERT_TRUE(device.Connect());
    constexpr std::size_t frames_each = 1000, frame_size = 46;
    std::vector<std::jthread> writers;
    for (const char letter : {'a', 'b', 'c', 'd'}) {
        writers.emplace_back([&, letter] {
            for (std::size_t i = 0; i < frames_each; ++i) device.ProductInfo().Set_Device_Name(std::string(40, letter));
        });
    }
    // Reads while the writers run: a terminal buffers far less than these 184,000 bytes, so they
    // would block without a reader.
    const Bytes stream = receive(4 * frames_each * frame_size);

    support::LoopbackDevice board;
    std::map<std::string, std::size_t> names;
    const auto listening = board.ProductInfo().OnUsername.subscribe([&](const std::string& name) { ++names[name]; });
    board.feed(stream);
    // A torn frame would lose a name or yield a mixed one, so four names with 1000 each show that
    // the frames stayed whole.
    EXPECT_THAT(names, testing::AllOf(testing::SizeIs(4), testing::Each(testing::Pair(testing::_, frames_each))));
}

TEST_F(Usb, TellsOfAnUnplugOnceAndConnectsAgain) {
    ASSERT_TRUE(device.Connect());
    unplug();
    EXPECT_EQ(heard.take(), "connected Board; disconnected Board; lost");
    EXPECT_FALSE(device.IsConnected());
    EXPECT_FALSE(device.Debug_Write_Custom_Frame(hex("01")));
    // The link to the terminal is gone, so there is nothing to open.
    EXPECT_FALSE(device.Connect());

    plug();
    ASSERT_TRUE(device.Connect());
    send(hex("B3 06 40 01 E8 03 30 F8 F4 01 28 23 6C EE 57 BA"));
    EXPECT_THAT(heard.take(), testing::StartsWith("connected Board; pose"));
}

TEST_F(Usb, CanBeDisconnectedFromItsOwnThreadWhichIsNoLoss) {
    EXPECT_TRUE(device.Disconnect());
    // The handler runs during a delivery, so Disconnect must not wait for that same delivery to
    // end.
    const auto hanging_up = device.Event().OnButtonEvent.subscribe([&](int, int) { device.Disconnect(); });
    ASSERT_TRUE(device.Connect());
    send(hex("B3 02 04 01 08 01"));
    EXPECT_EQ(heard.take(), "connected Board; disconnected Board");
}

std::vector<std::string> describe(const DeviceManager::Devices& devices) {
    std::vector<std::string> texts;
    for (const auto& device : devices)
        texts.push_back(device->Name() + " on " + dynamic_cast<Device_USB&>(*device).COMPort());
    return texts;
}

TEST_F(Usb, DiscoversDeviceFilesByName) {
    for (const char* name : {"/cu.usbmodem1", "/ttyS0"}) ASSERT_TRUE(engine::write_file(folder.path() + name, ""));
    DeviceManager_USB manager(folder.path());
    const auto entry = [](const std::string& port) { return "Dalvane (" + port + ") on " + port; };
    const DeviceManager::Devices first = manager.Discover();
    EXPECT_THAT(describe(first), ElementsAre(entry(path), entry(folder.path() + "/cu.usbmodem1")));
    // The first list is still held, so a different address proves that a second search makes new
    // devices.
    EXPECT_NE(manager.Discover().at(0), first.at(0));
    EXPECT_TRUE(DeviceManager_USB(folder.path() + "/missing").Discover().empty());
}

struct FakeRegistry : RegistryReader {
    // The ids differ in case, product and vendor, and "portless" has no PortName at all.
    std::vector<std::string> sub_keys(const std::string& key) const override {
        if (key == root)
            return {"vid_12ab&pid_0000", "VID_12AB&PID_0001", "VID_12AB&PID_0100&MI_00", "VID_9999&PID_0100"};
        return {"one", "portless"};
    }
    std::optional<std::string> value(const std::string& key, const std::string& name) const override {
        // Cuts the root off, so the map is keyed by the rest of the path, a colon and the value's
        // name.
        const auto found = values.find(key.substr(root.size()) + ":" + name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> port_names() const override { return ports; }

    const std::string root = R"(SYSTEM\CurrentControlSet\Enum\USB)";
    std::map<std::string, std::string> values = {
        {R"(\VID_12AB&PID_0100&MI_00\one:FriendlyName)", "Nubo"},
        {R"(\VID_12AB&PID_0100&MI_00\one\Device Parameters:PortName)", "COM5"},
        {R"(\vid_12ab&pid_0000\one\Device Parameters:PortName)", "COM6"},
        {R"(\VID_12AB&PID_0001\one\Device Parameters:PortName)", "COM7"},
        {R"(\VID_9999&PID_0100\one\Device Parameters:PortName)", "COM8"},
    };
    std::vector<std::string> ports = {"COM8", "COM7", "COM6", "COM5"};
};

TEST(WindowsDiscovery, ListsTheInstalledBoardsWhosePortsExist) {
    auto owned = std::make_unique<FakeRegistry>();
    // The manager owns the registry from the next line on; this reference lets the test change it
    // between searches.
    FakeRegistry& registry = *owned;
    DeviceManager_USB manager(std::move(owned), "12AB");
    // COM7 and COM8 exist but are left out, for their product and vendor ids. The lower-case id
    // still matches.
    EXPECT_THAT(describe(manager.Discover()), ElementsAre("Nubo on COM5", "Unknown on COM6"));
    registry.ports = {"COM6"};
    // With no values left, the remaining port is still listed, under the name Unknown.
    registry.values.clear();
    EXPECT_THAT(describe(manager.Discover()), ElementsAre("Unknown on COM6"));
}

}  // namespace
}  // namespace DalvaneAPI::Platforms::USB
