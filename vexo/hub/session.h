#pragma once

#include <atomic>
#include <set>
#include <string>
#include <string_view>

namespace vexo {

/// What the board's login leaves for the calls that follow it: the session token, the board's signature, the parent's
/// address and the family that the login named. The hub holds one, and hands it to the parts that log in, sign their
/// requests or settle the family.
struct Session {
    /// The signature of a board that has none: 32 zero bytes.
    static constexpr std::string_view CLEAN_SIGNATURE = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";

    std::string session_id;       ///< Sent as the Bearer token.
    std::string board_signature;  ///< Base64 of the board's product key.
    std::string parent_email;
    std::string login_family_id;  ///< Differs from the hub's `family_id` when the board has gone to another family.
    std::atomic<bool> waiting_for_signature = false;  ///< Cleared on the board's thread.
    bool force_sig = false;                           ///< The hub's `forced_sig` stands in for the signature.
    std::set<std::string> accepted_completions;       ///< A list that was already on its way may still call these open.
};

}  // namespace vexo
