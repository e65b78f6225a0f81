/*
 * Runs a simulated backend whose answers can be bent by command. A call reaches answer() on a
 * worker thread, is matched against the route table, recorded, and then served from services_ or,
 * if its route has a fault, handed to answer_faultily(). command() parses one line and runs the
 * member it names, which may change the database, the sessions or the faults. Both hold mutex_
 * while they touch this state, except that a stalled call releases it to wait on healed_. Served
 * calls and commands end in store().
 */
#include "simulator/server/server.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <limits>
#include <ranges>
#include <sstream>

#include <zlib.h>

#include <ctime>

#include "engine/base/base64.h"
#include "engine/base/clock.h"
#include "engine/base/exchange_hold.h"
#include "engine/base/files.h"
#include "engine/base/guid.h"
#include "engine/base/zip.h"

namespace sim {
namespace {

constexpr const char* database_file = "/database.json";
constexpr std::string_view web_page =
    "<!DOCTYPE html><html><head><title>Welcome</title></head><body><p>Sign in to use this network.</p></body></html>";

// Runs before either listener exists, so a failure here stops the server before it opens a port.
// Sessions and consent tokens are not loaded, so clients have to log in again after a restart.
Services open_services(const std::string& folder) {
    const std::string archive = engine::content_path("nubo_default_avatars.zip");
    auto avatars = engine::read_zip(engine::read_bytes(archive).value_or(engine::Bytes{}));
    if (!avatars) throw std::runtime_error("cannot read " + archive);
    return {.folder = folder, .database = Database::load(folder + database_file), .avatar_files = std::move(*avatars)};
}

bool match(std::string_view pattern, std::string_view path, std::vector<std::string>& arguments) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == path;
    if (!path.starts_with(pattern.substr(0, star))) return false;
    for (std::size_t end = star; end <= path.size(); ++end) {
        arguments.emplace_back(path.substr(star, end - star));
        if (match(pattern.substr(star + 1), path.substr(end), arguments)) return true;
        // A failed attempt takes back its own entry, so after a false result the next route can be
        // tried with the same vector.
        arguments.pop_back();
    }
    return false;
}

// Returns the name held in the route table, not the caller's string, because faults_ keeps it as a
// string_view key after the command's words are gone.
std::string_view known_route(const std::string& name) {
    std::vector<std::string_view> names;
    for (const Route& route : routes()) {
        if (route.name == name) return route.name;
        names.push_back(route.name);
    }
    throw std::invalid_argument(fmt::format("there is no route '{}'; the routes are {}", name, fmt::join(names, ", ")));
}

int number_of(const std::string& word, std::string_view expected = "a number") {
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word has to be the number: 40x parses as 40 but stops at the x and is refused.
    // Reading *end is in bounds, since a std::string's data ends with a null character.
    if (error != std::errc{} || *end != '\0')
        throw std::invalid_argument(fmt::format("expected {}, not '{}'", expected, word));
    return number;
}

/// A raw DEFLATE stream, as the app writes its saves.
engine::Bytes deflated(engine::ByteView data) {
    z_stream stream{};
    // Negative window bits make zlib leave out its header and checksum.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("cannot deflate");
    // With deflateBound() bytes of room, one deflate() call with Z_FINISH can complete the stream,
    // so no loop is needed.
    engine::Bytes out(deflateBound(&stream, data.size()));
    stream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("cannot deflate");
    return out;
}

/// As the app writes its dates: 2024-03-05_14-07-09-42, in UTC.
std::string date_text(std::int64_t utc_microseconds) {
    const std::time_t seconds = utc_microseconds / 1'000'000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // Fixed widths, from the year down to hundredths, make string order the same as time order,
    // which put_save relies on. For 1'709'647'629'420'000 the last field is 170'964'762'942 % 100
    // = 42.
    return fmt::format("{:04}-{:02}-{:02}_{:02}-{:02}-{:02}-{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, utc_microseconds / 10'000 % 100);
}

}  // namespace

/// The words of a command. A name with blanks goes in double quotes.
class Server::Words {
public:
    explicit Words(std::string_view line) : stream_{std::string(line)} {}

    std::string next(std::string_view expected) {
        std::string word;
        if (!(stream_ >> std::quoted(word))) throw std::invalid_argument(fmt::format("expected {}", expected));
        return word;
    }
    // Takes quotes and inner blanks as they stand. When nothing is left the result is empty and
    // nothing is thrown.
    std::string rest() {
        std::string text;
        std::getline(stream_ >> std::ws, text);
        return text;
    }

private:
    std::istringstream stream_;
};

// Members are set up in their declared order, so the state and its mutex are ready before a
// listener can call back. stored_ starts as the loaded database's text, so store() writes nothing
// until something changes.
Server::Server(const std::string& folder, int port)
    : services_(open_services(folder)),
      stored_(services_.database.to_json()),
      elsewhere_(0,
                 [this](const Call& call) {
                     const std::lock_guard lock(mutex_);
                     authorizations_elsewhere_.push_back(call.authorization);
                     return Reply{.body = std::string(web_page), .content_type = "text/html"};
                 }),
      listener_(port, [this](Call call) { return answer(std::move(call)); }) {}

// Wakes stalled calls so that they can finish; otherwise their worker threads would still be
// waiting when the listener is destroyed.
Server::~Server() { command("heal"); }

std::vector<std::string> Server::calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> Server::session_tokens() const {
    const std::lock_guard lock(mutex_);
    return session_tokens_;
}

std::vector<std::string> Server::authorizations_elsewhere() const {
    const std::lock_guard lock(mutex_);
    return authorizations_elsewhere_;
}

Database Server::database() const {
    const std::lock_guard lock(mutex_);
    return services_.database;
}

// The first route in table order whose method and pattern fit takes the call. An unmatched call is
// not recorded; a matched one is recorded before its fault is looked up, so stalled and failed
// calls count too.
Reply Server::answer(Call call) {
    const auto route = std::ranges::find_if(routes(), [&](const Route& candidate) {
        return candidate.method == call.method && match(candidate.pattern, call.path, call.arguments);
    });
    if (route == routes().end()) return error_reply({404, "There is no such route"});

    std::unique_lock lock(mutex_);
    calls_.emplace_back(route->name);
    const auto stalls = [&] {
        const auto fault = faults_.find(route->name);
        return fault != faults_.end() && fault->second.kind == Fault::Kind::stall;
    };
    if (stalls()) {
        // While it stalls, a client in this process lets the virtual clock run, up to its own limits.
        const engine::WaivedHold waived(call.client_end, call.server_end, std::numeric_limits<double>::infinity());
        healed_.wait(lock, [&] { return !stalls(); });
    }
    // Looked up again, because wait() released the mutex and a command may have changed faults_.
    // If another fault replaced the stall, this call is answered with that one.
    const auto fault = faults_.find(route->name);
    return fault == faults_.end() ? serve_and_store(*route, call) : answer_faultily(fault->second, *route, call);
}

// Runs with the mutex held. The cases in the switch leave the database alone, apart from a refusal
// whose text is not found; the kinds that reach the default are served for real before their reply
// is spoiled.
Reply Server::answer_faultily(const Fault& fault, const Route& route, const Call& call) {
    using enum Fault::Kind;
    switch (fault.kind) {
    case canned: return fault.reply;
    case refuse: {
        const bool refused =
            call.path.find(fault.refused) != std::string::npos || call.body.find(fault.refused) != std::string::npos;
        return refused ? fault.reply : serve_and_store(route, call);
    }
    case says_no: return {.body = R"({"success":false,"message":"This is not taken"})"};
    case other_success: {
        Reply reply = serve_in_vain(route, call);
        reply.status = fault.status;
        // These two have no body.
        if (fault.status == 204 || fault.status == 205) reply.body.clear();
        return reply;
    }
    case redirect:
    case redirect_away: {
        // The path stays and at most the host changes. redirect_away leads to elsewhere_, whose
        // handler notes the Authorization header. A 304 names no location.
        const std::string host = fault.kind == redirect ? call.origin : elsewhere_.url();
        return {.status = fault.status,
                .content_type = "text/html",
                .location = fault.status == 304 ? "" : host + call.path};
    }
    case wrong_shape: {
        Reply reply = serve_in_vain(route, call);
        reply.body = with_wrong_shape(reply.body);
        return reply;
    }
    case html: return {.body = std::string(web_page), .content_type = "text/html"};
    case blank: return {.body = ""};
    case too_large: return {.body = std::string(50 << 20, 'x'), .content_type = "text/plain"};
    default: break;
    }
    // Everything else takes effect, which is the harder case for the client.
    Reply reply = serve_and_store(route, call);
    reply.cut = fault.kind == cut;
    reply.drip_seconds = fault.kind == drip ? 1 : 0;
    reply.endless = fault.kind == endless;
    if (fault.kind == empty) reply = {.body = "{}"};
    if (fault.kind == wrong_types) reply.body = with_wrong_types(reply.body);
    if (fault.kind == hostile) reply.body = with_hostile_ids(reply.body);
    if (fault.kind == echo) reply = with_echo(std::move(reply), call);
    return reply;
}

// serve() works on a copy, so a login answered this way returns a token that later calls do not
// know and refuse with a 401.
Reply Server::serve_in_vain(const Route& route, const Call& call) {
    Services scratch = services_;
    return serve(route, scratch, call);
}

Reply Server::serve_and_store(const Route& route, const Call& call) {
    const std::size_t sessions = services_.sessions.size();
    Reply reply = serve(route, services_, call);
    // A login shows as growth of the session map. The mutex keeps other calls and the expire
    // command out between the two counts.
    if (services_.sessions.size() > sessions) session_tokens_.push_back(services_.newest_session);
    return store() ? reply : error_reply({507, "The change was not stored"});
}

// Compares the full JSON text, so a call that changes nothing causes no write. After a failed
// write stored_ keeps the old text, and the next served call or command tries again.
bool Server::store() {
    std::string text = services_.database.to_json();
    if (text != stored_ && !engine::write_file(services_.folder + database_file, text)) return false;
    stored_ = std::move(text);
    return true;
}

// The members in this table run with mutex_ held, so they must not lock it or call command()
// themselves. If one throws, no waiter is woken and nothing is written, so words need checking
// before anything changes.
void Server::command(std::string_view line) {
    static const std::map<std::string, void (Server::*)(Words&)> commands = {
        {"consent", &Server::consent}, {"challenge", &Server::challenge},
        {"react", &Server::react},     {"remove", &Server::remove},
        {"expire", &Server::expire},   {"fail", &Server::fail},
        {"reply", &Server::reply},     {"heal", &Server::heal},
        {"expect", &Server::expect},   {"save", &Server::save},
        {"pin", &Server::pin},         {"move-boards", &Server::move_boards},
        {"refuse", &Server::refuse},
    };
    Words words(line);
    const std::string name = words.next("a command");
    const auto found = commands.find(name);
    if (found == commands.end()) {
        throw std::invalid_argument(fmt::format("the server has no command '{}'; it has {}", name,
                                                fmt::join(std::views::keys(commands), ", ")));
    }
    const std::lock_guard lock(mutex_);
    (this->*found->second)(words);
    healed_.notify_all();
    store();
}

void Server::consent(Words& words) {
    const std::string answer = words.next("grant or refuse");
    if (answer != "grant" && answer != "refuse") throw std::invalid_argument("expected grant or refuse");
    Database& database = services_.database;
    database.parents_consent = answer == "grant";
    for (auto& registration : database.registrations) registration.granted = database.parents_consent;
}

Database::Player& Server::child_named(const std::string& name) {
    auto& players = services_.database.players;
    const auto child = std::ranges::find(players, name, &Database::Player::nickname);
    if (child == players.end()) throw std::invalid_argument(fmt::format("the server knows no child named '{}'", name));
    return *child;
}

void Server::challenge(Words& words) {
    Database::Player& child = child_named(words.next("a child's name"));
    child.challenges.push_back({engine::new_guid(), words.next("the challenge's id")});
}

void Server::react(Words& words) {
    Database::Player& child = child_named(words.next("a child's name"));
    const std::string id = words.next("the challenge's id");
    const auto done =
        std::ranges::find_if(child.challenges, [&](const auto& c) { return c.message == id && c.isaccomplished; });
    if (done == child.challenges.end()) {
        throw std::invalid_argument(fmt::format("{} has not completed challenge {}", child.nickname, id));
    }
    done->emojiReaction = number_of(words.next("the emoji's number"));
    done->reaction_waiting = true;
}

void Server::remove(Words& words) {
    // A copy, because erasing moves or destroys the player it comes from. Comparing tokens spares
    // another child with the same nickname.
    const std::string token = child_named(words.next("a child's name")).playertoken;
    std::erase_if(services_.database.players, [&](const auto& player) { return player.playertoken == token; });
}

/// The payload is all that the command chooses: it need not be a save game at all.
void Server::save(Words& words) {
    Database::Player& child = child_named(words.next("a child's name"));
    const std::string how = words.next("plain or deflated");
    if (how != "plain" && how != "deflated") throw std::invalid_argument("expected plain or deflated");
    const std::string text = words.rest();
    const engine::Bytes bytes =
        how == "plain" ? engine::Bytes(text.begin(), text.end()) : deflated(engine::bytes_of(text));
    const std::int64_t now = engine::Clock::utc_microseconds();
    // The new token and time make this the newest save: put_save then ignores an upload with an
    // older savetime. The value is built in full before it replaces the one whose percentage it
    // reads.
    child.save = {.savegametoken = engine::new_guid(),
                  .savetime = date_text(now > 0 ? now : 0),
                  .payload = engine::base64_encode(bytes),
                  .completionPercentage = child.save.completionPercentage};
}

void Server::pin(Words& words) {
    Database::Player& child = child_named(words.next("a child's name"));
    child.password = words.next("a pin");
}

void Server::move_boards(Words& words) {
    // A session opened earlier for another family keeps that family and no longer finds its board;
    // the next login from the board gets the child's family.
    const std::string family = child_named(words.next("a child's name")).familytoken;
    for (auto& [signature, board] : services_.database.boards) board.familytoken = family;
}

void Server::expire(Words&) { services_.sessions.clear(); }

// A route has one fault at a time, and a later one replaces it.
void Server::set_fault(const std::string& route, const Fault& fault) {
    if (route != "all") {
        faults_[known_route(route)] = fault;
        return;
    }
    for (const Route& each : routes()) faults_[each.name] = fault;
}

void Server::fail(Words& words) {
    constexpr std::string_view ways =
        "an HTTP status, cut, stall, drip, endless, empty, wrong-types, hostile, echo, "
        "says-no, wrong-shape, html, blank or too-large";
    static const std::map<std::string, Fault::Kind> named = {
        {"cut", Fault::Kind::cut},
        {"stall", Fault::Kind::stall},
        {"drip", Fault::Kind::drip},
        {"endless", Fault::Kind::endless},
        {"empty", Fault::Kind::empty},
        {"wrong-types", Fault::Kind::wrong_types},
        {"hostile", Fault::Kind::hostile},
        {"echo", Fault::Kind::echo},
        {"says-no", Fault::Kind::says_no},
        {"wrong-shape", Fault::Kind::wrong_shape},
        {"html", Fault::Kind::html},
        {"blank", Fault::Kind::blank},
        {"too-large", Fault::Kind::too_large},
    };
    const std::string route = words.next("a route");
    std::string how = words.next(ways);
    if (named.contains(how)) return set_fault(route, {.kind = named.at(how)});

    // What is not a named way has to be a status: 302-away is cut to 302 and becomes
    // redirect_away. 500-away is refused, because only 300 to 399 can lead away.
    const bool away = how.ends_with("-away");
    if (away) how.resize(how.size() - std::string_view("-away").size());
    const int status = number_of(how, ways);
    if (status < 100 || status > 599 || (away && (status < 300 || status >= 400)))
        throw std::invalid_argument(fmt::format("expected {}, not '{}'", ways, how));
    if (status >= 200 && status < 300 && status != 200) {
        set_fault(route, {.kind = Fault::Kind::other_success, .status = status});
    } else if (status >= 300 && status < 400) {
        set_fault(route, {.kind = away ? Fault::Kind::redirect_away : Fault::Kind::redirect, .status = status});
    } else {
        set_fault(route, {.reply = error_reply({status, "Told to fail"})});
    }
}

/// As a backend refuses one record that it finds wrong, whenever it comes, and takes the others.
void Server::refuse(Words& words) {
    const std::string route = words.next("a route");
    const int status = number_of(words.next("an HTTP status"));
    // An empty mark would be found in every call, hence the check below. The mark is the rest of
    // the line, so it may hold blanks.
    std::string text = words.rest();
    if (text.empty()) throw std::invalid_argument("expected the text that marks the refused calls");
    set_fault(route, {.kind = Fault::Kind::refuse,
                      .reply = error_reply({status, "This record is refused"}),
                      .refused = std::move(text)});
}

void Server::reply(Words& words) {
    const std::string route = words.next("a route");
    set_fault(route, {.reply = {.status = number_of(words.next("an HTTP status")), .body = words.rest()}});
}

void Server::heal(Words&) { faults_.clear(); }

// Counts from the server's start, since no command clears calls_. A wrong count throws
// runtime_error, a badly written command invalid_argument.
void Server::expect(Words& words) {
    const std::string_view route = known_route(words.next("a route"));
    const int expected = number_of(words.next("a count"));
    if (const auto count = std::ranges::count(calls_, route); count != expected) {
        throw std::runtime_error(fmt::format("{} has been called {} times, not {}", route, count, expected));
    }
}

}  // namespace sim
