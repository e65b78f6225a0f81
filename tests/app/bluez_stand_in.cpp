/*
 * Serves a small tree of BlueZ objects over D-Bus and ties it to a simulated board. `objects_`
 * holds the properties, which the getters read and `change` updates and signals. The first
 * StartDiscovery adds the board; Connect links it, after which written commands go to the board
 * and its frames come back through `notify` as changes of "Value". Requests are answered only
 * within `serve`, so a test has to call it again and again while a client waits.
 */
#include "tests/app/bluez_stand_in.h"

namespace support {
namespace {

using Texts = std::vector<std::string>;
using namespace std::string_literals;

const std::string adapter = "/org/bluez/hci0", device = adapter + "/dev_board", service = device + "/service0020";
const std::string events = service + "/char0021", streams = service + "/char0024", commands = service + "/char0027";
const std::string adapter_interface = "org.bluez.Adapter1", device_interface = "org.bluez.Device1";
const std::string characteristic_interface = "org.bluez.GattCharacteristic1";
const Texts board_services{"00005656-0000-1000-8000-00805f9b34fb"};
constexpr std::size_t packet_size = 20;

template <class... Types>
void unwrap(const sdbus::Variant& value, sdbus::Message& message) {
    // A variant's type is known only at run time, so each listed type is tried and the one it
    // holds is written. If none fits, nothing is written: a property of a new type needs its type
    // added to the list in `add`.
    const auto put = [&]<class T>(std::type_identity<T>) {
        if (value.containsValueOfType<T>()) message << value.get<T>();
    };
    (put(std::type_identity<Types>()), ...);
}

}  // namespace

BluezStandIn::BluezStandIn(bool has_adapter, const std::string& board_name)
    : board(board_name), bus_(sdbus::createSystemBusConnection("org.bluez")) {
    served_["/"] = sdbus::createObject(*bus_, "/");
    served_["/"]->addObjectManager();
    if (has_adapter) add_adapter();
}

// Leaves the object open for more methods; the caller ends with finishRegistration.
sdbus::IObject& BluezStandIn::add(const std::string& path, const std::string& interface, const Properties& properties) {
    objects_[path][interface] = properties;
    sdbus::IObject& object = *(served_[path] = sdbus::createObject(*bus_, path));
    for (const auto& [name, value] : properties) {
        // The getter runs long after this call, so it copies the names and looks the value up each
        // time, which lets it see what `change` has stored since.
        object.registerProperty(interface, name, value.peekValueType(), [=, this](sdbus::PropertyGetReply& reply) {
            unwrap<bool, std::int16_t, std::string, sdbus::ObjectPath, Texts>(objects_[path][interface][name], reply);
        });
    }
    return object;
}

void BluezStandIn::change(const std::string& path, const Properties& changed) {
    // Each path is given a single interface by `add`, so the first is the right one. A path that
    // was never added throws.
    auto& [interface, properties] = *objects_.at(path).begin();
    // Stored before the signal goes out, so that a client that reads the property on hearing it
    // gets the new value.
    for (const auto& [name, value] : changed) properties[name] = value;
    served_.at(path)
        ->emitSignal("PropertiesChanged")
        .onInterface("org.freedesktop.DBus.Properties")
        .withArguments(interface, changed, Texts{});
}

void BluezStandIn::add_adapter() {
    sdbus::IObject& object = add(adapter, adapter_interface, {{"Powered", true}});
    object.registerMethod("SetDiscoveryFilter").onInterface(adapter_interface).implementedAs([](const Properties&) {});
    // As BlueZ does, each refuses to come twice in a row.
    object.registerMethod("StopDiscovery").onInterface(adapter_interface).implementedAs([this] {
        if (!std::exchange(discovering, false)) throw sdbus::Error("org.bluez.Error.Failed", "No discovery started");
    });
    object.registerMethod("StartDiscovery").onInterface(adapter_interface).implementedAs([this] {
        if (std::exchange(discovering, true))
            throw sdbus::Error("org.bluez.Error.InProgress", "Operation already in progress");
        // The board stays served after a scan ends, so a later scan must not add it again.
        if (!served_.contains(device)) add_board();
    });
    object.finishRegistration();

    // Neither of these should be taken for a board in range: the first has the board's service but
    // no RSSI, the second has an RSSI but not the service.
    add(adapter + "/dev_far_away", device_interface,
        {{"Address", "01"s}, {"Name", "Old board"s}, {"UUIDs", board_services}})
        .finishRegistration();
    add(adapter + "/dev_other", device_interface,
        {{"Address", "02"s}, {"Name", "Headphones"s}, {"RSSI", std::int16_t{-40}}})
        .finishRegistration();
}

void BluezStandIn::add_board() {
    const auto announce = [](sdbus::IObject& object) {
        object.finishRegistration();
        object.emitInterfacesAddedSignal();
    };

    const std::tuple<std::string, std::string, Texts> characteristics[] = {
        {device + "/service0010/char0011", "00002a00-0000-1000-8000-00805f9b34fb", {"write"}},
        {events, "fff16e80-cf3a-11e1-9ab4-0002a5d5c51b", {"notify"}},
        {streams, "fff06e80-cf3a-11e1-9ab4-0002a5d5c51b", {"notify"}},
        {commands, "fff26e80-cf3a-11e1-9ab4-0002a5d5c51b", {"write-without-response"}}};
    // The characteristics are announced before the device they belong to, so they are already
    // there when a client learns of the board.
    for (const auto& [path, uuid, flags] : characteristics) {
        // The owner is the path without its last part: ".../service0020/char0021" belongs to
        // ".../service0020".
        const sdbus::ObjectPath owner = path.substr(0, path.rfind('/'));
        sdbus::IObject& object =
            add(path, characteristic_interface, {{"UUID", uuid}, {"Flags", flags}, {"Service", owner}});
        object.registerMethod("StartNotify").onInterface(characteristic_interface).implementedAs([=, this] {
            notifying_[path] = true;
        });
        object.registerMethod("WriteValue")
            .onInterface(characteristic_interface)
            .implementedAs([=, this](const engine::Bytes& bytes, const Properties&) {
                // Sizes are kept for writes to any characteristic, linked or not; only commands
                // over a link reach the board.
                write_sizes.push_back(bytes.size());
                if (path == commands && board.is_linked()) board.receive(bytes);
            });
        announce(object);
    }

    sdbus::IObject& object = add(device, device_interface,
                                 {{"Address", board.identity().address()},
                                  {"Name", board.identity().name},
                                  {"UUIDs", board_services},
                                  {"RSSI", std::int16_t{-50}},
                                  {"Connected", false},
                                  {"ServicesResolved", false}});
    object.registerMethod("Disconnect").onInterface(device_interface).implementedAs([this] { drop_link(); });
    object.registerMethod("Connect").onInterface(device_interface).implementedAs([this] {
        // Thrown before anything changes, so a failed attempt is not counted in `connections`.
        if (!board.is_reachable()) throw sdbus::Error("org.bluez.Error.Failed", "out of range");
        board.link(std::bind_front(&BluezStandIn::notify, this));
        connected_ = true;
        ++connections;
        change(device, {{"Connected", true}});
        change(device, {{"ServicesResolved", true}});
    });
    announce(object);
}

void BluezStandIn::notify(engine::ByteView frame, bool is_stream) {
    const std::string& path = is_stream ? streams : events;
    // A frame of 50 bytes goes out as values of 20, 20 and 10. Without StartNotify on this
    // characteristic it is dropped.
    for (std::size_t at = 0; at < frame.size() && notifying_[path]; at += packet_size) {
        change(path,
               {{"Value", engine::Bytes(frame.data() + at, frame.data() + std::min(at + packet_size, frame.size()))}});
    }
}

void BluezStandIn::drop_link() {
    board.unlink();
    // Subscriptions end with the link, so a client has to call StartNotify again after it
    // reconnects.
    notifying_.clear();
    // Signals only if there was a link, so a second Disconnect is silent.
    if (std::exchange(connected_, false)) change(device, {{"Connected", false}, {"ServicesResolved", false}});
}

void BluezStandIn::serve(double now) {
    while (bus_->processPendingRequest()) {
    }
    board.advance(now);
    // The board can lose the link by itself, as when it is unplugged; the client hears of it here.
    if (connected_ && !board.is_linked()) drop_link();
}

}  // namespace support
