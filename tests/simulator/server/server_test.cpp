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
    // A body left out is a null json and is sent as an empty string, not as the text "null".
    engine::WebResponse call(const std::string& method, const std::string& path, const json& body = {}) {
        engine::WebResponse reply;
        // The coroutine reads its captures through this closure, so the closure needs a name and
        // must live until run returns.
        const auto send = [&]() -> engine::Routine {
            reply = co_await engine::send(
                {server.url() + path, method, {{"Authorization", authorization}}, body.is_null() ? "" : body.dump()});
        };
        run(send());
        return reply;
    }

    // The signature is 32 bytes of the value key, so a different key stands for a different board,
    // and with it a different family.
    static json board_of(std::uint8_t key) {
        return {{"board", {{"sig", engine::base64_encode(engine::Bytes(32, key))}}}};
    }

    void log_in(std::uint8_t key) {
        const json reply = json::parse(call("POST", "/players/loginboard", board_of(key)).body);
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
    // Another family's child gets the same 404 as a picture that does not exist.
    EXPECT_EQ(call("GET", "/games/gamescreenshot/" + mia).status, 404);
    // %2F decodes to a slash, so the name would lead to the folder above pictures.
    EXPECT_EQ(call("GET", "/files/pictures/..%2Fdatabase.json").status, 404);
}

/// Its client in this process lets the virtual clock run while the server delays on purpose, and counts its own limits
/// on that clock too; a delay ends at the first of them.
TEST_F(StandInServer, DelaysOnPurposeOnTheVirtualClock) {
    // Holds the whole reply, not just its token: its length tells how long a drip takes. At a byte
    // a second, n bytes have n - 1 pauses between them.
    const std::string token = call("POST", "/players/loginboard", board_of(1)).body;
    const struct {
        const char* fault;
        engine::WebRequest request;
        double seconds;  ///< Virtual.
        std::string error;
    } cases[] = {
        {"drip", {.method = "POST"}, token.size() - 1.0, ""},
        {"stall", {.method = "POST", .stall_seconds = 3}, 3, "The connection stalled"},
        {"stall", {.method = "POST", .timeout_seconds = 2}, 2, "Timeout was reached"},
        {"drip", {.method = "POST", .timeout_seconds = 2.5}, 2.5, "Timeout was reached"},
        {"endless", {.method = "POST", .timeout_seconds = 2}, 2, "Timeout was reached"},
    };
    for (const auto& [fault, request, seconds, error] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", fault, error));
        server.command(fmt::format("fail login {}", fault));
        engine::WebRequest sent = request;
        sent.url = server.url() + "/players/loginboard";
        sent.body = board_of(1).dump();
        engine::WebResponse reply;
        const auto send = [&]() -> engine::Routine { reply = co_await engine::send(sent); };
        // This clock follows virtual time and steady_clock the time that really passes; the test
        // needs both to show that the delay was not waited out.
        const double begun = engine::Clock::real_now();
        const auto begun_really = std::chrono::steady_clock::now();
        run(send(), 300);
        const double took = engine::Clock::real_now() - begun;
        const std::chrono::duration<double> took_really = std::chrono::steady_clock::now() - begun_really;
        EXPECT_EQ(reply.error, error);
        if (error.empty()) EXPECT_EQ(reply.body.size(), token.size());
        EXPECT_GE(took, seconds);
        // Each delay may end a frame late.
        EXPECT_LT(took, seconds * 1.05 + 0.5);
        EXPECT_LT(took_really.count(), seconds / 2);
        // Ends the fault, so that the next case starts from a working login.
        server.command("heal");
    }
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

    // Takes the last colon, as the one after the scheme comes first.
    const int port = std::stoi(server.url().substr(server.url().rfind(':') + 1));
    EXPECT_THAT([&] { Server(data.path(), port); }, ThrowsMessage<std::exception>(HasSubstr("cannot listen")));
    // Written after the port check, so that the server above fails for its port and the one below
    // for its data.
    ASSERT_TRUE(engine::write_file(data.path() + "/database.json", "{"));
    EXPECT_THAT([&] { Server{data.path()}; }, ThrowsMessage<std::exception>(HasSubstr("is damaged")));
}

}  // namespace
}  // namespace sim
