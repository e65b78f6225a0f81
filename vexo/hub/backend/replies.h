#pragma once

#include "engine/web/request.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/records.h"

/// What a reply means.
namespace vexo {

/// The one rule of every call: only a 200 carries the backend's answer. Any other success may come from something in
/// between, and says nothing of what the backend did: 202 only that it may do it later, 204 and 205 nothing at all. A
/// redirect that is not followed has not reached it, and one that is followed ends in a 200 of its own. Whatever counts
/// as done must also say so in the record that the route answers with, read by `record_in`, `list_in` or
/// `says_success`; a page, a blank or another record says nothing.
inline bool is_answered(const engine::WebResponse& reply) { return reply.status == 200; }

/// Nothing unless the backend answered with such a record.
template <class Record>
std::optional<Record> record_in(const engine::WebResponse& reply, WrongType wrong_type = WrongType::refuse) {
    return is_answered(reply) ? from_json<Record>(reply.body, wrong_type) : std::nullopt;
}

template <class Record>
Listing list_in(const engine::WebResponse& reply, const char* key, std::vector<Record>& records) {
    return list_from_json(is_answered(reply) ? std::string_view(reply.body) : "", key, records);
}

/// What the backend answers when it has done what it was asked.
inline bool says_success(const engine::WebResponse& reply) {
    return record_in<REST_Success>(reply).value_or(REST_Success{}).success;
}

/// The `statusCode` of a failed call's body, or 0. The backend means this one, and not the HTTP status, which may come
/// from a proxy.
inline int status_in_body(const engine::WebResponse& reply) {
    const auto record = reply.failed() ? from_json<REST_Bad_Response>(reply.body, WrongType::ignore) : std::nullopt;
    return record ? record->statusCode : 0;
}

/// These tell a picture from an error page that came with a good status, by its first bytes.
inline bool is_png_or_jpeg(engine::ByteView file) {
    return engine::text_of(file).starts_with("\x89PNG") || engine::text_of(file).starts_with("\xff\xd8\xff");
}
inline bool is_gif(engine::ByteView file) { return engine::text_of(file).starts_with("GIF8"); }

}  // namespace vexo
