/*
 * Drives BlueZ over D-Bus, with at most one linked board at a time. `Bluez` queues the plugin's
 * calls as tasks under a mutex, and a worker thread runs them against a `Session`, which it opens
 * on demand. The session merges BlueZ's signals into a copy of its objects, then compares that
 * copy with the scan and the link to decide what to reply. A link goes through stages: `connect`
 * asks for it, `follow_link` waits until the device is connected and its services are resolved,
 * and `DeviceReady` follows once notifications are on.
 */
#include "engine/device/bluez.h"

#include <poll.h>
#include <sdbus-c++/sdbus-c++.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <thread>

#include "engine/base/base64.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using Properties = std::map<std::string, sdbus::Variant>;
using Interfaces = std::map<std::string, Properties>;
using Texts = std::vector<std::string>;

constexpr const char* bluez = "org.bluez";
constexpr const char* adapter_interface = "org.bluez.Adapter1";
constexpr const char* device_interface = "org.bluez.Device1";
constexpr const char* characteristic_interface = "org.bluez.GattCharacteristic1";

/// Short, since quitting waits for a call in hand.
constexpr std::chrono::milliseconds call_patience(1500);
/// Of a packet's bytes, three are the protocol's own; and every link carries packets of 23.
constexpr std::uint16_t packet_overhead = 3, least_packet = 23;

/// The long, lower-case form, as BlueZ spells it.
std::string full_uuid(std::string uuid) {
    for (char& letter : uuid) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // A short "180D" becomes "0000180d-0000-1000-8000-00805f9b34fb"; other lengths are only
    // lower-cased.
    return uuid.size() == 4 ? "0000" + uuid + "-0000-1000-8000-00805f9b34fb" : uuid;
}

template <class T>
T property(const Properties& properties, const std::string& name) {
    const auto found = properties.find(name);
    // A property that is missing or of another type reads as false, zero or empty, so callers need
    // no check of their own.
    return found != properties.end() && found->second.containsValueOfType<T>() ? found->second.get<T>() : T{};
}

bool contains(const Texts& texts, std::string_view text) { return std::ranges::find(texts, text) != texts.end(); }

/// One connection to the bus, with a copy of BlueZ's objects that its signals keep up to date. Not thread-safe.
class Session {
public:
    /// Throws when there is no bus, or no BlueZ on it.
    Session(const GattLayout& layout, void (*reply)(std::string))
        : layout_(layout), reply_(reply), bus_(sdbus::createSystemBusConnection()) {
        bus_->setMethodCallTimeout(call_patience);
        // The signals are subscribed to before the objects are fetched. The other way round, a
        // change between the two steps would be missing from the copy for good.
        listen("sender='org.bluez',member='InterfacesAdded'", &Session::on_interfaces_added);
        listen("sender='org.bluez',member='InterfacesRemoved'", &Session::on_interfaces_removed);
        listen("sender='org.bluez',member='PropertiesChanged'", &Session::on_properties_changed);
        // Any change of owner matches, so a restart of BlueZ ends the session as well.
        listen("sender='org.freedesktop.DBus',member='NameOwnerChanged',arg0='org.bluez'", &Session::on_bluez_gone);
        proxy("/")
            .callMethod("GetManagedObjects")
            .onInterface("org.freedesktop.DBus.ObjectManager")
            .storeResultsTo(objects_);
    }

    ~Session() {
        try {
            // Without this the board would stay connected after the session. No reply is awaited,
            // as nobody is left to use it.
            if (link_) proxy(link_->device).callMethod("Disconnect").onInterface(device_interface).dontExpectReply();
        } catch (const sdbus::Error&) {
            // The bus has gone, and the link with it.
        }
    }

    /// BlueZ has gone, and what is known of it is void.
    bool ended() const { return ended_; }
    pollfd awaited() const { return {bus_->getEventLoopPollData().fd, bus_->getEventLoopPollData().events}; }

    void handle_pending() {
        // Drains the waiting signals first, so that the two steps below judge the newest state.
        while (bus_->processPendingRequest()) {
        }
        report_boards_in_range();
        follow_link();
    }

    /// Throws, saying what is missing.
    std::string adapter() const {
        const auto powered = [](const Properties& adapter) { return property<bool>(adapter, "Powered"); };
        if (const auto path = find(adapter_interface, powered)) return *path;
        // Looks again for any adapter at all, to tell one that is switched off from none.
        const bool has_one = find(adapter_interface, [](const Properties&) { return true; }).has_value();
        throw std::runtime_error(has_one ? "Bluetooth is switched off" : "this computer has no Bluetooth adapter");
    }

    void start_scan(Texts services) {
        stop_scan();
        const Properties filter{{"UUIDs", services}, {"Transport", std::string("le")}};
        proxy(adapter()).callMethod("SetDiscoveryFilter").onInterface(adapter_interface).withArguments(filter);
        proxy(adapter()).callMethod("StartDiscovery").onInterface(adapter_interface);
        // Recorded only once discovery has started, so a failed start leaves nothing to stop. The
        // set of reported devices starts empty, so a new scan names known boards again.
        scan_ = {adapter(), std::move(services)};
    }

    void stop_scan() {
        if (const auto scan = std::exchange(scan_, std::nullopt))
            call_without_waiting(scan->adapter, adapter_interface, "StopDiscovery");
    }

    void connect(const std::string& address) {
        if (link_ && link_->address == address) {
            // While the link is still being made nothing is said here, since `follow_link` will
            // send the answer.
            if (link_->is_ready()) reply_("DeviceReady~" + address);
            return;
        }
        // Ends a link to another board, which is answered with its own `DisconnectedPeripheral`.
        disconnect_all();
        const auto device =
            find(device_interface, [&](const Properties& p) { return property<std::string>(p, "Address") == address; });
        if (!device) throw std::runtime_error(fmt::format("there is no device {}", address));

        link_ = {address, *device};
        proxy(*device)
            .callMethodAsync("Connect")
            .onInterface(device_interface)
            .withTimeout(std::chrono::seconds(30))
            .uponReplyInvoke([this, attempt = ++attempts_](const sdbus::Error* error) {
                // The number tells a late answer from a current one. If attempt 1 fails after
                // attempt 2 has begun, 1 differs from 2 and the new link is left alone. With
                // `AlreadyConnected` the link is good, and `follow_link` takes it on.
                if (!error || attempt != attempts_ || !link_ || error->getName().ends_with(".AlreadyConnected")) return;
                // Whoever asked has a time-out of their own, and no link to lose.
                log_error("Bluetooth: cannot connect to {}: {}", link_->address, error->getMessage());
                link_.reset();
            });
    }

    /// Does not answer.
    void disconnect(const std::string& address) {
        if (!link_ || link_->address != address) return;
        // The link is cleared before the call, so the signal about the lost connection finds none
        // and causes no second reply.
        call_without_waiting(std::exchange(link_, std::nullopt)->device, device_interface, "Disconnect");
    }

    void disconnect_all() {
        if (!link_) return;
        // A copy, because `disconnect` destroys the link that holds the address.
        const std::string address = link_->address;
        disconnect(address);
        reply_("DisconnectedPeripheral~" + address);
    }

    void write(ByteView bytes) {
        if (!link_ || !link_->is_ready()) return;
        const Properties& target = properties_of(link_->written, characteristic_interface);
        // An MTU that is missing or below 23 counts as 23, which leaves 20 bytes: 50 bytes then go
        // out as 20, 20 and 10. An MTU of 517 leaves 514.
        const std::size_t room = std::max(property<std::uint16_t>(target, "MTU"), least_packet) - packet_overhead;
        const bool acknowledged = contains(property<Texts>(target, "Flags"), "write");
        // A "request" is confirmed by the device and a "command" is not, so the confirmed kind is
        // used wherever the characteristic offers it.
        const Properties options{{"type", std::string(acknowledged ? "request" : "command")}};
        while (!bytes.empty()) {
            const Bytes piece(bytes.data(), bytes.data() + std::min(room, bytes.size()));
            // Each piece waits for BlueZ's answer, which keeps them in order. An error leaves the
            // loop as an exception, so the rest is not sent and the reply below is not given.
            proxy(link_->written)
                .callMethod("WriteValue")
                .onInterface(characteristic_interface)
                .withArguments(piece, options);
            bytes = bytes.subspan(piece.size());
        }
        reply_("valueForDescriptorWritten~" + link_->address);
    }

    void end() {
        ended_ = true;
        // Taking the link out keeps this to one reply, even if `end` is called again.
        if (const auto lost = std::exchange(link_, std::nullopt)) reply_("DisconnectedPeripheral~" + lost->address);
    }

private:
    struct Scan {
        std::string adapter;
        Texts services;
        // Object paths already announced in this scan.
        std::set<std::string> reported;
    };

    struct Link {
        std::string address, device;
        // Whether the connection has been seen. It tells a link that is still being made from one
        // that was lost.
        bool is_up = false;
        std::string written;  ///< The characteristic's path, once notifications are on.

        bool is_ready() const { return !written.empty(); }
    };

    void listen(const std::string& rule, void (Session::*handler)(sdbus::Message&)) {
        matches_.push_back(bus_->addMatch("type='signal'," + rule, [this, handler](sdbus::Message& signal) {
            try {
                (this->*handler)(signal);
            } catch (const sdbus::Error& error) {
                log_warning("Bluetooth: a signal could not be read: {}", error.getMessage());
            }
        }));
    }

    sdbus::IProxy& proxy(const std::string& path) {
        auto& known = proxies_[path];
        // Proxies are kept for the life of the session, also because a pending `Connect` is
        // dropped together with its proxy.
        if (!known) known = sdbus::createProxy(*bus_, bluez, path);
        return *known;
    }

    /// For calls that take seconds, and whose failure changes nothing.
    void call_without_waiting(const std::string& path, const char* interface, const char* method) {
        proxy(path).callMethod(method).onInterface(interface).dontExpectReply();
    }

    const Properties& properties_of(const std::string& path, const char* interface) const {
        // Gives callers a valid reference even when the object or interface is unknown.
        static const Properties none;
        const auto object = objects_.find(path);
        return object != objects_.end() && object->second.contains(interface) ? object->second.at(interface) : none;
    }

    template <class Test>
    std::optional<std::string> find(const char* interface, Test test, std::string_view below = "") const {
        // Takes the first match in path order. `below` narrows the search to one device, since its
        // characteristics have paths that begin with the device's own.
        for (const auto& [path, interfaces] : objects_) {
            if (path.starts_with(below) && interfaces.contains(interface) && test(interfaces.at(interface)))
                return path;
        }
        return std::nullopt;
    }

    void on_interfaces_added(sdbus::Message& signal) {
        sdbus::ObjectPath path;
        Interfaces added;
        signal >> path >> added;
        for (auto& [name, properties] : added) objects_[path][name] = std::move(properties);
    }

    void on_interfaces_removed(sdbus::Message& signal) {
        sdbus::ObjectPath path;
        Texts removed;
        signal >> path >> removed;
        // The object itself may stay as an empty entry, which is why lookups test for the
        // interface and not just the path.
        for (const std::string& name : removed) objects_[path].erase(name);
    }

    void on_properties_changed(sdbus::Message& signal) {
        const std::string path = signal.getPath();
        std::string interface;
        Properties changed;
        Texts dropped;
        signal >> interface >> changed >> dropped;
        Properties& known = objects_[path][interface];
        // The signal carries only what changed, so it is merged into the known properties. Dropped
        // names come without a value and must go, or a stale one such as `RSSI` would keep
        // counting.
        for (const auto& [name, value] : changed) known[name] = value;
        for (const std::string& name : dropped) known.erase(name);

        // The prefix lets through the device itself and the characteristics below it.
        if (!link_ || !path.starts_with(link_->device)) return;
        // Looked at here, since a link may drop and come back between two looks at the copy.
        if (link_->is_up && changed.contains("Connected") && !property<bool>(changed, "Connected")) return lose_link();
        // A notification arrives as a change of `Value`. Base64 has no '~', so the data cannot
        // break the fields of the reply.
        if (interface == characteristic_interface && changed.contains("Value")) {
            reply_(fmt::format("DidUpdateValueForCharacteristic~{}~{}~{}", link_->address,
                               property<std::string>(known, "UUID"), base64_encode(property<Bytes>(changed, "Value"))));
        }
    }

    void on_bluez_gone(sdbus::Message&) { end(); }

    // Needs a link, which both callers have checked.
    void lose_link() { reply_("DisconnectedPeripheral~" + std::exchange(link_, std::nullopt)->address); }

    void report_boards_in_range() {
        if (!scan_) return;
        for (const auto& [path, interfaces] : objects_) {
            // BlueZ remembers devices that are far away too: those have no signal strength.
            const Properties& device = properties_of(path, device_interface);
            if (!device.contains("RSSI") && !property<bool>(device, "Connected")) continue;

            const auto offers = [&](const std::string& uuid) {
                return contains(property<Texts>(device, "UUIDs"), uuid);
            };
            std::string name = property<std::string>(device, "Name");
            // Comes before the path is marked as reported, so a device whose name or services
            // arrive later is still announced then. An empty list of services accepts every named
            // device.
            if (name.empty() || (!scan_->services.empty() && std::ranges::none_of(scan_->services, offers))) continue;
            if (!scan_->reported.insert(path).second) continue;

            // '~' separates the fields of a reply: "My~Board" is sent as "My-Board".
            std::ranges::replace(name, '~', '-');
            reply_(fmt::format("DiscoveredPeripheral~{}~{}", property<std::string>(device, "Address"), name));
        }
    }

    void follow_link() {
        if (!link_) return;
        const Properties& device = properties_of(link_->device, device_interface);
        // Before the link was up this only means that connecting is still under way; afterwards it
        // means a loss.
        if (!property<bool>(device, "Connected")) {
            if (link_->is_up) lose_link();
            return;
        }
        if (!std::exchange(link_->is_up, true)) reply_("ConnectedPeripheral~" + link_->address);
        // Connecting comes first and the list of characteristics later, so they cannot be looked
        // up before the services are resolved.
        if (link_->is_ready() || !property<bool>(device, "ServicesResolved")) return;

        try {
            link_->written = open_characteristics();
            reply_("DeviceReady~" + link_->address);
        } catch (const std::exception& error) {
            log_error("Bluetooth: cannot use {}: {}", link_->address, error.what());
            // The caller gets `DisconnectedPeripheral` in place of `DeviceReady`.
            disconnect_all();
        }
    }

    /// Switches the notifications on, and returns where to write.
    std::string open_characteristics() {
        const auto characteristic = [&](const std::string& uuid) {
            const auto is_it = [&](const Properties& p) { return property<std::string>(p, "UUID") == full_uuid(uuid); };
            const auto path = find(characteristic_interface, is_it, link_->device);
            if (!path) throw std::runtime_error(fmt::format("it has no characteristic {}", uuid));
            return *path;
        };

        sdbus::ObjectPath service;
        for (const std::string& uuid : layout_.notifying) {
            const std::string path = characteristic(uuid);
            // Ends up as the service of the last notifying characteristic. It matters only when
            // the layout names none to write to and one is sought in the same service.
            service = property<sdbus::ObjectPath>(properties_of(path, characteristic_interface), "Service");
            proxy(path).callMethod("StartNotify").onInterface(characteristic_interface);
        }
        if (!layout_.written.empty()) return characteristic(layout_.written);

        const auto writable = find(characteristic_interface, [&](const Properties& p) {
            const auto flags = property<Texts>(p, "Flags");
            return property<sdbus::ObjectPath>(p, "Service") == service &&
                   (contains(flags, "write") || contains(flags, "write-without-response"));
        });
        if (!writable) throw std::runtime_error("it has no characteristic to write to");
        return *writable;
    }

    // Only a reference: the layout has to outlive the session.
    const GattLayout& layout_;
    void (*reply_)(std::string);
    // Declared before the proxies and matches, so that it is destroyed after them; they need the
    // connection.
    std::unique_ptr<sdbus::IConnection> bus_;
    std::map<std::string, std::unique_ptr<sdbus::IProxy>> proxies_;
    // Holding a slot keeps its match alive; letting go of it unsubscribes.
    std::vector<sdbus::Slot> matches_;
    std::map<sdbus::ObjectPath, Interfaces> objects_;
    std::optional<Scan> scan_;
    std::optional<Link> link_;
    int attempts_ = 0;
    bool ended_ = false;
};

/// Hands each call to the thread that owns the session.
class Bluez final : public BluetoothPlugin {
public:
    explicit Bluez(GattLayout layout) : layout_(std::move(layout)) {}

    ~Bluez() override {
        // The worker polls the bell, so it must have ended before the bell is closed.
        androidBluetoothDeInitialize();
        close(bell_);
    }

    void androidBluetoothDeInitialize() override {
        std::unique_lock lock(mutex_);
        // Moved out under the lock, so `worker_` is empty again and a later call can start a new
        // one. The destructor of `ending` waits for the thread.
        std::jthread ending = std::move(worker_);
        ending.request_stop();
        tasks_.clear();
        // Wakes the worker at once; otherwise it could sleep until its poll times out.
        eventfd_write(bell_, 1);
        // Must come before `ending` is destroyed: the worker takes the same mutex, and waiting for
        // it with the lock held would be a deadlock.
        lock.unlock();
    }

    void androidBluetoothInitialize(bool, bool) override {
        run([this] {
            // Called for its exception, which `attempt` turns into the "Error" reply.
            session().adapter();
            reply("Initialized");
        });
    }

    void androidBluetoothScanForPeripheralsWithServices(const std::string& joined, bool) override {
        Texts services;
        for (std::size_t at = 0; at < joined.size();) {
            // In "180d|180f" the first end is 4 and the next start 5; then no '|' is found, the
            // end is the length 9, and 10 stops the loop.
            const std::size_t end = std::min(joined.find('|', at), joined.size());
            services.push_back(full_uuid(joined.substr(at, end - at)));
            at = end + 1;
        }
        run([this, services] { session().start_scan(services); });
    }

    void androidBluetoothStopScan() override {
        run([this] {
            // Uses `session_` and not `session()`, so that stopping does not open a connection
            // just to find nothing to stop.
            if (session_) session_->stop_scan();
        });
    }

    void androidBluetoothConnectToPeripheral(const std::string& address) override {
        run([this, address] { session().connect(address); });
    }

    void androidBluetoothDisconnectPeripheral(const std::string& address) override {
        run([this, address] {
            if (session_) session_->disconnect(address);
        });
        // A task of its own, so the answer is given even when there is no session or the task
        // before it throws.
        run([address] { reply("DisconnectedPeripheral~" + address); });
    }

    void androidBluetoothDisconnectAll() override {
        run([this] {
            if (session_) session_->disconnect_all();
        });
    }

    void androidSendBuffer(ByteView bytes) override {
        // Copied, as the task runs after this call may have returned and the caller's bytes may be
        // gone.
        run([this, copy = Bytes(bytes.begin(), bytes.end())] {
            if (session_) session_->write(copy);
        });
    }

private:
    using Task = std::function<void()>;

    void run(Task task) {
        const std::lock_guard lock(mutex_);
        if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { work(stop); });
        tasks_.push_back(std::move(task));
        eventfd_write(bell_, 1);
    }

    /// Opened on demand, so that a BlueZ which is started later is found by the next scan.
    Session& session() {
        try {
            // If the constructor throws, the optional stays empty and the next call tries again.
            return session_ ? *session_ : session_.emplace(layout_, reply);
        } catch (const sdbus::Error& error) {
            throw std::runtime_error(fmt::format("BlueZ is not running ({})", error.getMessage()));
        }
    }

    static void attempt(const Task& task) {
        try {
            task();
        } catch (const std::exception& error) {
            log_error("Bluetooth: {}", error.what());
            reply(fmt::format("Error~{}", error.what()));
        }
    }

    void follow_session() {
        try {
            session_->handle_pending();
        } catch (const sdbus::Error& error) {
            log_error("Bluetooth: the system bus has gone ({})", error.getMessage());
            // Reports the lost link before the session is dropped below.
            session_->end();
        }
        if (session_->ended()) session_.reset();
    }

    void work(const std::stop_token& stop) {
        // Also how soon a call that nobody answers is given up.
        constexpr int longest_wait_ms = 250;
        while (!stop.stop_requested()) {
            // `poll` skips an entry whose descriptor is -1, so without a session only the bell is
            // awaited.
            pollfd awaited[] = {{bell_, POLLIN}, session_ ? session_->awaited() : pollfd{-1}};
            poll(awaited, std::size(awaited), longest_wait_ms);

            std::unique_lock lock(mutex_);
            eventfd_t rings = 0;
            // Reading sets the counter back to zero, and the bell does not block when the poll
            // merely timed out. `run` adds a task and rings under the same lock, so no ring is
            // cleared without its task being taken.
            eventfd_read(bell_, &rings);
            const std::vector<Task> tasks = std::exchange(tasks_, {});
            // The tasks run unlocked, so callers can queue more while a D-Bus call is waiting.
            lock.unlock();

            for (const Task& task : tasks) {
                if (stop.stop_requested()) break;
                attempt(task);
                // Signals that came in during the task are handled before the next one, which
                // therefore sees an up-to-date copy. This may also end the session, hence the test
                // each time.
                if (session_) follow_session();
            }
            if (session_) follow_session();
        }
        // Closed here, on the thread that used it, which also disconnects the board.
        session_.reset();
    }

    const GattLayout layout_;
    const int bell_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::mutex mutex_;
    std::vector<Task> tasks_;
    std::optional<Session> session_;  ///< The worker's alone.
    std::jthread worker_;
};

}  // namespace

std::shared_ptr<BluetoothPlugin> make_bluez_plugin(GattLayout layout) {
    return std::make_shared<Bluez>(std::move(layout));
}

}  // namespace engine
