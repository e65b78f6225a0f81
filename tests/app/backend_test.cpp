/*
 * Builds a Backend from a server argument and a small configuration file, then checks the
 * addresses it leaves in a hub and in the statics of vexo::KWS, or the message it throws.
 */
#include "app/backend.h"

#include <gmock/gmock.h>

#include "tests/support/world_test.h"
#include "vexo/hub/nubo.h"

namespace app {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class BackendOptions : public support::WorldTest {
protected:
    Options options(const std::string& server, std::string_view config) const {
        const std::string path = data.path() + "/config.yaml";
        EXPECT_TRUE(engine::write_file(path, config));
        return {.server = server, .config = path};
    }
};

TEST_F(BackendOptions, TheConfigurationsHostsCountOnlyBesideARealServer) {
    const auto addresses_with = [&](const std::string& server) {
        restart();
        vexo::Nubo hub;
        Backend(options(server, "{consent_server: 'https://consent.test', apiKey: 0123}")).configure(hub);
        // Unquoted, 0123 could pass for a number in YAML; the key has to stay text and keep its
        // leading zero.
        EXPECT_EQ(hub.kws().apiKey, "0123");
        return fmt::format("{}{} {}{} {}", hub.fields().httprotocol, hub.fields().rest_server_address,
                           vexo::KWS::http_protocol, vexo::KWS::rest_server_address,
                           hub.version_check().version_check_url);
    };
    // The slash that ends the server's address is dropped, so the version address has a single one
    // after the port.
    EXPECT_EQ(addresses_with("http://api.test:81/"),
              "http://api.test:81 https://consent.test http://api.test:81/version.json");
    // Without a server only the schemes remain: the consent server in the file is ignored.
    EXPECT_EQ(addresses_with(""), "https:// https:// ");
    EXPECT_THAT(addresses_with("local"), testing::MatchesRegex("(http://127.0.0.1:[0-9]+ ?){3}/version.json"));
}

TEST_F(BackendOptions, MistakesAreNamed) {
    // Keys are case-sensitive: `apikey` on the second line is refused, hence "config.yaml:2".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"api.test", "{}", "give a scheme and a host"},
        {"local", "appId: 1\napikey: x", "config.yaml:2"},
        {"http://api.test", "consent_server: ftp://x", "config.yaml:1"},
    };
    for (const auto& [server, config, message] : cases) {
        EXPECT_THAT([&] { Backend{options(server, config)}; }, ThrowsMessage<std::exception>(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace app
