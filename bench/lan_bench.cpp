/*
 * Compares the throughput of raw socket sends with that of the message protocol, over a loopback
 * link. In both, a second thread drains the far end while the benchmark thread sends 1 MiB per
 * iteration.
 */
#include <benchmark/benchmark.h>

#include <thread>

#include "morlinx/net/message_protocol.h"
#include "tests/morlinx/net/loopback.h"

namespace {

using zun::Message_Protocol;

const engine::Bytes payload(1 << 20);

void plain_sends(benchmark::State& state) {
    zun::Loopback link;
    // Joined when it goes out of scope, before the link is destroyed. Closing the near end is what
    // ends its loop; without that the join would wait forever.
    const std::jthread reading([&] {
        engine::Bytes buffer(payload.size());
        for (int count = 0; link.far.receive(buffer, count);) benchmark::DoNotOptimize(count);
    });
    for (auto _ : state) {
        // Advances by what was really sent, which may be less than asked. With full sends of 1448
        // bytes, 724 go out and a last one of 224.
        for (int at = 0, sent = 0; at < std::ssize(payload); at += sent) {
            link.near.send(payload, sent, at, std::min<int>(zun::Net::TCP_PACKET_DATA_BYTES, payload.size() - at));
        }
    }
    link.near.close();
    state.SetBytesProcessed(state.iterations() * std::ssize(payload));
}
BENCHMARK(plain_sends)->Name("lan/plain sends of 1448 bytes")->UseRealTime();

void large_messages(benchmark::State& state) {
    zun::Loopback link;
    Message_Protocol sender, receiver;
    sender.socket = &link.near;
    receiver.socket = &link.far;
    // Both ends get the same arguments.
    sender.init(1, 1, 1, 1);
    receiver.init(1, 1, 1, 1);
    const std::jthread reading([&] {
        while (receiver.receive_message_fragment()) receiver.next_frame();
    });
    for (auto _ : state) {
        sender.enqueue_message(Message_Protocol::build_message(0, payload), 0);
        while (sender.send_message_fragment()) sender.next_frame();
    }
    link.near.close();
    state.SetBytesProcessed(state.iterations() * std::ssize(payload));
}
BENCHMARK(large_messages)->Name("lan/messages of 1 MiB")->UseRealTime();

}  // namespace
