#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vexo {

class Challenges;
class ConnectedBoard;
class Gallery;
class Paths;
class Saves;
struct HubFields;
struct Session;

/// What the debug console calls on the hub, by these names; developer_hooks.cpp does the work. The two that start
/// the hub's own routines, `sync_TEST` and `kws_ask_email_resend_debug`, are the hub's.
class DeveloperHooks {
public:
    struct Parts {
        engine::Component& owner;  ///< Owns the test listener of the save's upload.
        HubFields& fields;
        Session& session;
        const ConnectedBoard& board;
        const Paths& paths;
        Saves& saves;
        Gallery& gallery;
        Challenges& challenges;
    };

    explicit DeveloperHooks(const Parts& parts) : parts_(parts) {}

    void debug_battery() const;
    /// From now on `forced_sig` stands in for the board's signature.
    void FORCE_SIG();
    void test_read_save();
    /// Replaces the logged user's save.
    void test_store_save_game();
    void complete_challenge(int v);
    void complete_challenge_0() { complete_challenge(0); }
    void complete_challenge_1() { complete_challenge(1); }
    void complete_challenge_2() { complete_challenge(2); }
    void debug_duplicate_gallery_elements(int add_count) const;
    /// Retired: it sends nothing, and leaves its slot alone.
    engine::Routine rest_create_challenge_for_beta(std::string user_guid, std::string challenge_content,
                                                   engine::Slot<bool> success);

private:
    Parts parts_;
};

}  // namespace vexo
