/*
 * Builds the headers and bodies of web requests. The form and multipart setters each replace the
 * body and set the `Content-Type` that fits it, so the last call wins. A body is a list of pieces,
 * which lets large contents be moved in without joining them; `text` joins them on demand.
 */
#include "engine/web/request.h"

#include <fmt/core.h>
#include <strings.h>

#include <algorithm>

#include "engine/base/guid.h"
#include "engine/web/escape.h"

namespace engine {
namespace {

// Matches header names without regard to case. It holds its own copy of the name, so `set_header`
// can still move the original afterwards.
auto named(std::string name) {
    return [name = std::move(name)](const auto& header) { return strcasecmp(header.first.c_str(), name.c_str()) == 0; };
}

// A space becomes "%20", not "+": "a b&c" gives "a%20b%26c". Bytes above 127 are escaped one by
// one.
std::string form_encoded(std::string_view text) {
    return percent_escaped(text, [](unsigned char c) {
        return c > 127 || !(std::isalnum(c) || std::string_view("-._~").find(c) != std::string_view::npos);
    });
}

// A quote would end the value and a line break the header, so `a"b` becomes `"a%22b"`.
std::string in_quotes(std::string_view text) {
    return '"' + percent_escaped(text, [](unsigned char c) { return c == '"' || c == '\r' || c == '\n'; }) + '"';
}

}  // namespace

RequestBody::RequestBody(std::string text) : RequestBody(std::vector{std::move(text)}) {}

RequestBody::RequestBody(std::vector<std::string> pieces)
    : pieces_(std::make_shared<std::vector<std::string>>(std::move(pieces))) {}

std::string RequestBody::text() const {
    std::string text;
    if (!pieces_) return text;
    for (const std::string& piece : *pieces_) text += piece;
    return text;
}

std::optional<std::string> WebRequest::header(std::string_view name) const {
    const auto found = std::ranges::find_if(headers, named(std::string(name)));
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

void WebRequest::set_header(std::string name, std::string value) {
    std::erase_if(headers, named(name));
    headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::set_form(const Fields& fields) {
    std::string text;
    for (const auto& [name, value] : fields)
        text += (text.empty() ? "" : "&") + form_encoded(name) + "=" + form_encoded(value);
    body = std::move(text);
    set_header("Content-Type", "application/x-www-form-urlencoded");
}

void WebRequest::set_multipart(std::vector<FormSection> sections) {
    // Must not occur in any content, hence a new GUID each time.
    const std::string boundary = new_guid();
    std::vector<std::string> pieces;
    for (FormSection& section : sections) {
        const std::string file = section.file_name.empty() ? "" : "; filename=" + in_quotes(section.file_name);
        pieces.push_back(fmt::format("--{}\r\nContent-Disposition: form-data; name={}{}\r\nContent-Type: {}\r\n\r\n",
                                     boundary, in_quotes(section.name), file, section.content_type));
        pieces.push_back(std::move(section.content));
        // This line break belongs to the delimiter that follows, not to the content.
        pieces.emplace_back("\r\n");
    }
    // The two hyphens at the end close the body; without sections this line is all of it.
    pieces.push_back(fmt::format("--{}--\r\n", boundary));
    body = RequestBody(std::move(pieces));
    set_header("Content-Type", fmt::format("multipart/form-data; boundary=\"{}\"", boundary));
}

}  // namespace engine
