#include "engine/base/files.h"
#include "engine/scene/background.h"
#include "engine/web/web.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/backend/redaction.h"
#include "vexo/hub/backend/replies.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/connected_board.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/session.h"

namespace vexo {

using engine::WebRequest;
using engine::WebResponse;

WebRequest RestCalls::setup_www_rest_query(const std::string& rest_server_address, const std::string& rest_api_query,
                                           const std::string& HTTP_method, const std::string& json_string,
                                           bool setup_autentication_token, const std::string& http_protocol,
                                           const SetupRESTWWWHeader& setup_rest_www_header) {
    WebRequest www{.method = HTTP_method, .body = json_string};
    // Without a host the address stays empty, or the path's first name would be taken for one.
    if (!rest_server_address.empty()) www.url = http_protocol + rest_server_address + rest_api_query;
    if (!json_string.empty()) www.headers = {{"accept", "application/json"}, {"Content-Type", "application/json"}};
    if (setup_autentication_token) setup_rest_www_header(www);
    return www;
}

WebRequest RestCalls::setup_www_rest_query(const std::string& rest_api_query, const std::string& HTTP_method,
                                           const std::string& json_string, bool setup_autentication_token) const {
    return setup_www_rest_query(fields_.rest_server_address, rest_api_query, HTTP_method, json_string,
                                setup_autentication_token, fields_.httprotocol,
                                [this](WebRequest& www) { setup_rest_www_header(www); });
}

WebRequest RestCalls::setup_www_rest_query(const std::string& rest_api_query,
                                           std::vector<engine::FormSection> data) const {
    WebRequest www = setup_www_rest_query(rest_api_query, "POST");
    www.set_multipart(std::move(data));
    return www;
}

void RestCalls::setup_rest_www_header(WebRequest& www) const {
    www.set_header("Authorization", "Bearer " + session_.session_id);
}

engine::Routine RestCalls::send(WebRequest www, engine::Slot<WebResponse> reply) const {
    www.stall_seconds = fields_.stall_seconds;
    *reply = co_await engine::send(std::move(www));
}

engine::Routine RestCalls::execute_REST_query_and_reconnect_if_necessary(WebRequest www,
                                                                         engine::Slot<WebResponse> reply) {
    *reply = {};
    if (fields_.force_offline) co_return;

    co_await send(www, reply);
    if (reply->failed()) log_failure(*reply);
    if (status_in_body(*reply) == 401) {
        co_await rest_connect_coroutine();
        if (fields_.connection_success) {
            setup_rest_www_header(www);
            co_await send(std::move(www), reply);
            if (reply->failed()) {
                engine::log_info("After reconnection");
                log_failure(*reply);
            }
        }
    }
    HubFields::server_reachable = !reply->network_failure();
}

engine::Routine RestCalls::call_with_consent(const char* name, WebRequest www, engine::Slot<WebResponse> reply) {
    if (!kws_.may_send_data()) co_return;
    co_await engine::next_frame();
    if (!kws_.has_permission()) co_return;
    engine::log_info("{}", name);
    co_await execute_REST_query_and_reconnect_if_necessary(std::move(www), reply);
}

engine::Routine RestCalls::call_about_board(const char* name, WebRequest www, engine::Slot<WebResponse> reply) {
    if (!HubFields::server_reachable) co_return;
    co_await engine::next_frame();
    engine::log_info("{}", name);
    co_await execute_REST_query_and_reconnect_if_necessary(std::move(www), reply);
}

engine::Routine RestCalls::download_file(std::string url, std::string local_target_path, engine::Slot<bool> out_success,
                                         bool (*accepts)(engine::ByteView)) {
    co_await engine::next_frame();
    engine::Slot<WebResponse> reply;
    co_await send({.url = url}, reply);
    if (!reply->failed() && !is_answered(*reply)) *reply = {.error = fmt::format("HTTP status {}", reply->status)};
    if (!reply->failed() && accepts && !accepts(reply->bytes())) *reply = {.error = "Not the expected kind of file"};
    *out_success = false;
    if (reply->failed()) {
        engine::log_error("{}", reply->error);
    } else {
        co_await engine::in_background([&] { *out_success = engine::write_file(local_target_path, reply->body); });
    }
}

engine::Routine RestCalls::download_file_in_memory(std::string url, engine::Slot<engine::Bytes> out_memory,
                                                   engine::Slot<bool> out_success) {
    co_await engine::next_frame();
    engine::Slot<WebResponse> reply;
    co_await send({.url = url, .timeout_seconds = 5}, reply);
    *out_success = !reply->failed();
    if (*out_success) {
        out_memory->assign(reply->body.begin(), reply->body.end());
    } else {
        engine::log_info("{}", reply->error);
    }
}

void RestCalls::log_failure(const WebResponse& reply) const {
    // An error status is routine: it is how the backend says that it holds no save yet.
    engine::log_info("{}", reply.error);
    if (reply.network_failure()) return;
    if (const auto record = from_json<REST_Bad_Response>(reply.body, WrongType::ignore)) {
        engine::log_info("{}", without_secrets(record->ToString()));
    } else {
        engine::log_info("Failed to parse REST_Bad_Response\nnot a JSON object");
    }
    engine::log_info("download_handler.text:\n{}", without_secrets(reply.body));
}

std::string RestCalls::without_secrets(const std::string& text) const {
    std::vector<std::string> secrets = {session_.session_id, session_.board_signature, fields_.forced_sig,
                                        session_.parent_email};
    std::ranges::copy(kws_.secrets(), std::back_inserter(secrets));
    for (const Local_User_Data& user : fields_._users) secrets.push_back(user.pin);
    for (const REST_User_Data& user : fields_.synced_users) secrets.push_back(user.password);
    return redacted(text, secrets);
}

}  // namespace vexo
