#include "vexo/hub/backend/kws.h"

#include "engine/base/files.h"
#include "vexo/hub/backend/replies.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/front_end.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/session.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/saves.h"

namespace vexo {

using engine::WebRequest;
using engine::WebResponse;

bool KWS::may_send_data() const { return HubFields::server_reachable && has_permission_; }

namespace {

/// Set for as long as it lasts, also when the routine that holds it is stopped or an exception leaves it.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
};

}  // namespace

engine::Routine KWS::init() {
    co_await engine::next_frame();
    has_permission_ = false;
    // One parent's consent says nothing about another's children.
    if (std::exchange(device_family_, session_.login_family_id) != session_.login_family_id) device_id_ = -1;

    const engine::Slot<bool> success{false};
    co_await authenticate(success);
    if (!*success) {
        engine::log_error("failed to authenticate to KWS");
        co_return;
    }

    const std::string path = Paths::family_folder(device_family_) + "/" + file_name;
    if (engine::file_exists(path)) {
        if (const auto stored = from_json<KWS_JSON>(engine::read_text(path).value_or(""))) {
            device_id_ = stored->device_id;
        } else {
            engine::log_error("failed to read kws json to {} err: not the expected JSON", path);
        }
        co_return;
    }

    const engine::Slot<int> id{-1};
    co_await register_device(rest_calls_.get_parent_email(), id, success);
    if (*success && !engine::write_file(path, to_json(KWS_JSON{*id}))) {
        engine::log_error("failed to write kws json to {} err: the file cannot be stored", path);
    }
}

engine::Routine KWS::authenticate(engine::Slot<bool> success) {
    engine::log_info("authenticate");
    engine::mask_in_log(apiKey);
    engine::mask_in_log(credentials());
    WebRequest www =
        RestCalls::setup_www_rest_query(rest_server_address, "/oauth/token", "POST", "", false, http_protocol, {});
    www.set_form({{"grant_type", "client_credentials"}});
    www.set_header("Authorization", "Basic " + credentials());
    www.set_header("Accept", "application/json");

    engine::Slot<WebResponse> reply;
    co_await rest_calls_.send(std::move(www), reply);
    access_token_ = record_in<REST_Auth_Response>(*reply).value_or(REST_Auth_Response{}).access_token;
    engine::mask_in_log(access_token_);
    *success = !access_token_.empty();
}

engine::Routine KWS::register_device(std::string parent_email, engine::Slot<int> out_device_kws_id,
                                     engine::Slot<bool> success) {
    engine::log_info("register_device");
    *success = false;
    *out_device_kws_id = -1;

    if (const auto ask = front_end_.popup_manager.AskTrackingPermission) {
        const engine::Slot<bool> confirmed{false};
        const Raised asking(asking_);
        co_await ask(confirmed);
        if (!*confirmed) co_return;
    }

    const REST_Register_Device body{parent_email, "US", {PERMISSIONS.begin(), PERMISSIONS.end()}};
    engine::Slot<WebResponse> reply;
    co_await execute_REST_query(request("POST", "", to_json(body)), reply);
    const auto result = record_in<REST_Registration_Result>(*reply);
    if (!result || result->id < 0) co_return;
    *out_device_kws_id = device_id_ = result->id;
    *success = true;
}

engine::Routine KWS::query_permissions(engine::Slot<bool> success, engine::Slot<bool> permission) {
    engine::log_info("query_permissions");
    engine::Slot<WebResponse> reply;
    co_await execute_REST_query(request("GET", fmt::format("/{}/permissions", device_id_)), reply);
    const auto granted = record_in<REST_Query_Permissions>(*reply);
    *success = granted.has_value();
    *permission = granted && granted->nuboDashboard;
    if (!*success) co_return;
    engine::log_info("permissions: {}", *permission ? "True" : "False");
    has_permission_ = *permission;
}

engine::Routine KWS::request_email_resend(engine::Slot<bool> success) {
    engine::log_info("request_email_resend");
    *success = false;
    // The parent asked is the one of the family whose login this run holds, and that is the family on this device.
    if (session_.login_family_id.empty() || session_.login_family_id != fields_.family_id ||
        device_family_ != fields_.family_id) {
        engine::log_warning("not asking for the consent e-mail again: this run holds no login of family {}",
                            fields_.family_id);
        co_return;
    }
    engine::Slot<WebResponse> reply;
    co_await execute_REST_query(request("POST", fmt::format("/{}/review-permissions", device_id_)), reply);
    *success = is_answered(*reply);
}

engine::Routine KWS::request_email_resend(std::function<void(bool)> callback) {
    const engine::Slot<bool> success{false};
    co_await request_email_resend(success);
    if (callback) callback(*success);
}

engine::Routine KWS::execute_REST_query(WebRequest www, engine::Slot<WebResponse> reply) {
    co_await rest_calls_.send(std::move(www), reply);
    if (reply->failed()) {
        rest_calls_.log_failure(*reply);
    } else {
        engine::log_info("{}", rest_calls_.without_secrets(reply->body));
    }
    if (reply->network_failure()) HubFields::server_reachable = false;
}

void KWS::setup_rest_www_header(WebRequest& www) const { www.set_header("Authorization", "Bearer " + access_token_); }

WebRequest KWS::request(const std::string& method, const std::string& path, const std::string& json) const {
    return RestCalls::setup_www_rest_query(rest_server_address, "/v2/apps/" + appId + "/users" + path, method, json,
                                           true, http_protocol,
                                           [this](WebRequest& www) { setup_rest_www_header(www); });
}

std::string KWS::credentials() const { return Saves::base64_encode(clientId + ":" + apiKey); }

}  // namespace vexo
