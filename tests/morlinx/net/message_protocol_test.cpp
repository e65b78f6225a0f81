/*
 * Sends messages between two protocol objects over a real loopback connection and checks the bytes
 * on the wire as well as what the receiver files. A message travels as its length, its type and
 * its payload. The sender queues messages by priority and cuts them into pieces; the receiver
 * joins the pieces and files messages by type in a ring of frames. Calling next_frame on either
 * side moves its records on by one frame. Lengths that are too large or never end must close the
 * connection.
 */
#include "morlinx/net/message_protocol.h"

#include <istream>

#include "tests/morlinx/net/loopback.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using engine::Bytes;

// The fixture ties a sender and a receiver to the two ends of one connection, in a single thread.
// Both ends block at first, so a receive needs something already sent.
class Messages : public testing::Test {
protected:
    explicit Messages(int buffer_length = 0) : link(buffer_length) {
        sender.socket = &link.near;
        receiver.socket = &link.far;
        // Both sides get the same limits: types 0 to 7, a ring of three frames and priorities 0
        // and 1.
        sender.init(8, 3, 2, 4);
        receiver.init(8, 3, 2, 4);
    }

    /// One byte at a time. False when the receiver gave up.
    bool feed(const Bytes& bytes) {
        // A receive follows each byte, so headers and payloads are split at every possible place.
        for (int at = 0, sent = 0; at < std::ssize(bytes); ++at) {
            if (!link.near.send(bytes, sent, at, 1) || !receiver.receive_message_fragment()) return false;
        }
        return true;
    }

    std::vector<Bytes> received(std::vector<int> types) const {
        std::vector<Bytes> payloads;
        // The iterator merges the wanted types, and the payloads are copied out in the order in
        // which it yields them.
        for (Message_Protocol::Messages_Iterator all(receiver, std::move(types)); all.next_message();) {
            payloads.emplace_back(all.message.data.begin(), all.message.data.end());
        }
        return payloads;
    }

    // The connection is declared before the protocols that point to its sockets, so it is
    // destroyed after them.
    Loopback link;
    Message_Protocol sender, receiver;
};

TEST(Numbers, TakeTheShortestForm) {
    // Short forms carry seven bits a byte, high part first, and a set top bit says that more
    // follows: 128 is 1 * 128 + 0. Two bytes end at 127 * 128 + 127 = 16383, and the next number
    // takes four. 1 << 59 has no form at all.
    const std::pair<std::uint64_t, Bytes> cases[] = {
        {127, {0x7f}},
        {128, {0x81, 0x00}},
        {16383, {0xff, 0x7f}},
        {16384, {0x80, 0x80, 0x00, 0x40}},
        {70000, {0x80, 0x82, 0x70, 0x11}},
        {1 << 29, {0x80, 0x80, 0x00, 0xc0, 0x00, 0x00}},
        {(1ull << 59) - 1, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}},
        {1ull << 59, {}}};
    for (const auto& [number, form] : cases) {
        Bytes written(10);
        std::uint64_t size = 0, read = 0;
        EXPECT_EQ(Message_Protocol::write_variable_length_number(written, written.size(), number, size), !form.empty());
        written.resize(size);
        EXPECT_EQ(written, form);
        if (form.empty()) continue;
        // With its last byte held back, a number must be reported as incomplete rather than read
        // wrongly.
        EXPECT_FALSE(Message_Protocol::read_variable_length_number(form, form.size() - 1, read, size));
        EXPECT_TRUE(Message_Protocol::read_variable_length_number(form, form.size(), read, size));
        EXPECT_EQ(read, number);
    }
}

TEST_F(Messages, GoInPiecesAndByPriority) {
    // The small message is queued first but with priority 1, so the large one of priority 0 has to
    // overtake it.
    ASSERT_TRUE(sender.enqueue_message(Message_Protocol::build_message(1, Bytes{9}), 1));
    ASSERT_TRUE(sender.enqueue_message(Message_Protocol::build_message(7, Bytes(3000)), 0));
    EXPECT_FALSE(sender.enqueue_message(Message_Protocol::build_message(7, {}), 2));
    EXPECT_EQ(support::logged("was given a priority of 2, but max priority value is 2"), 1);
    EXPECT_FALSE(sender.enqueue_message(Message_Protocol::build_message(8, {}), 0));

    std::vector<Bytes> pieces;
    std::vector<bool> midway;  ///< After each piece, whether a message is sent in part.
    while (sender.send_message_fragment()) {
        midway.push_back(sender.is_sending_message);
        int count = 0;
        // Each piece is received before the next is sent, so two pieces cannot run together in the
        // stream.
        ASSERT_TRUE(link.far.receive(pieces.emplace_back(4000), count));
        pieces.back().resize(count);
    }
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(midway, (std::vector{true, true, false, false}));
    // The length 3000 is 23 * 128 + 56, written as 0x97 0x38, and the type 7 follows. With these
    // three bytes the message is 3003 long: 1448 + 1448 + 107.
    EXPECT_EQ(Bytes(pieces[0].begin(), pieces[0].begin() + 3), (Bytes{0x97, 0x38, 0x07}));
    EXPECT_EQ((std::array{pieces[0].size(), pieces[1].size(), pieces[2].size()}),
              (std::array<size_t, 3>{1448, 1448, 107}));
    EXPECT_EQ(pieces[3], (Bytes{1, 1, 9}));

    // The record of sent messages can be read during the frame after the sending, and one more
    // frame clears it.
    sender.next_frame();
    EXPECT_EQ(sender.sent_messages_of_last_frame_by_type()[7].size(), 1u);
    sender.next_frame();
    EXPECT_TRUE(sender.sent_messages_of_last_frame_by_type()[7].empty());
}

TEST_F(Messages, AreFiledInOrderOfArrivalAndAWrongTypeIsPassedOver) {
    // Four messages: "hi" of type 5, an empty one of type 2, "x" of the unknown type 8 and "!" of
    // type 5. The bytes of the third must be skipped exactly for the fourth to be readable.
    ASSERT_TRUE(feed({2, 5, 'h', 'i', 0, 2, 1, 8, 'x', 1, 5, '!'}));
    EXPECT_EQ(received({2, 5, 8, -1}), (std::vector<Bytes>{{'h', 'i'}, {}, {'!'}}));
    EXPECT_EQ(support::logged("received a message with wrong type 8"), 1);

    const auto& fives = receiver.recv_messages_of_last_frame_by_type()[5];
    // The ids run across types: "hi" is 0, the empty message 1 and "!" 2. The rejected message
    // uses up no number.
    EXPECT_EQ(fives[1].incremental_id, 2);
    // Reading starts behind the header, here one byte of length and one of type.
    EXPECT_EQ(fives[0].buffer().r_head(), 2);
    std::string word;
    *fives[0].stream() >> word;
    EXPECT_EQ(word, "hi");

    receiver.next_frame();
    EXPECT_TRUE(received({2, 5}).empty());
}

TEST_F(Messages, TheRingKeepsTheLastFramesAndWrapsRound) {
    const auto payloads_in = [&](std::uint32_t slot) {
        std::vector<int> payloads;
        for (const auto& message : receiver.recv_buffers_of_messages_by_type.at(slot)[1])
            payloads.push_back(message.data[0]);
        return payloads;
    };
    // Frame 3 returns to slot 0 and must replace the payload 0 there, while slots 1 and 2 keep
    // theirs.
    for (std::uint8_t frame = 0; frame < 4; ++frame) {
        if (frame > 0) receiver.next_frame();
        ASSERT_TRUE(feed({1, 1, frame}));
        EXPECT_EQ(received({1}), (std::vector<Bytes>{{frame}})) << "frame " << int(frame);
    }
    EXPECT_EQ(receiver.recv_current_frame_buffer_index, 0u);
    EXPECT_EQ((std::vector{payloads_in(0), payloads_in(1), payloads_in(2)}),
              (std::vector<std::vector<int>>{{3}, {1}, {2}}));
}

TEST_F(Messages, AHugeLengthClosesTheConnection) {
    // This is the form of 1 << 29. The length alone is enough to give up, as no payload follows.
    EXPECT_FALSE(feed({0x80, 0x80, 0x00, 0xc0, 0x00, 0x00}));
    EXPECT_FALSE(link.far.is_connected);

    // Even one byte above 64 MiB.
    Bytes too_long(10);
    std::uint64_t size = 0;
    Message_Protocol::write_variable_length_number(too_long, too_long.size(), (64u << 20) + 1, size);
    too_long.resize(size);
    // The first connection is closed by now, so the second length needs a fresh one.
    Loopback other;
    Message_Protocol peer;
    peer.socket = &other.far;
    peer.init(8, 3, 2, 4);
    int sent = 0;
    ASSERT_TRUE(other.near.send(too_long, sent, 0, static_cast<int>(too_long.size())));
    EXPECT_FALSE(peer.receive_message_fragment());
    EXPECT_FALSE(other.far.is_connected);
}

TEST_F(Messages, AnEndlessNumberClosesTheConnection) {
    // Each of these bytes announces another, and eight is the longest form, so the receiver must
    // give up by the last of them.
    EXPECT_FALSE(feed(Bytes(8, 0x80)));
    EXPECT_FALSE(link.far.is_connected);
}

// Runs the same test with each of the two ways of sending, given as a pointer to a member
// function. The small system buffers fill up quickly.
class FullSocket : public Messages, public testing::WithParamInterface<bool (Message_Protocol::*)()> {
protected:
    FullSocket() : Messages(8192) {}
};

TEST_P(FullSocket, LosesNothing) {
    // Only the sender stops blocking. One thread serves both ends, so a send that waited for room
    // would wait for ever.
    ASSERT_TRUE(link.near.set_nonblocking(true));
    std::vector<Bytes> payloads;
    for (int i = 0; i < 200; ++i) {
        // The lengths run from 0 to just under 4000, so some messages need several pieces. The
        // byte i marks which message a payload belongs to.
        payloads.emplace_back(i * 37 % 4000, static_cast<std::uint8_t>(i));
        sender.enqueue_message(Message_Protocol::build_message(3, payloads.back()), 0);
    }

    while (receiver.recv_messages_of_last_frame_by_type()[3].size() < payloads.size()) {
        // Sends until the socket is full or the queue is empty; the receive below then makes room.
        while ((sender.*GetParam())()) {
        }
        ASSERT_TRUE(receiver.receive_message_fragment());
    }
    // Shows that the socket really was full at some point, without which the test would prove
    // little.
    EXPECT_GT(support::logged("send failed with error CANNOT_SEND_NOW"), 0);
    EXPECT_EQ(received({3}), payloads);
    sender.next_frame();
    // A message that was held up and continued later must still be recorded once.
    EXPECT_EQ(sender.sent_messages_of_last_frame_by_type()[3].size(), payloads.size());
}

INSTANTIATE_TEST_SUITE_P(EitherSend, FullSocket,
                         testing::Values(&Message_Protocol::send_message_fragment,
                                         &Message_Protocol::send_message_fragments_packet));

}  // namespace
}  // namespace zun
