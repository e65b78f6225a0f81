#include "simulator/server/server.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/base/base64.h"
#include "engine/web/web.h"
#include "tests/support/world_test.h"

namespace sim {
namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::ThrowsMessage;

class StandInServer : public support::WorldTest {
protected:
    engine::WebResponse call(const std::string& method, const std::string& path, const json& body = {}) {
        engine::WebResponse reply;
        const auto send = [&]() -> engine::Routine {
            reply = co_await engine::send(
                {server.url() + path, method, {{"Authorization", authorization}}, body.is_null() ? "" : body.dump()});
        };
        run(send());
        return reply;
    }

    void log_in(std::uint8_t key) {
        const json board = {{"sig", engine::base64_encode(engine::Bytes(32, key))}};
        const json reply = json::parse(call("POST", "/players/loginboard", {{"board", board}}).body);
        authorization = "Bearer " + reply.at("token").get<std::string>();
    }

    Server server{data.path() + "/server"};
    std::string authorization = "Bearer nobody";
};

TEST_F(StandInServer, ASessionReachesOnlyItsOwnFamily) {
    EXPECT_EQ(call("GET", "/players/board").status, 401);
    log_in(1);
    const std::string mia = json::parse(call("POST", "/players", {{"nickname", "Mia"}}).body).at("playertoken");
    EXPECT_EQ(call("GET", "/games/gamescreenshot/" + mia).status, 200);
    EXPECT_EQ(call("POST", "/players", {{"nickname", 7}}).status, 400);

    log_in(2);
    EXPECT_EQ(call("GET", "/players/board").body, R"({"users":[]})");
    EXPECT_EQ(call("GET", "/games/gamescreenshot/" + mia).status, 404);
    EXPECT_EQ(call("GET", "/files/pictures/..%2Fdatabase.json").status, 404);
}

TEST_F(StandInServer, SaysWhatIsWrongWithACommandItsPortOrItsState) {
    const std::pair<const char*, const char*> cases[] = {
        {"dance", "it has challenge, consent"}, {"fail logon 500", "the routes are probe, version, login"},
        {"fail login badly", "cut, stall"},     {"challenge \"Mia Lee\" 100", "no child named 'Mia Lee'"},
        {"expect login 1", "called 0 times"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_THAT([&] { server.command(line); }, ThrowsMessage<std::exception>(HasSubstr(message)));
    }

    const int port = std::stoi(server.url().substr(server.url().rfind(':') + 1));
    EXPECT_THAT([&] { Server(data.path(), port); }, ThrowsMessage<std::exception>(HasSubstr("cannot listen")));
    ASSERT_TRUE(engine::write_file(data.path() + "/database.json", "{"));
    EXPECT_THAT([&] { Server{data.path()}; }, ThrowsMessage<std::exception>(HasSubstr("is damaged")));
}

}  // namespace
}  // namespace sim
