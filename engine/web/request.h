#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"

namespace engine {

/// One section of a multipart form: a text field, or with a file name, a file.
struct FormSection {
    std::string name;
    std::string content;
    std::string file_name;
    std::string content_type = "text/plain; encoding=utf-8";
};

/// Shared between copies and joined only on the network thread, so that a large upload costs a frame nothing.
class RequestBody {
public:
    RequestBody() = default;
    RequestBody(std::string text);
    explicit RequestBody(std::vector<std::string> pieces);

    std::string text() const;

private:
    std::shared_ptr<const std::vector<std::string>> pieces_;
};

/// What to ask of a server. It is a plain value, and can be sent any number of times: see web.h.
struct WebRequest {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    std::string url;  ///< Anything but http and https is a network failure.
    std::string method = "GET";
    Fields headers;
    RequestBody body;

    double timeout_seconds = 0;  ///< For the whole exchange, by the wall clock. 0 is none.
    double stall_seconds = 30;   ///< It fails when no byte has moved for this long.
    std::size_t max_reply_bytes = 64 << 20;

    /// Header names are compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
    void set_header(std::string name, std::string value);

    /// Each sets the body and its content type.
    void set_form(const Fields& fields);
    void set_multipart(std::vector<FormSection> sections);
};

/// How an exchange ended. One that never took place reads as a network failure.
struct WebResponse {
    int status = 0;                  ///< 0 unless a whole reply came.
    std::string error = "Not sent";  ///< Empty on success. It never holds the address's path.
    std::string body;

    /// The name lookup, connection, TLS, or a limit of time or size ended it.
    bool network_failure() const { return status == 0; }
    bool http_failure() const { return status >= 400; }
    bool failed() const { return network_failure() || http_failure(); }

    ByteView bytes() const { return bytes_of(body); }
};

}  // namespace engine
