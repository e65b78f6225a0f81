#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vexo {

class Nubo;

/// What the debug console calls on the hub, by these names. `Nubo` holds them as a base; developer_hooks.cpp does the
/// work.
class DeveloperHooks {
public:
    void debug_battery() const;
    /// From now on `forced_sig` stands in for the board's signature.
    void FORCE_SIG();
    void sync_TEST();
    void test_read_save();
    /// Replaces the logged user's save.
    void test_store_save_game();
    void complete_challenge(int v);
    void complete_challenge_0() { complete_challenge(0); }
    void complete_challenge_1() { complete_challenge(1); }
    void complete_challenge_2() { complete_challenge(2); }
    void debug_duplicate_gallery_elements(int add_count) const;
    void kws_ask_email_resend_debug();
    /// Retired: it sends nothing, and leaves its slot alone.
    engine::Routine rest_create_challenge_for_beta(std::string user_guid, std::string challenge_content,
                                                   engine::Slot<bool> success);

private:
    Nubo& hub();
    const Nubo& hub() const;
};

}  // namespace vexo
