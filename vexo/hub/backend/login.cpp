#include "engine/base/device_info.h"
#include "engine/scene/component.h"
#include "protocol/device.h"
#include "sdk/components/nubo_info.h"
#include "vexo/hub/backend/replies.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/connected_board.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/session.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/saves.h"

namespace vexo {
namespace {

constexpr float key_timeout_seconds = 10;

std::string status_path(const std::string& signature) { return "/families/board/" + signature + "/status"; }

}  // namespace

const std::string& RestCalls::get_board_signature() const { return session_.board_signature; }
const std::string& RestCalls::get_parent_email() const { return session_.parent_email; }
void RestCalls::rest_connect() { owner_.start_routine(rest_connect_coroutine()); }

/// The key itself is read from `board_.dlv_info`, which has stored it by now.
void RestCalls::ProductKeysHandler(std::uint8_t /*keyID*/, engine::ByteView /*keyData*/) {
    session_.waiting_for_signature = false;
}

engine::Routine RestCalls::get_prod_key(engine::Slot<std::string> out_prod_key_b64) {
    engine::log_info("REQUEST SIGNATURE");
    const auto controller = board_.dlv_info ? board_.dlv_info->Controller() : nullptr;
    if (controller && controller->Nubo()) {
        const auto answers = controller->Nubo()->ProductInfo().OnKeys.subscribe(
            [this](std::uint8_t keyID, const auto& keyData) { ProductKeysHandler(keyID, keyData); });
        session_.waiting_for_signature = true;
        board_.dlv_info->LoadProductKey(0);
        for (float elapsed = 0; session_.waiting_for_signature && elapsed < key_timeout_seconds;) {
            elapsed += engine::Clock::real_delta();
            co_await engine::end_of_frame();
        }
    }
    engine::log_info("SIGNATURE OK");

    if (session_.force_sig) {
        *out_prod_key_b64 = fields_.forced_sig;
    } else {
        *out_prod_key_b64 =
            board_.dlv_info ? Saves::base64_encode_bytes(board_.dlv_info->ProductKey()) : Session::CLEAN_SIGNATURE;
    }
    if (*out_prod_key_b64 != Session::CLEAN_SIGNATURE) engine::mask_in_log(*out_prod_key_b64);
}

engine::Routine RestCalls::assign_board_signature_coroutine() {
    const engine::Slot<std::string> key;
    co_await get_prod_key(key);
    session_.board_signature = *key;
}

std::string RestCalls::get_board_id() const {
    const std::string huid = board_.dlv_info ? board_.dlv_info->HUID() : "";
    return huid.empty() ? std::string(20, '0') : huid;
}

REST_Connect RestCalls::login_request(const std::string& signature) const {
    const engine::DeviceIdentity& device = engine::device_identity();
    REST_Connect request{
        .game = {fields_.application_name, fields_.application_version, fields_.currency_name},
        .board = {.boardHuid = get_board_id(),
                  .batteryLevel = board_.get_battery_level(),
                  .isPowerSupplyPlugged = board_.is_battery_charging(),
                  .sig = signature},
        .device = {device.unique_id, device.model, device.name, device.type},
    };
    if (board_.dlv_info) {
        request.board.fwVersion = board_.dlv_info->FwVersion();
        request.board.hwVersion = board_.dlv_info->HwVersion();
        request.board.model = board_.dlv_info->ModelName();
        request.board.sn = board_.dlv_info->SerialNumber();
        request.board.MacAddress = board_.dlv_info->MAC_Address_str();
    }
    return request;
}

engine::Routine RestCalls::rest_connect_coroutine() { return log_in(session_.login_family_id.empty()); }

engine::Routine RestCalls::log_in(bool may_change_family) {
    const engine::Slot<std::string> signature;
    co_await get_prod_key(signature);
    const REST_Connect request = login_request(*signature);
    engine::Slot<engine::WebResponse> reply;
    co_await send(setup_www_rest_query("/players/loginboard", "POST", to_json(request), false), reply);

    fields_.connection_success = false;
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
    } else if (!may_change_family && result->familytoken != session_.login_family_id) {
        engine::log_error("the login failed: the board now belongs to another family");
    } else {
        engine::log_info("Form upload complete!");
        session_.session_id = result->token;
        session_.login_family_id = result->familytoken;
        fields_.connection_success = result->loginok;
        session_.parent_email = result->parentEmail;
        board_.board_id = request.board.MacAddress;
        // Once a family is settled, the paths depend on it, and only a synchronisation may change it.
        if (fields_.family_id.empty()) fields_.family_id = session_.login_family_id;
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
