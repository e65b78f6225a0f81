/*
 * Sends real requests to an HTTP server that runs on threads of this process, and checks what
 * arrives there and what comes back. The fixture sets up a route for each behaviour: echoing,
 * redirecting, failing, being late, staying silent or never ending. `fetch` runs a routine until
 * its reply is there, while the later tests hold the call itself to see when it slows the virtual
 * clock and when it lets go. Flags shared with the server's threads show whether an exchange is
 * still going on.
 */
#include "engine/web/web.h"

#include <httplib.h>

#include "tests/support/world_test.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

/// Runs a server on loopback for as long as it exists.
class Listening {
public:
    // The port is bound before the thread starts, so it is known at once. Waiting until the server
    // runs means that no request comes too early and that the destructor has a running server to
    // stop.
    explicit Listening(httplib::Server& server) : server_(server), port_(server.bind_to_any_port("127.0.0.1")) {
        server.set_keep_alive_max_count(1);
        thread_ = std::jthread([&server] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping makes `listen_after_bind` return; the thread's own destructor then joins it.
    // Without the stop that join would not end.
    ~Listening() { server_.stop(); }

    std::string host() const { return fmt::format("127.0.0.1:{}", port_); }

private:
    // Not owned: the server must outlive this object, so it has to be declared first.
    httplib::Server& server_;
    int port_;
    std::jthread thread_;
};

class Web : public support::WorldTest {
protected:
    Web() {
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            // As many servers do, it will not wait for a body of unknown length.
            if ((request.method == "POST" || request.method == "PUT") && !request.has_header("Content-Length")) {
                response.status = 411;
                return;
            }
            response.body =
                fmt::format("{} {} [{}] [{}] {}", request.method, request.path, request.get_header_value("X-Name"),
                            request.get_header_value("Content-Type"), request.body);
        };
        server.Get("/echo.*", echo).Post("/echo", echo).Put("/echo", echo).Delete("/echo", echo);
        // The parts are kept sorted by name, so the reply lists them in that order and not in the
        // order sent.
        server.Post("/files", [](const auto& request, auto& response) {
            for (const auto& [name, part] : request.files) {
                response.body += fmt::format("{}|{}|{}|{};", name, part.filename, part.content_type, part.content);
            }
        });
        server.Get("/moved", [](const auto&, auto& response) { response.set_redirect("/echo"); });
        server.Get("/to-file", [](const auto&, auto& response) { response.set_redirect("file:///etc/passwd"); });
        server.Get("/missing", [](const auto&, auto& response) {
            response.status = 404;
            response.body = "gone";
        });
        server.Get("/slow", [](const auto&, auto& response) {
            std::this_thread::sleep_for(1200ms);
            response.body = "late";
        });
        server.Get("/bytes/(\\d+)", [](const auto& request, auto& response) {
            response.body.assign(std::stoul(request.matches[1].str()), 'x');
        });
        server.Get("/silent", [this](const auto&, auto&) {
            while (!finished) std::this_thread::sleep_for(5ms);
        });
        // Sends four bytes every 5 ms until a write fails because the client has gone. The last
        // callback then clears `streaming`, by which a test sees that the exchange is over.
        server.Get("/endless", [this](const auto&, auto& response) {
            const auto trickle = [this](std::size_t, httplib::DataSink& sink) {
                streaming = true;
                std::this_thread::sleep_for(5ms);
                return sink.write("more", 4);
            };
            response.set_chunked_content_provider("text/plain", trickle, [this](bool) { streaming = false; });
        });
        // Comes after all the routes, since the server answers from here on.
        listening.emplace(server);
    }
    // Runs before the members are destroyed. A handler still waiting in /silent would otherwise
    // keep the server's thread from ending, and `listening` would wait for it.
    ~Web() override { finished = true; }

    std::string at(const std::string& path) const { return "http://" + listening->host() + path; }

    // Takes the request by value, because a routine goes on after the call that made it has
    // returned. Copies of a slot share one value, so `fetch` can read what is written here.
    static Routine fetch_into(WebRequest request, Slot<WebResponse> response) { *response = co_await send(request); }
    WebResponse fetch(WebRequest request) {
        const Slot<WebResponse> response;
        run(fetch_into(std::move(request), response));
        return *response;
    }

    // Atomic, as server threads use them, and declared before the server so that they outlive
    // those threads.
    std::atomic<bool> finished = false, streaming = false;
    httplib::Server server;
    std::optional<Listening> listening;
};

TEST_F(Web, SendsExactlyTheMethodHeadersAndBodyGiven) {
    EXPECT_EQ(fetch({.url = at("/echo/a b+//="), .headers = {{"X-Name", "Mia"}}}).body, "GET /echo/a b+//= [Mia] [] ");
    // An empty body must still be sent with a length of zero, or the server would answer 411 with
    // no echo.
    EXPECT_EQ(fetch({.url = at("/echo"), .method = "PUT"}).body, "PUT /echo [] [] ");
    EXPECT_EQ(fetch({.url = at("/echo"), .method = "POST"}).body, "POST /echo [] [] ");
    EXPECT_EQ(fetch({.url = at("/echo"), .method = "DELETE"}).body, "DELETE /echo [] [] ");
    EXPECT_EQ(fetch({.url = at("/moved")}).body, "GET /echo [] [] ");

    WebRequest form{.url = at("/echo"), .method = "POST"};
    // The & and = inside the value must be escaped, or the server would see further fields; the é
    // becomes its two UTF-8 bytes, C3 and A9.
    form.set_form({{"a", "x&y=é"}, {"b", "1"}});
    EXPECT_EQ(fetch(form).body, "POST /echo [] [application/x-www-form-urlencoded] a=x%26y%3D%C3%A9&b=1");

    // The length is given because the text starts with a zero byte. The line break and two dashes
    // look like the start of a boundary and must not cut the part short.
    const std::string binary("\0\r\n--\xff", 6);
    form.url = at("/files");
    form.set_multipart(std::vector<FormSection>{{"label", "one"}, {"png", binary, "a.png", "image/png"}});
    EXPECT_EQ(fetch(form).body, "label||text/plain; encoding=utf-8|one;png|a.png|image/png|" + binary + ";");
}

TEST_F(Web, TellsNetworkFailuresFromHttpFailures) {
    const WebResponse missing = fetch({.url = at("/missing")});
    EXPECT_TRUE(missing.http_failure() && !missing.network_failure() && missing.failed());
    EXPECT_EQ(missing.body, "gone");

    // None of these gives a whole reply: a port where nobody listens, a scheme that is not the
    // web's, asked for directly or by a redirect, a header that would smuggle in a second one,
    // silence, a stream that outlasts its time, and one that passes 10 bytes at its third piece of
    // four. What had arrived by then is dropped.
    const WebRequest doomed[] = {
        {.url = "http://127.0.0.1:1/"},
        {.url = "file:///etc/passwd"},
        {.url = at("/to-file")},
        {.url = at("/echo"), .headers = {{"X-Name", "a\r\nX-Other: b"}}},
        {.url = at("/silent"), .stall_seconds = 0.1},
        {.url = at("/endless"), .timeout_seconds = 0.1},
        {.url = at("/endless"), .max_reply_bytes = 10},
    };
    for (const WebRequest& request : doomed) {
        const WebResponse response = fetch(request);
        EXPECT_TRUE(response.network_failure() && !response.http_failure() && response.failed()) << request.url;
        EXPECT_NE(response.error, "");
        EXPECT_EQ(response.body, "");
    }
}

TEST_F(Web, ByDefaultAReplyMayTakeItsTimeButNoMoreThan64MiB) {
    const WebResponse late = fetch({.url = at("/slow")});
    EXPECT_TRUE(late.body == "late" && !late.failed()) << late.error;
    // Exactly 64 << 20 = 67108864 bytes still pass; one more makes the whole exchange fail.
    EXPECT_EQ(fetch({.url = at(fmt::format("/bytes/{}", 64 << 20))}).body.size(), 64u << 20);
    EXPECT_TRUE(fetch({.url = at(fmt::format("/bytes/{}", (64 << 20) + 1))}).network_failure());
}

using support::real_seconds_for;

TEST_F(Web, HoldsTheClockToRealTimeForAsLongAsTheExchangeGoesOnAndNoLonger) {
    // The virtual clock would be through the ten seconds long before a reply that takes real time.
    const WebCall call = send({.url = at("/slow")});
    ASSERT_TRUE(run_until([&] { return call.done(); }));
    // Though nobody has taken the reply yet.
    EXPECT_LT(real_seconds_for(1), 0.5);

    const WebCall failed = send({.url = "http://127.0.0.1:1/"});
    ASSERT_TRUE(run_until([&] { return failed.done(); }));
    // A virtual second that takes less than half a real one shows that nothing holds the clock any
    // more.
    EXPECT_LT(real_seconds_for(1), 0.5);
    const WebCall refused = send({.url = "file:///etc/passwd"});
    EXPECT_LT(real_seconds_for(1), 0.5);
    {
        // The request never gets its reply, so only the end of this block, which destroys the
        // call, can release the clock.
        const WebCall cancelled = send({.url = at("/silent")});
        EXPECT_GE(real_seconds_for(0.2), 0.2);
    }
    EXPECT_LT(real_seconds_for(1), 0.5);
}

TEST_F(Web, AnExchangeEndsWithItsRoutine) {
    struct Owner : Component {};
    const Slot<WebResponse> response;
    const auto owner = create_object("Owner")->add<Owner>();
    owner->start_routine(fetch_into({.url = at("/endless")}, response));
    // Keeps the virtual clock at real time, so that `run_until` does not use up its time before
    // the server's threads have acted.
    const RealTimeHold hold;
    ASSERT_TRUE(run_until([&] { return streaming.load(); }));
    // Destroying the owner ends its routine and with it the exchange; the server notices when its
    // next write fails.
    destroy_now(owner);
    EXPECT_TRUE(run_until([&] { return !streaming; }));
}

TEST_F(Web, RefusesACertificateThatNobodyVouchesFor) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                                                                  EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, bytes_of("127.0.0.1").data(), -1, -1, 0);
    // Issuer and subject are the same and the key signs its own certificate, so no known authority
    // stands behind it.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from a minute ago until an hour from now, so that the dates give no reason to refuse
    // it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    httplib::SSLServer impostor(certificate.get(), key.get());
    const Listening secure(impostor);
    const WebResponse response = fetch({.url = "https://" + secure.host()});
    EXPECT_TRUE(response.network_failure());
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

}  // namespace
}  // namespace engine
