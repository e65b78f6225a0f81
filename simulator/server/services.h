#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "simulator/server/database.h"
#include "simulator/server/exchange.h"

namespace sim {

/// What the routes work on. The server's lock guards it.
struct Services {
    std::string folder;
    Database database;
    std::map<std::string, engine::Bytes> avatar_files;  ///< The default archive, by path.
    std::map<std::string, std::string> sessions;        ///< The family of each session token.
    std::string newest_session;
    std::set<std::string> consent_tokens;
};

struct Route {
    std::string_view name;  ///< What commands call it.
    std::string_view method;
    std::string_view pattern;  ///< Each "*" stands for as little as it can, slashes included.
    Reply (*serve)(Services&, const Call&);
};

/// The first that matches a call serves it.
std::span<const Route> routes();

/// Runs a route. A refusal, or a request body of the wrong form, becomes an error reply.
Reply serve(const Route& route, Services& services, const Call& call);
Reply error_reply(const Refusal& refusal);

/// The same reply inside an object of another form, as another version of the service might send it.
std::string with_wrong_shape(const std::string& body);
/// The same JSON with a value of another type under every key that has a plain one.
std::string with_wrong_types(const std::string& body);
/// A JSON object's reply that repeats, in a key of its own and in an error's message, all that the call carried: its
/// authorization, path, body and form, but for files; and again with every character escaped as JSON, and encoded as
/// in an address.
Reply with_echo(Reply reply, const Call& call);
/// The same JSON with ids that lead out of the data folder, and addresses of local files.
std::string with_hostile_ids(const std::string& body);

}  // namespace sim
