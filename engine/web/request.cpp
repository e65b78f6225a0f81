#include "engine/web/request.h"

#include <fmt/core.h>
#include <strings.h>

#include <algorithm>

#include "engine/base/guid.h"
#include "engine/web/escape.h"

namespace engine {
namespace {

auto named(std::string name) {
    return [name = std::move(name)](const auto& header) { return strcasecmp(header.first.c_str(), name.c_str()) == 0; };
}

std::string form_encoded(std::string_view text) {
    return percent_escaped(text, [](unsigned char c) {
        return c > 127 || !(std::isalnum(c) || std::string_view("-._~").find(c) != std::string_view::npos);
    });
}

std::string in_quotes(std::string_view text) {
    return '"' + percent_escaped(text, [](unsigned char c) { return c == '"' || c == '\r' || c == '\n'; }) + '"';
}

}  // namespace

std::optional<std::string> WebRequest::header(std::string_view name) const {
    const auto found = std::ranges::find_if(headers, named(std::string(name)));
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

void WebRequest::set_header(std::string name, std::string value) {
    std::erase_if(headers, named(name));
    headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::set_form(const Fields& fields) {
    body.clear();
    for (const auto& [name, value] : fields) {
        body += (body.empty() ? "" : "&") + form_encoded(name) + "=" + form_encoded(value);
    }
    set_header("Content-Type", "application/x-www-form-urlencoded");
}

void WebRequest::set_multipart(std::span<const FormSection> sections) {
    const std::string boundary = new_guid();
    body.clear();
    for (const FormSection& section : sections) {
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name={}", boundary, in_quotes(section.name));
        if (!section.file_name.empty()) body += "; filename=" + in_quotes(section.file_name);
        body += fmt::format("\r\nContent-Type: {}\r\n\r\n", section.content_type);
        body.append(section.content).append("\r\n");
    }
    body += fmt::format("--{}--\r\n", boundary);
    set_header("Content-Type", fmt::format("multipart/form-data; boundary=\"{}\"", boundary));
}

}  // namespace engine
