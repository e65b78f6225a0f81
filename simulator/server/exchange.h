#pragma once

#include <map>
#include <string>
#include <vector>

namespace sim {

/// One request as the routes see it.
struct Call {
    std::string method;
    std::string path;
    std::string origin;         ///< Scheme and host by which the client reached us, for the addresses in replies.
    std::string authorization;  ///< The header of that name.
    std::string body;
    std::map<std::string, std::string> form;  ///< The sections of a multipart body.
    std::vector<std::string> arguments;       ///< What each "*" of the route's pattern stood for.
    /// The connection's two ends, as "address:port".
    std::string client_end, server_end;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    bool cut = false;         ///< The connection closes before the body is complete.
    double drip_seconds = 0;  ///< Time between one byte of the body and the next. 0 sends it at once.
    bool endless = false;     ///< Blanks follow the body for as long as the client reads them.
    std::string location;     ///< Where a redirect leads.
};

/// Thrown by a route to answer with the backend's error body.
struct Refusal {
    int status;
    std::string message;
};

}  // namespace sim
