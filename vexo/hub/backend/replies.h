#pragma once

#include "engine/web/request.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/records.h"

/// What a reply means.
namespace vexo {

/// Nothing when the call failed, or answered with something else.
template <class Record>
std::optional<Record> record_in(const engine::WebResponse& reply, WrongType wrong_type = WrongType::refuse) {
    return reply.failed() ? std::nullopt : from_json<Record>(reply.body, wrong_type);
}

template <class Record>
Listing list_in(const engine::WebResponse& reply, const char* key, std::vector<Record>& records) {
    return list_from_json(reply.failed() ? "" : std::string_view(reply.body), key, records);
}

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
