/*
 * Exercises the socket layer on the local machine: reading addresses, finding servers by
 * advertisement, connecting, and moving bytes over TCP and UDP. Sockets mostly bind to port 0 and
 * tell their real port through local_address, which the other end then uses. In the discovery
 * tests a server sends a datagram with its version, name and port, and the client lists the
 * matching ones and connects by index. Failures are checked through the return value, last_error
 * and the logged lines. Some tests change state of the whole process, such as descriptor 0 or the
 * limit on open files, and put it back.
 */
#include "morlinx/net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <stdexcept>
#include <thread>

#include "engine/base/clock.h"
#include "morlinx/net/advertisement.h"
#include "morlinx/net/client.h"
#include "morlinx/net/monotonic_timestamp.h"
#include "morlinx/net/server.h"
#include "tests/morlinx/net/loopback.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using enum Socket::Error;
using enum Socket::Protocol_Type;
using Status = Socket::Connection_Status;

// Port 0 lets the system pick a free port, so tests do not collide. The socket is returned even
// when binding failed, with the failure on record.
Socket bound(Socket::Protocol_Type type, std::string_view address = "127.0.0.1") {
    Socket socket;
    EXPECT_TRUE(socket.init(type) && socket.bind(address, 0));
    return socket;
}

// Asks again and again without a pause until the attempt has ended one way or the other.
Status outcome_of_connecting(Socket& socket) {
    Status status = Status::IN_PROGRESS;
    while (status == Status::IN_PROGRESS) EXPECT_TRUE(socket.query_nonblocking_connect_status(status));
    return status;
}

// The rest of the name stays zero. The text must not be longer than the array.
Service_Name named(std::string_view text) {
    Service_Name name{};
    std::ranges::copy(text, name.begin());
    return name;
}

TEST(Addresses, AreReadFromTexts) {
    // A port in the text wins over the default one. An IPv6 address needs brackets to carry a
    // port, since "::1" is all address. Ports outside 0 to 65535 are refused from either source,
    // as are blank texts.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"0.0.0.0", 80, "0.0.0.0 80"}, {"10.0.0.1:8", 80, "10.0.0.1 8"},
        {"::1", 80, "::1 80"},         {"[::1]:8", 80, "::1 8"},
        {"[::1]", 80, "::1 80"},       {"  ", 80, ""},
        {"10.0.0.1", -1, ""},          {"10.0.0.1:x", 80, ""},
        {"10.0.0.1:65536", 80, ""},    {"1:2:x", 80, ""},
        {"10.0.0.1", 70000, ""}};
    std::optional<End_Point> point;  // A text that cannot be read leaves no end point of an earlier one.
    for (const auto& [text, default_port, expected] : cases) {
        Socket::Parse(text, default_port, point);
        EXPECT_EQ(point ? fmt::format("{} {}", point->address_text(), point->port) : "", expected) << text;
    }

    Net_Address broadcast = Net_Address::get_broadcast_address(Net_Address::Address_Type::IPv6), same;
    ASSERT_TRUE(Socket::net_address_from_string("255.255.255.255", 0, same));
    EXPECT_EQ(broadcast, same);
    EXPECT_EQ(broadcast.GetHashCode(), same.GetHashCode());
    // The port counts in both equality and hash, so changing it has to change both.
    broadcast.set_port(1);
    EXPECT_NE(broadcast, same);
    EXPECT_NE(broadcast.GetHashCode(), same.GetHashCode());

    // An address takes the kind of the last text read into it.
    ASSERT_TRUE(Socket::net_address_from_string("::1", 0, same) && same.type == Net_Address::Address_Type::IPv6);
    // The port is held twice, in the address itself and in its platform form, and set_port must
    // keep the two in step.
    EXPECT_TRUE(same.set_port(7));
    EXPECT_EQ(same.ipv6.port, 7);
    EXPECT_EQ(same.platform->port, 7);
    ASSERT_TRUE(Socket::net_address_from_string("10.0.0.1", 0, same));
    EXPECT_EQ(same.type, Net_Address::Address_Type::IPv4);
    // The host's own name gives its IPv4 address, on any machine whose name resolves to one; elsewhere it says that
    // there is none, which a machine without a network may do.
    char name[HOST_NAME_MAX + 1] = "";
    ASSERT_EQ(gethostname(name, sizeof name), 0);
    const addrinfo wanted{.ai_family = AF_INET};
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &wanted, &found) == 0) {
        char text[INET_ADDRSTRLEN] = "";
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
        // The address has been copied into text by now, so the list can be freed before the
        // comparison.
        freeaddrinfo(found);
        EXPECT_EQ(Net::GetLocalIPAddress(), text);
    } else {
        try {
            // The expected exception is thrown while the message is still being put together, so
            // the failure is recorded only if an address does come back.
            ADD_FAILURE() << "found " << Net::GetLocalIPAddress() << " where the host's name gives no address";
        } catch (const std::runtime_error& none) {
            EXPECT_STREQ(none.what(), "No network adapters with an IPv4 address in the system!");
        }
    }

    Net_Address bluetooth;
    bluetooth.type = Net_Address::Address_Type::BLUETOOTH_COMM;
    bluetooth.build_platform();
    EXPECT_EQ(support::logged(no_bluetooth_line), 1);
    // The refused call returns false.
    EXPECT_FALSE(bluetooth.set_port(7)) << "only an IP address has a port";
}

TEST(Discovery, AnAdvertisementReadsBackEachFieldFromItsPlace) {
    // The two bytes of the port differ, so swapping them on the way would be noticed.
    Advertisement sent{.version = {1234, 5678, 9012}, .port = 0x1A2B};
    std::ranges::copy(std::string_view("nubo"), sent.service_name.begin());
    Advertisement::Datagram datagram = sent.write();
    EXPECT_EQ(std::string(datagram.begin(), datagram.begin() + 14), "1234.5678.9012");
    const std::optional<Advertisement> read = Advertisement::read(datagram);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->version, sent.version);
    EXPECT_EQ(read->port, sent.port);
    EXPECT_EQ(read->service_name, sent.service_name);

    // Index 7 lies in the middle number, 5678. A number that cannot be read becomes -1 and leaves
    // its neighbours alone.
    datagram[7] = 'x';
    EXPECT_EQ(Advertisement::read(datagram)->version, (std::array{1234, -1, 9012}));
    // Index 9 is the second dot. Without it the layout is broken and the whole datagram is
    // refused.
    datagram[9] = ',';
    EXPECT_FALSE(Advertisement::read(datagram));
}

TEST(Discovery, AClientFindsTheServerThatItNamesAndConnects) {
    Client client;
    client.comparison_buffer = named("jungle");
    client.add_discovery_port(0);
    ASSERT_TRUE(client.init_discovery("127.0.0.1", false));
    // Port 0 was asked for, so the real one is known only now; both servers advertise to it.
    const Net_Address& listening = client.discovery_sockets[0].local_address;

    // Above the ports that the system hands out by itself, and up to the very last.
    Server other, wanted;
    other.service_name = named("jungle 2");
    wanted.service_name = named("jungle");
    // Both servers try the same range on the same address, so the second has to step past the port
    // that the first one holds.
    for (Server* server : {&other, &wanted}) {
        server->add_accepting_port_range(65000, 65535);
        server->add_info_point_port(listening.ipv4.port);
        ASSERT_TRUE(server->init(Server::Option::NONE, "127.0.0.1") && server->start());
        EXPECT_EQ(server->broadcast_address, Net_Address::get_broadcast_address(Net_Address::Address_Type::IPv4));
        // Replacing the broadcast address sends the advertisements straight to the client on this
        // machine.
        server->broadcast_address = listening;
    }
    const int first = other.accepting_socket.local_address.ipv4.port;
    const int second = wanted.accepting_socket.local_address.ipv4.port;
    EXPECT_GT(second, first);
    // One line is logged for each port refused. A server that ends on 65003 was refused three
    // times, so the two counts add up to this sum.
    EXPECT_EQ(support::logged("attempting to access the socket"), first + second - 2 * 65000)
        << "a port was passed over";
    // The version takes 14 characters and the name follows at once, with its six making 20.
    EXPECT_EQ(engine::text_of(wanted.cached_advertise_message).substr(0, 20), "0000.0001.0000jungle");

    int sent = 0;
    // An empty datagram and one cut off after 271 bytes come first. Neither may be taken for a
    // server or end the search.
    ASSERT_TRUE(other.info_point_socket.send_to(listening, {}, sent));
    ASSERT_TRUE(other.info_point_socket.send_to(listening, wanted.cached_advertise_message, sent, 0, 271));
    ASSERT_TRUE(other.advertise_once() && wanted.advertise_once());
    std::uint32_t found = 0;
    // Four datagrams are waiting and one matches. "jungle 2" must not count, although it begins
    // with the wanted name.
    ASSERT_TRUE(client.discover(4, found));
    ASSERT_EQ(found, 1u);
    // The entry holds the port where the server accepts clients, not the one the datagram was sent
    // from.
    EXPECT_EQ(client.discovered_servers[0], wanted.accepting_socket.local_address);
    EXPECT_EQ(support::logged("client only supports IP"), 0);

    ASSERT_TRUE(client.connect_to_index(0, Server::Option::DEFAULT, IPV4_TCP));
    // The attempt may still be under way when the call returns, so its outcome is awaited before
    // accepting.
    EXPECT_EQ(outcome_of_connecting(client.main_socket), Status::CONNECTED);
    const Socket accepted = wanted.accept_single_client();
    EXPECT_EQ(accepted.remote_address, client.main_socket.local_address);
    // The side that closes first keeps its port for a minute, and that should be the client.
    client.disconnect();
}

TEST(Discovery, AMatcherChoosesAndAnyVersionIsEnteredEachTimeUntilTheListIsFull) {
    Client client;
    client.service_matcher = [](const auto& name) { return name[0] == 'j'; };
    client.add_discovery_port(0);
    ASSERT_TRUE(client.init_discovery("127.0.0.1", false));

    Socket sender = bound(IPV4_UDP);
    // Sends one advertisement and handles one datagram, so the result says whether that very one
    // was entered.
    const auto found_after = [&](std::string_view name) {
        const auto datagram = Advertisement{{9999, 9999, 9999}, named(name), 12345}.write();
        int sent = 0;
        std::uint32_t found = 0;
        EXPECT_TRUE(sender.send_to(client.discovery_sockets[0].local_address, datagram, sent) &&
                    client.discover(1, found));
        return found;
    };
    EXPECT_EQ(found_after(""), 0u);
    // The same server is entered again each time, as nothing merges equal entries. Once the list
    // is full, a match no longer counts as found.
    for (int i = 0; i < ZUN_CLIENT_MAX_DISCOVERED_SERVERS; ++i) ASSERT_EQ(found_after("jungle"), 1u);
    EXPECT_EQ(found_after("jungle"), 0u);
    // This is the port from the advertisement, not that of the sending socket.
    EXPECT_EQ(client.discovered_servers.back().ipv4.port, 12345);
}

TEST(Discovery, AServerWithoutAFreePortSaysSo) {
    // Being bound is enough to occupy the port; the socket need not listen.
    const Socket taken = bound(IPV4_TCP);
    Server server;
    server.add_accepting_port(taken.local_address.ipv4.port);
    EXPECT_FALSE(server.init(Server::Option::DEFAULT, "127.0.0.1"));
    EXPECT_EQ(support::logged("couldn't manage to bind to any port"), 1);
    EXPECT_FALSE(server.start());
    // The reversed pair 9, 8 adds no port, and counting up to 65535 must stop there instead of
    // wrapping round to 0.
    EXPECT_EQ(ports_of({65534, 65535, 9, 8}, 2), (std::vector<std::uint16_t>{65534, 65535}));

    // Nor can one whose process may open no more files.
    Server starved;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Only the soft limit drops to 0. The hard limit stays, so the old value can be set again;
    // files already open are not affected.
    const rlimit none{0, files.rlim_max};
    setrlimit(RLIMIT_NOFILE, &none);
    // The result is kept and checked later, so that the limit is back before anything else needs a
    // file.
    const bool initialised = starved.init(Server::Option::NONE, "127.0.0.1");
    setrlimit(RLIMIT_NOFILE, &files);
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(starved.start());

    // Its lists of ports hold a fixed number of ranges.
    Server crowded;
    // Each call takes up a range, even for a port that is already listed.
    for (int range = 0; range < ZUN_SERVER_MAX_PORT_RANGES; ++range) EXPECT_TRUE(crowded.add_accepting_port(9));
    EXPECT_FALSE(crowded.add_accepting_port(9));

    // One that has stopped cannot advertise.
    server.stop();
    server.add_info_point_port(9);
    EXPECT_FALSE(server.advertise_once());
    EXPECT_EQ(support::logged("advertise sending failed: "), 1);
}

TEST(Sockets, ConnectToAHostByNameOrAddressTextAndAgainAfterANewInit) {
    Socket listener = bound(IPV4_TCP);
    ASSERT_TRUE(listener.listen(2));
    const std::uint16_t port = listener.local_address.ipv4.port;
    for (const char* host : {"127.0.0.1", "localhost"}) {
        Socket socket;
        ASSERT_TRUE(socket.init(IPV4_TCP));
        ASSERT_TRUE(socket.connect(host, port)) << host;
        EXPECT_TRUE(socket.is_connected);
        // A host given by name must also end up at the listener's IPv4 address.
        EXPECT_EQ(socket.remote_address, listener.local_address) << host;
        // Takes the finished connection out of the listener's queue before the next round.
        const Socket accepted = listener.accept();
        EXPECT_EQ(accepted.remote_address, socket.local_address);

        // A socket initialised again is a new, unconnected one.
        ASSERT_TRUE(socket.init(IPV4_TCP));
        EXPECT_FALSE(socket.is_connected);
    }

    // A program started without its standard input gives descriptor 0 to its first socket.
    const int input = dup(STDIN_FILENO);
    ::close(STDIN_FILENO);
    // A new descriptor gets the lowest free number, which is 0 now that standard input is closed.
    // The copy made before keeps the input open under another number.
    Socket first;
    EXPECT_TRUE(first.init(IPV4_TCP) && first.connect("127.0.0.1", port));
    const Socket accepted = listener.accept();
    EXPECT_TRUE(first.init(IPV4_TCP));
    EXPECT_FALSE(first.is_connected) << "on descriptor 0";
    first.close();
    // fcntl fails on a number that is not open, so -1 shows that close treats 0 as a real
    // descriptor.
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFD), -1) << "descriptor 0 is given back";
    // Puts standard input back in its place for the tests that follow.
    dup2(input, STDIN_FILENO);
    ::close(input);

    Socket socket;
    ASSERT_TRUE(socket.init(IPV4_TCP));
    EXPECT_FALSE(socket.connect("", port));
    EXPECT_EQ(support::logged("host is null."), 1);
}

TEST(Sockets, AnEarlierInterruptionDoesNotRepeatACallThatSucceeded) {
    Socket listener = bound(IPV4_TCP);
    ASSERT_TRUE(listener.listen(1));
    // Starts as true, so a call that never writes its answer is noticed.
    bool waiting = true;
    errno = EINTR;  // Left by some earlier call; a poll that finds nothing returns 0 without touching it.
    EXPECT_TRUE(listener.query_has_connection_to_accept(waiting));
    EXPECT_FALSE(waiting);
}

TEST(Sockets, AClosedPortEndsInAnError) {
    // The port is taken but nobody listens on it, so the system refuses connections at once.
    const Socket deaf = bound(IPV4_TCP);
    Client client;
    // Without blocking, success means only that the attempt has begun. The refusal shows up when
    // the status is asked for.
    ASSERT_TRUE(client.connect_to_address(deaf.local_address, Server::Option::NONBLOCKING, IPV4_TCP));
    EXPECT_EQ(outcome_of_connecting(client.main_socket), Status::ERROR);
    EXPECT_FALSE(client.main_socket.is_connected);

    // This folder has one entry for each open descriptor. The count must be the same after the
    // failed connect, which therefore leaves none behind.
    const std::size_t open_files = engine::list_files("/proc/self/fdinfo").size();
    EXPECT_FALSE(client.connect_to_address(deaf.local_address, Server::Option::NONE, IPV4_TCP));
    EXPECT_EQ(client.main_socket.last_error, CONNECTION_REFUSED);
    EXPECT_EQ(engine::list_files("/proc/self/fdinfo").size(), open_files);
}

TEST(Sockets, PeeksLeaveTheBytesAndAClosedPeerClosesThisEnd) {
    auto [near, far] = Loopback();
    std::uint8_t buffer[8];
    int count = 0;
    // The offset of 1 skips the "x", so four bytes are sent.
    ASSERT_TRUE(near.send_all(engine::bytes_of("xabcd"), count, 1));
    // Waits until all four bytes have arrived, so the plain peek below can count on seeing them
    // together.
    ASSERT_TRUE(far.peek_all(buffer, count, 0, 4));
    std::uint8_t whole[4] = {};
    ASSERT_TRUE(far.peek(whole, count));
    EXPECT_EQ(engine::text_of(std::span(whole, count)), "abcd");
    ASSERT_TRUE(far.set_nonblocking(true));
    // Eight bytes are wanted and four are there, which fails on a socket that does not wait.
    EXPECT_FALSE(far.peek_all(buffer, count));
    // Asking for no bytes succeeds, while 6 + 4 goes past the end of the eight-byte buffer and is
    // refused.
    EXPECT_TRUE(far.receive(buffer, count, 0, 0));
    EXPECT_FALSE(far.receive(buffer, count, 6, 4));
    // The peeks and the refused calls have taken nothing, so the four bytes are still there.
    ASSERT_TRUE(far.receive(buffer, count));
    EXPECT_EQ(engine::text_of(std::span(buffer, count)), "abcd");
    EXPECT_FALSE(far.receive(buffer, count));
    EXPECT_EQ(far.last_error, NOTHING_TO_RECEIVE);

    near.close();
    // Blocking again makes the receive wait for the news that the peer has closed, which could
    // otherwise still be on its way.
    ASSERT_TRUE(far.set_nonblocking(false));
    EXPECT_FALSE(far.receive(buffer, count));
    EXPECT_FALSE(far.is_connected);
}

TEST(Sockets, EveryTransferTakesItsWholeBufferUnlessToldOtherwise) {
    using Space = Socket::Space;
    using Stream = std::function<bool(Socket&, Space, int&)>;
    const Stream streams[] = {
        [](Socket& s, Space b, int& n) { return s.receive(b, n); },
        [](Socket& s, Space b, int& n) { return s.receive_all(b, n); },
        [](Socket& s, Space b, int& n) { return s.peek(b, n); },
        [](Socket& s, Space b, int& n) { return s.peek_all(b, n); },
    };
    for (std::size_t form = 0; form < std::size(streams); ++form) {
        // Each form gets its own connection, because a peek leaves its bytes behind for the next
        // reader.
        auto [near, far] = Loopback();
        int count = 0;
        // The odd forms are those that insist on the whole buffer, and they are paired with the
        // matching way of sending.
        ASSERT_TRUE(form % 2 ? near.send_all(engine::bytes_of("abcd"), count)
                             : near.send(engine::bytes_of("abcd"), count));
        // The buffer is exactly as long as the message; with a longer one the whole receives would
        // wait for more.
        std::uint8_t buffer[4] = {};
        EXPECT_TRUE(streams[form](far, buffer, count)) << form;
        EXPECT_EQ(engine::text_of(std::span(buffer, count)), "abcd") << form;
    }

    using Datagram = std::function<bool(Socket&, Net_Address&, Space, int&)>;
    const Datagram datagrams[] = {
        [](Socket& s, Net_Address& a, Space b, int& n) { return s.receive_from(a, b, n); },
        [](Socket& s, Net_Address& a, Space b, int& n) { return s.receive_all_from(a, b, n); },
        [](Socket& s, Net_Address& a, Space b, int& n) { return s.peek_from(a, b, n); },
        [](Socket& s, Net_Address& a, Space b, int& n) { return s.peek_all_from(a, b, n); },
    };
    for (std::size_t form = 0; form < std::size(datagrams); ++form) {
        // Fresh sockets keep a datagram that was only peeked at out of the next round.
        Socket sender = bound(IPV4_UDP), receiver = bound(IPV4_UDP);
        int count = 0;
        ASSERT_TRUE(form % 2 ? sender.send_all_to(receiver.local_address, engine::bytes_of("abcd"), count)
                             : sender.send_to(receiver.local_address, engine::bytes_of("abcd"), count));
        std::uint8_t buffer[4] = {};
        Net_Address from;
        EXPECT_TRUE(datagrams[form](receiver, from, buffer, count)) << form;
        EXPECT_EQ(engine::text_of(std::span(buffer, count)), "abcd") << form;
        EXPECT_EQ(from, sender.local_address) << form;
    }
}

TEST(Sockets, AWholeReceiveJoinsWhatArrivesInPieces) {
    auto [near, far] = Loopback();
    int count = 0;
    ASSERT_TRUE(near.send(engine::bytes_of("ab"), count));
    // The rest comes once the receive has surely taken the first piece.
    std::thread rest([&near] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int sent = 0;
        near.send(engine::bytes_of("cd"), sent);
    });
    std::uint8_t buffer[6] = {};
    // Four bytes go to places 1 to 4 of the buffer. EXPECT lets the test go on to the join, since
    // destroying a thread that is still joinable ends the program.
    EXPECT_TRUE(far.receive_all(buffer, count, 1, 4));
    rest.join();
    EXPECT_EQ(count, 4);
    EXPECT_EQ(engine::text_of(std::span(buffer + 1, 4)), "abcd");
}

TEST(Sockets, ATransferOutsideItsBufferOrOnAClosedSocketFails) {
    auto [near, far] = Loopback();
    std::uint8_t buffer[4] = {};
    int count = -1;
    // Two and three make five in a buffer of four. Below, an offset of -1 and one of 5 are refused
    // with the same line.
    EXPECT_FALSE(near.send(buffer, count, 2, 3));
    EXPECT_FALSE(near.send_to(far.local_address, buffer, count, -1));
    EXPECT_FALSE(far.receive(buffer, count, 5));
    EXPECT_EQ(support::logged("size is greater than the length of buffer minus the value of the offset"), 3);
    near.close();
    int length = 7;
    // On failure the length becomes -1 rather than keeping its old value.
    EXPECT_FALSE(near.get_send_buffer_length(length));
    EXPECT_EQ(length, -1);
    EXPECT_FALSE(near.connect(far.local_address));
    EXPECT_EQ(support::logged("An error occurred when attempting to access the socket"), 0) << "it is not tried";
    EXPECT_FALSE(near.send(buffer, count));
    EXPECT_FALSE(near.send_all(buffer, count));
    // A failed transfer reports no bytes.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(near.last_error, UNSPECIFIED_ERROR);
}

TEST(Sockets, AcceptingBeforeListeningAndAskingAfterAConnectThatWasNeverStartedFailAndSayWhy) {
    Socket socket = bound(IPV4_TCP);
    // A failed accept returns a socket without any address, which is how a caller can tell.
    EXPECT_FALSE(socket.accept().local_address.platform);
    EXPECT_EQ(socket.last_error, UNSPECIFIED_ERROR);
    EXPECT_EQ(support::logged("You must call Bind and Listen before calling Accept."), 1);

    // Starts as CONNECTED, so the test sees that a failed query overwrites it with UNKNOWN.
    Status status = Status::CONNECTED;
    EXPECT_FALSE(socket.query_nonblocking_connect_status(status));
    EXPECT_EQ(status, Status::UNKNOWN);
}

TEST(Sockets, SendingToAVanishedPeerFailsWithoutASignal) {
    auto [near, far] = Loopback();
    far.close();
    // The first send can still succeed, as the system learns only from the answer that the peer is
    // gone. Waiting for two failures gets past a possible reset to EPIPE. An unsuppressed SIGPIPE
    // would end the whole test program here.
    for (int sent = 0, failures = 0; failures < 2;) failures += !near.send(engine::bytes_of("anyone?"), sent);
    EXPECT_GT(support::logged("socket send got error 'EPIPE'"), 0);
}

TEST(Sockets, ADatagramNamesItsSenderOrIsTooBig) {
    for (const auto& [type, address] : {std::pair{IPV4_UDP, "127.0.0.1"}, {IPV6_UDP, "::1"}}) {
        Socket sender = bound(type, address), receiver = bound(type, address);
        std::uint8_t buffer[4];
        int count = 0;
        Net_Address from;
        ASSERT_TRUE(sender.send_to(receiver.local_address, engine::bytes_of("too long"), count));
        ASSERT_TRUE(sender.send_to(receiver.local_address, engine::bytes_of("ok"), count));
        // Eight bytes do not fit into four. The datagram is used up all the same, so the next
        // receive gets "ok" and not the remainder.
        EXPECT_FALSE(receiver.receive_from(from, buffer, count));
        EXPECT_EQ(receiver.last_error, DATAGRAM_BIGGER_THAN_BUFFER);
        EXPECT_TRUE(receiver.receive_from(from, buffer, count));
        EXPECT_EQ(from, sender.local_address);
    }
}

TEST(Sockets, AnAddressWithoutEndPointIsRefusedInTheWordsOfEachSend) {
    Socket sender = bound(IPV4_UDP);
    // A new address has no platform form, so there is nothing to send to.
    const Net_Address nowhere;
    int sent = -1;
    EXPECT_FALSE(sender.send_to(nowhere, engine::bytes_of("x"), sent));
    EXPECT_EQ(support::logged("buffer is null.  -or- remoteEP is null."), 1);
    EXPECT_FALSE(sender.send_all_to(nowhere, engine::bytes_of("x"), sent));
    EXPECT_EQ(sender.last_error, UNSPECIFIED_ERROR);
    EXPECT_EQ(sent, 0);
    // Asking does not empty the log, so this counts the line of send_to as well as that of
    // send_all_to. Only the former mentions remoteEP.
    EXPECT_EQ(support::logged("buffer is null."), 2) << "one line for each";
    EXPECT_EQ(support::logged("remoteEP"), 1);
}

TEST(Timestamps, DifferInTicksOfAHundredNanoseconds) {
    engine::Clock::start_virtual(1'000'000'000'000);
    const auto before = MonotonicTimestamp::Now();
    // The virtual clock moves on by exactly the time slept, so the difference can be compared
    // exactly: half a second is 5,000,000 ticks, negative because the earlier time comes first.
    engine::Clock::sleep(0.5);
    EXPECT_EQ((before - MonotonicTimestamp::Now()).count(), -5'000'000);
}

}  // namespace
}  // namespace zun
