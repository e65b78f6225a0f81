/*
 * Keeps a firmware relay with a made-up image alive until a stop signal arrives. The relay is a
 * local of serve, so leaving the loop destroys it; the loop itself only sleeps and looks at the
 * flag every tenth of a second.
 */
#include "app/mains/sim_relay.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/stop_signal.h"
#include "engine/base/clock.h"
#include "simulator/relay/relay.h"

namespace app {
namespace {

void serve(int port) {
    const sim::Relay relay(sim::Relay::made_up_image(), port);
    // Asks the relay for its port, because the requested one may be 0, which stands for any free
    // port.
    fmt::print("The relay listens on 127.0.0.1:{}. Try it with: nubo --scene FirmwareRelay\n", relay.port());
    std::fflush(stdout);
    while (!stop_signalled) engine::Clock::sleep(0.1);
}

}  // namespace

void add_relay_subcommand(CLI::App& line) {
    CLI::App* relay =
        line.add_subcommand("relay", "A firmware relay, whose made-up image is for the simulated board only");
    const CLI::Option* port = relay->add_option("--port", "0 takes any free one")
                                  ->type_name("N")
                                  ->check(CLI::Range(0, 65535))
                                  ->default_val(sim::Relay::usual_port);
    relay->callback([port] { serve(port->as<int>()); });
}

}  // namespace app
