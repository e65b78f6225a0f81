#include "engine/base/device_info.h"
#include "protocol/device.h"
#include "sdk/components/nubo_info.h"
#include "vexo/hub/backend/replies.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/saves.h"

namespace vexo {
namespace {

constexpr float key_timeout_seconds = 10;

std::string status_path(const std::string& signature) { return "/families/board/" + signature + "/status"; }

}  // namespace

RestCalls& RestCalls::instance() { return Nubo::instance->rest_calls(); }

const std::string& RestCalls::get_board_signature() const { return hub_.board_signature; }
const std::string& RestCalls::get_parent_email() const { return hub_.parent_email; }
void RestCalls::rest_connect() { hub_.start_routine(rest_connect_coroutine()); }

/// The key itself is read from `hub_.dlv_info`, which has stored it by now.
void RestCalls::ProductKeysHandler(std::uint8_t /*keyID*/, engine::ByteView /*keyData*/) {
    hub_.waiting_for_signature = false;
}

engine::Routine RestCalls::get_prod_key(engine::Slot<std::string> out_prod_key_b64) {
    engine::log_info("REQUEST SIGNATURE");
    const auto controller = hub_.dlv_info ? hub_.dlv_info->Controller() : nullptr;
    if (controller && controller->Nubo()) {
        const auto answers = controller->Nubo()->ProductInfo().OnKeys.subscribe(
            [this](std::uint8_t keyID, const auto& keyData) { ProductKeysHandler(keyID, keyData); });
        hub_.waiting_for_signature = true;
        hub_.dlv_info->LoadProductKey(0);
        for (float elapsed = 0; hub_.waiting_for_signature && elapsed < key_timeout_seconds;) {
            elapsed += engine::Clock::real_delta();
            co_await engine::end_of_frame();
        }
    }
    engine::log_info("SIGNATURE OK");

    if (hub_.force_sig) {
        *out_prod_key_b64 = hub_.forced_sig;
    } else {
        *out_prod_key_b64 =
            hub_.dlv_info ? Saves::base64_encode_bytes(hub_.dlv_info->ProductKey()) : Nubo::CLEAN_SIGNATURE;
    }
    if (*out_prod_key_b64 != Nubo::CLEAN_SIGNATURE) engine::mask_in_log(*out_prod_key_b64);
}

engine::Routine RestCalls::assign_board_signature_coroutine() {
    const engine::Slot<std::string> key;
    co_await get_prod_key(key);
    hub_.board_signature = *key;
}

std::string RestCalls::get_board_id() const {
    const std::string huid = hub_.dlv_info ? hub_.dlv_info->HUID() : "";
    return huid.empty() ? std::string(20, '0') : huid;
}

REST_Connect RestCalls::login_request(const std::string& signature) const {
    const engine::DeviceIdentity& device = engine::device_identity();
    REST_Connect request{
        .game = {hub_.application_name, hub_.application_version, hub_.currency_name},
        .board = {.boardHuid = get_board_id(),
                  .batteryLevel = hub_.get_battery_level(),
                  .isPowerSupplyPlugged = hub_.is_battery_charging(),
                  .sig = signature},
        .device = {device.unique_id, device.model, device.name, device.type},
    };
    if (hub_.dlv_info) {
        request.board.fwVersion = hub_.dlv_info->FwVersion();
        request.board.hwVersion = hub_.dlv_info->HwVersion();
        request.board.model = hub_.dlv_info->ModelName();
        request.board.sn = hub_.dlv_info->SerialNumber();
        request.board.MacAddress = hub_.dlv_info->MAC_Address_str();
    }
    return request;
}

engine::Routine RestCalls::rest_connect_coroutine() { return log_in(hub_.login_family_id_.empty()); }

engine::Routine RestCalls::log_in(bool may_change_family) {
    const engine::Slot<std::string> signature;
    co_await get_prod_key(signature);
    const REST_Connect request = login_request(*signature);
    engine::Slot<engine::WebResponse> reply;
    co_await send(setup_www_rest_query("/players/loginboard", "POST", to_json(request), false), reply);

    hub_.connection_success = false;
    const auto result = record_in<REST_Connection_Result>(*reply);
    // Also those of a reply that is refused: the server may repeat them later.
    if (const auto seen = from_json<REST_Connection_Result>(reply->body, WrongType::ignore)) {
        engine::mask_in_log(seen->token);
        engine::mask_in_log(seen->parentEmail);
    }
    if (reply->failed()) {
        log_failure(*reply);
    } else if (!result || !is_backend_family_id(result->familytoken)) {
        engine::log_error("the login failed: its reply names no valid family");
    } else if (!may_change_family && result->familytoken != hub_.login_family_id_) {
        engine::log_error("the login failed: the board now belongs to another family");
    } else {
        engine::log_info("Form upload complete!");
        hub_.session_id = result->token;
        hub_.login_family_id_ = result->familytoken;
        hub_.connection_success = result->loginok;
        hub_.parent_email = result->parentEmail;
        hub_.board_id = request.board.MacAddress;
        // Once a family is settled, hub_.paths depend on it, and only a synchronisation may change it.
        if (hub_.family_id.empty()) hub_.family_id = hub_.login_family_id_;
    }
}

engine::Routine RestCalls::rest_get_board_status(std::string signature, engine::Slot<bool> success,
                                                 engine::Slot<Server_Board_Status> board_status) {
    engine::Slot<engine::WebResponse> reply;
    co_await call_about_board("rest_get_board_status", setup_www_rest_query(status_path(signature), "GET"), reply);
    const auto status = record_in<REST_Board_Status>(*reply);
    *success = status.has_value();
    if (status) *board_status = *status;
}

engine::Routine RestCalls::rest_confirm_board(std::string signature, engine::Slot<bool> success) {
    const std::string body = R"({ "confirmed" : true, "known":true, "result":"" })";
    engine::Slot<engine::WebResponse> reply;
    co_await call_about_board("rest_confirm_board", setup_www_rest_query(status_path(signature), "PUT", body), reply);
    *success = says_success(*reply);
}

}  // namespace vexo
