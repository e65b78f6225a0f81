/*
 * Runs HTTP exchanges on one background thread, which is started on first use and drives libcurl's
 * multi interface. A `WebCall` checks its request, queues a shared `Transfer` and wakes the
 * thread. The thread wraps the transfer in an `Exchange`, fills in the response and sets `done`,
 * the condition that the awaiting routine waits for. Cancelling goes the other way: the call sets
 * `cancelled`, and the thread drops the exchange on its next pass.
 */
#include "engine/web/web.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/exchange_hold.h"
#include "engine/web/escape.h"

namespace engine {

// Declared early because the hold in `Transfer` takes it as a callback, while the thread's class
// comes further down.
static void wake_the_network_thread();

/// Shared by a `WebCall` and the network thread, which owns the response until `done` is set.
struct detail::Transfer {
    WebRequest request;
    WebResponse response;
    // Set after the last write to the response, so a thread that reads true here also sees the
    // finished response.
    std::atomic<bool> done = false;
    std::atomic<bool> cancelled = false;
    /// Released by whichever thread ends the exchange.
    ExchangeHold hold{wake_the_network_thread};
};

namespace {

using detail::Transfer;
using WallClock = std::chrono::steady_clock;

/// Why the request cannot be sent at all, or null.
const char* fault_of(const WebRequest& request) {
    // The test is case-sensitive. It also guarantees `is_loopback` a "//" to find.
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://"))
        return "Not an http or https address";
    for (const auto& [name, value] : request.headers) {
        // A line break would end the header early and turn the rest into a header line of its own.
        if ((name + value).find_first_of("\r\n") != std::string::npos) return "A header holds a line break";
    }
    return nullptr;
}

bool is_loopback(std::string_view url) {
    const std::string_view host = url.substr(url.find("//") + 2);
    return host.starts_with("127.0.0.1:") || host.starts_with("localhost:");
}

/// One transfer while libcurl works on it.
class Exchange {
public:
    // The handle joins the multi handle last, once its options are complete.
    Exchange(CURLM* multi, std::shared_ptr<Transfer> transfer) : multi_(multi), transfer_(std::move(transfer)) {
        set_target();
        set_headers();
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(transfer_->request.timeout_seconds * 1000));
        set(CURLOPT_WRITEFUNCTION, &Exchange::receive);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_PREREQFUNCTION, &Exchange::connected);
        set(CURLOPT_PREREQDATA, this);
        curl_multi_add_handle(multi_, easy_);
    }
    // libcurl keeps `this` for the callbacks, so an exchange must stay at one address. The thread
    // therefore holds them in a `std::list`.
    Exchange(const Exchange&) = delete;
    ~Exchange() {
        // The handle must leave the multi handle before it is cleaned up, and the header list must
        // outlive the transfer that uses it.
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    CURL* handle() const { return easy_; }
    bool over() const { return transfer_->done || transfer_->cancelled; }

    // A write error stems from `receive` refusing data, hence the message about size. A 404 is
    // still `CURLE_OK` here: the status becomes 404, the error "HTTP status 404", and the body is
    // kept.
    void finish(CURLcode result) {
        if (result != CURLE_OK)
            return fail(result == CURLE_WRITE_ERROR ? "The reply is too large" : curl_easy_strerror(result));
        WebResponse& response = transfer_->response;
        response.status = static_cast<int>(get<long>(CURLINFO_RESPONSE_CODE));
        response.error = response.failed() ? fmt::format("HTTP status {}", response.status) : "";
        end();
    }

    /// The limits of time count on either clock, whichever is ahead: the virtual one runs ahead of the real one only
    /// while a stand-in in this process delays its answer on it.
    void fail_if_stalled() {
        const auto moved = get<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T) + get<curl_off_t>(CURLINFO_SIZE_UPLOAD_T);
        // A change in the byte total, in either direction of traffic, restarts the stall count on
        // both clocks.
        if (std::exchange(bytes_moved_, moved) != moved) {
            last_move_ = WallClock::now();
            last_move_on_clock_ = Clock::real_now();
        }
        const WebRequest& request = transfer_->request;
        const std::chrono::duration<double> idle = WallClock::now() - last_move_;
        const double now = Clock::real_now();
        // An exchange that `finish` ended in this pass is still in the list. Failing it now would
        // overwrite a response that the caller may already be reading.
        if (over()) return;
        if (std::max(idle.count(), now - last_move_on_clock_) > request.stall_seconds)
            return fail("The connection stalled");
        // libcurl enforces the same limit by the wall clock, so this covers the engine's clock and
        // reports it in the same words.
        if (request.timeout_seconds > 0 && now - begun_on_clock_ > request.timeout_seconds)
            return fail(curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
        // The hold gets the earlier deadline. With the last move at 100, a stall limit of 30, a
        // start at 90 and a timeout of 60, that is min(130, 150) = 130.
        double until = last_move_on_clock_ + request.stall_seconds;
        if (request.timeout_seconds > 0) until = std::min(until, begun_on_clock_ + request.timeout_seconds);
        transfer_->hold.limit(until);
    }

private:
    // `curl_easy_setopt` is variadic and converts nothing, so the argument must have the exact
    // type the option expects: `1L`, not `1`.
    template <class T>
    void set(CURLoption option, T value) {
        curl_easy_setopt(easy_, option, value);
    }
    // `T` must match the type libcurl writes for this item: `long` for the status, `curl_off_t`
    // for the sizes.
    template <class T>
    T get(CURLINFO what) const {
        T value{};
        curl_easy_getinfo(easy_, what, &value);
        return value;
    }

    // libcurl copies string options, so the temporary URL may go at once. It does not copy
    // `CURLOPT_POSTFIELDS`, which is why the body is a member. The URL predicate does not pick
    // '%', so that existing escapes are not chosen for escaping again.
    void set_target() {
        const WebRequest& request = transfer_->request;
        set(CURLOPT_URL, percent_escaped(request.url, [](unsigned char c) { return c <= ' ' || c > '~'; }).c_str());
        set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https") ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, long{request.method == "GET"});
        set(CURLOPT_MAXREDIRS, 5L);
        // A proxy named in the environment cannot reach this machine's loopback.
        if (is_loopback(request.url)) set(CURLOPT_PROXY, "");
        // Servers wait for the length of a POST or PUT, even when it is 0.
        if (!body_.empty() || request.method == "POST" || request.method == "PUT") {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
            set(CURLOPT_POSTFIELDS, body_.data());
        }
    }

    void set_headers() {
        const auto add = [this](const std::string& line) { headers_ = curl_slist_append(headers_, line.c_str()); };
        for (const auto& [name, value] : transfer_->request.headers) add(name + ": " + value);
        // A bare name keeps libcurl from adding a header of its own.
        for (const std::string name : {"Accept", "Content-Type", "Expect"}) {
            // A header set by the caller, in whatever case, is left as it is.
            if (!transfer_->request.header(name)) add(name + ":");
        }
        set(CURLOPT_HTTPHEADER, headers_);
    }

    /// Before the request goes out on the connection, so that a stand-in that answers it knows the hold by its ends.
    static int connected(void* self, char* server_address, char* client_address, int server_port, int client_port) {
        static_cast<Exchange*>(self)->transfer_->hold.connect(fmt::format("{}:{}", client_address, client_port),
                                                              fmt::format("{}:{}", server_address, server_port));
        return CURL_PREREQFUNC_OK;
    }

    static std::size_t receive(char* data, std::size_t, std::size_t size, void* self) {
        Transfer& transfer = *static_cast<Exchange*>(self)->transfer_;
        // Taking fewer bytes than offered makes libcurl abort with `CURLE_WRITE_ERROR`. A body of
        // exactly the limit still passes.
        if (transfer.response.body.size() + size > transfer.request.max_reply_bytes) return 0;
        transfer.response.body.append(data, size);
        return size;
    }

    // Replaces the whole response, so a partial body is dropped and the status is 0.
    void fail(std::string reason) {
        transfer_->response = {.error = std::move(reason)};
        end();
    }

    /// The routine may resume later, but the real work is over.
    void end() {
        // `done` comes first, so the result is already visible when the hold lets go. The response
        // must not be touched after this.
        transfer_->done = true;
        transfer_->hold.release();
    }

    CURLM* multi_;
    std::shared_ptr<Transfer> transfer_;
    // Declared after `transfer_`, from which it is initialised.
    std::string body_ = transfer_->request.body.text();
    CURL* easy_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    curl_off_t bytes_moved_ = 0;
    WallClock::time_point last_move_ = WallClock::now();
    double begun_on_clock_ = Clock::real_now();
    double last_move_on_clock_ = begun_on_clock_;
};

/// The thread on which everything about libcurl happens, its slow start included, so that no frame waits for it.
class NetworkThread {
public:
    static NetworkThread& get() {
        static NetworkThread thread;
        return thread;
    }

    // The stop is requested before the wake, so the loop sees it as soon as the poll returns
    // instead of sleeping on. The `jthread` then joins.
    ~NetworkThread() {
        thread_.request_stop();
        wake();
    }

    void start(std::shared_ptr<Transfer> transfer) {
        {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(transfer));
        }
        // Outside the block above, because `wake` locks the same mutex.
        wake();
    }

    void wake() {
        const std::lock_guard lock(mutex_);
        // Null until `run` has set libcurl up. No wake is lost by that, since the loop empties the
        // queue before its first poll.
        if (multi_) curl_multi_wakeup(multi_.get());
    }

private:
    void run(const std::stop_token& stop) {
        constexpr int stall_check_ms = 20;
        constexpr int idle_ms = 60'000;
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Set up without the lock, so that `start` never waits for libcurl, and then published
        // under it for `wake`.
        CURLM* multi = curl_multi_init();
        {
            const std::lock_guard lock(mutex_);
            multi_.reset(multi);
        }
        // Local to `run`, so that the remaining handles are removed before `multi_` is cleaned up.
        std::list<Exchange> exchanges;
        while (!stop.stop_requested()) {
            for (auto& transfer : take_waiting()) exchanges.emplace_back(multi, std::move(transfer));
            int count = 0;
            curl_multi_perform(multi, &count);
            while (const CURLMsg* ended = curl_multi_info_read(multi, &count)) {
                // The exchange stays in the list for now, as removing its handle would invalidate
                // the message being read.
                std::ranges::find(exchanges, ended->easy_handle, &Exchange::handle)->finish(ended->data.result);
            }
            for (Exchange& exchange : exchanges) exchange.fail_if_stalled();
            exchanges.remove_if([](const Exchange& exchange) { return exchange.over(); });
            // Sleeps until there is traffic, a wake or the time is up. While exchanges run, the
            // short limit keeps the stall checks coming.
            curl_multi_poll(multi, nullptr, 0, exchanges.empty() ? idle_ms : stall_check_ms, nullptr);
        }
    }

    std::vector<std::shared_ptr<Transfer>> take_waiting() {
        const std::lock_guard lock(mutex_);
        return std::exchange(waiting_, {});
    }

    // Guards `multi_` and `waiting_`.
    std::mutex mutex_;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{nullptr, curl_multi_cleanup};
    std::vector<std::shared_ptr<Transfer>> waiting_;
    // Last, so that the thread starts after the members it uses are built and is joined before
    // they are destroyed.
    std::jthread thread_{[this](const std::stop_token& stop) { run(stop); }};
};

}  // namespace

void wake_the_network_thread() { NetworkThread::get().wake(); }

// A refused request is done at once with status 0, which reads as a network failure, and does not
// reach the thread.
WebCall::WebCall(WebRequest request) : transfer_(std::make_shared<Transfer>(std::move(request))) {
    if (const char* fault = fault_of(transfer_->request)) {
        transfer_->response.error = fault;
        transfer_->done = true;
        transfer_->hold.release();
    } else {
        NetworkThread::get().start(transfer_);
    }
}

// Does not wait for the network thread, whose own share of the transfer keeps it alive until the
// exchange is dropped.
WebCall::~WebCall() {
    if (done()) return;
    transfer_->cancelled = true;
    transfer_->hold.release();
    NetworkThread::get().wake();
}

bool WebCall::done() const { return transfer_->done; }

void WebCall::await_suspend(Routine::Handle caller) {
    // Kept in a member, so that the wait lasts as long as the call it looks at.
    wait_ = until([this] { return done(); });
    wait_.await_suspend(caller);
}

// Moves the response out, so a call yields its result only once.
WebResponse WebCall::await_resume() { return std::move(transfer_->response); }

}  // namespace engine
