#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/web/request.h"

namespace vexo {

class FrontEnd;
class RestCalls;
struct HubFields;
struct Session;

/// The client of the service that asks a parent, by e-mail, whether the family's data may leave the device.
class KWS {
public:
    static inline std::string http_protocol = "https://";
    static inline std::string rest_server_address;  ///< The service's host. While it is empty nothing is sent.
    static constexpr std::array<const char*, 1> PERMISSIONS = {"nuboDashboard"};
    /// Holds `device_id`, in the folder of the family that the login named.
    static constexpr const char* file_name = "kws.json";

    std::string appId;
    std::string clientId;
    std::string apiKey;  ///< A secret: it comes from the user's configuration, never from the content.

    KWS(const HubFields& fields, const Session& session, RestCalls& rest_calls, const FrontEnd& front_end)
        : fields_(fields), session_(session), rest_calls_(rest_calls), front_end_(front_end) {}
    static void describe(engine::Describe<KWS>& type);

    /// The parent had consented when the latest synchronisation asked.
    bool has_permission() const { return has_permission_; }
    /// Until this family's parent has been asked again, nothing goes out on the strength of an earlier answer.
    void forget_permission() { has_permission_ = false; }
    /// A child's data may leave the device: the backend can be reached, and the parent has consented.
    bool may_send_data() const;
    /// The service's id of this family; -1 until known.
    int device_id() const { return device_id_; }
    /// While the parent is asked to agree, which the start's deadline leaves out.
    bool asks_the_parent() const { return asking_; }

    /// Authenticates; then reads the family's id, or registers the family and stores it.
    engine::Routine init();
    engine::Routine authenticate(engine::Slot<bool> success);
    /// Waits for the player's confirmation first.
    engine::Routine register_device(std::string parent_email, engine::Slot<int> out_device_kws_id,
                                    engine::Slot<bool> success);
    engine::Routine query_permissions(engine::Slot<bool> success, engine::Slot<bool> permission);
    engine::Routine request_email_resend(engine::Slot<bool> success);
    engine::Routine request_email_resend(std::function<void(bool)> callback);

    /// A network failure clears `HubFields::server_reachable`. Nothing here sets it: that would undo a parent's
    /// refusal.
    engine::Routine execute_REST_query(engine::WebRequest www, engine::Slot<engine::WebResponse> reply);
    void setup_rest_www_header(engine::WebRequest& www) const;
    /// What the log must never show of this client.
    std::vector<std::string> secrets() const { return {access_token_, credentials(), apiKey}; }

private:
    engine::WebRequest request(const std::string& method, const std::string& path, const std::string& json = "") const;
    std::string credentials() const;

    const HubFields& fields_;
    const Session& session_;
    RestCalls& rest_calls_;
    const FrontEnd& front_end_;
    bool has_permission_ = false;
    int device_id_ = -1;
    bool asking_ = false;
    std::string device_family_;  ///< Whose id `device_id_` is.
    std::string access_token_;
};

}  // namespace vexo
