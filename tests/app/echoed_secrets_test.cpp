#include <fmt/format.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/base/base64.h"
#include "engine/base/files.h"
#include "tests/app/child.h"

namespace {

using testing::HasSubstr;
using testing::Not;

/// A whole run with the stand-in inside, which repeats in its replies everything that the app sends it: its sessions,
/// the consent service's token and the app's credentials, the board's signature and the parent's address. A pin and an
/// expired session come into it too.
TEST(EchoedSecrets, NoneOfThemIsInTheLogOfAWholeRun) {
    const engine::TemporaryFolder data;
    const std::string config = data.path() + "/config.yaml";
    ASSERT_TRUE(engine::write_file(config, "{appId: '77', clientId: nubo-app, apiKey: k3y-0f-th3-app}"));
    // The third start knows the pin from its files alone when the consent service repeats it.
    const std::string echo = "server fail all echo\n", profiles = "until PopupManager.active_type == PROFILE_SELECT\n";
    const std::string script =
        echo + support::include("shell/common/first_run_online.play") +
        "server pin Mia 4821\nserver expire\nwait 7\nrestart\n" + echo + profiles + "restart\n" + echo +
        R"(server reply consent-permissions 200 {"nuboDashboard":true,"note":"pin 4821, pin4821, \u0034\u0038\u0032\u0031"})" +
        "\n" + profiles;
    support::Child app({"nubo-play", "--server", "local", "--data", data.path() + "/app", "--config", config, "a.play"},
                       script);
    ASSERT_EQ(app.exit_code(), 0) << app.output();
    const std::string log = app.output();

    const auto database = nlohmann::json::parse(*engine::read_text(data.path() + "/app/stand_in_server/database.json"));
    std::vector<std::string> secrets = {"session-", "access-", "k3y-0f-th3-app",
                                        engine::base64_encode("nubo-app:k3y-0f-th3-app")};
    for (const auto& [signature, board] : database.at("boards").items()) secrets.push_back(signature);
    for (const auto& registration : database.at("registrations")) secrets.push_back(registration.at("parentEmail"));
    for (const auto& player : database.at("players")) secrets.push_back(player.at("password"));
    ASSERT_THAT(secrets, testing::Contains("4821"));
    ASSERT_THAT(secrets, testing::Contains("parent@example.org"));
    for (const std::string& secret : secrets) {
        // As the stand-in spells them too.
        std::string escaped, encoded;
        for (const char c : secret) {
            escaped += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
        for (const std::string& form : {secret, escaped, encoded}) EXPECT_THAT(log, Not(HasSubstr(form))) << form;
    }

    // The replies that repeated them were logged.
    EXPECT_THAT(log, HasSubstr("\"echo\""));
    EXPECT_THAT(log, HasSubstr("\"escaped\""));
    EXPECT_THAT(log, HasSubstr("The session has expired"));
    EXPECT_THAT(log, HasSubstr("pin ***, pin***, ***"));
}

}  // namespace
