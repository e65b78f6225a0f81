/*
 * Keeps an achievement's flags and assignment token the same in memory and in the key/value store.
 * SetupListeners and LoadIsActive read back what the other methods wrote. Activate wipes the
 * previous run through Deactivate before it stores the new assignment.
 */
#include "vexo/hub/challenges/achievement.h"

#include "engine/base/log.h"

namespace vexo {

void Achievement::SetRedeemed() {
    redeemed = true;
    SaveBool("redeemed", true);
}

void Achievement::SetupListeners() {
    redeemed = LoadBool("redeemed", false);
    completed = LoadBool("completed", false);
}

void Achievement::Deactivate() {
    Reset();
    DisposeListeners();
    completed = redeemed = false;
    SaveBool("completed", false);
    SaveBool("redeemed", false);
    // A plain achievement keeps its isActive and only loses its progress and flags.
    if (isChallange) {
        isActive = false;
        SaveBool("active", false);
    }
    SaveData().Save();
}

void Achievement::Activate(std::string Guid) {
    engine::log_info("{}", Guid);
    // Stores both flags as false, so that SetupListeners below loads a fresh state and not the
    // last run's.
    Deactivate();
    isActive = true;
    SaveBool("active", true);
    guid = std::move(Guid);
    SaveString("guid", guid);
    SetupListeners();
    SaveData().Save();
}

void Achievement::LoadIsActive() {
    isActive = LoadBool("active", false);
    guid = LoadString("guid", "");
}

int Achievement::LoadInt(const std::string& key, int fallback) {
    if (!SaveData().HasKey(stored_key(key))) SaveInt(key, fallback);
    return SaveData().GetInt(stored_key(key));
}

std::string Achievement::LoadString(const std::string& key, const std::string& fallback) {
    if (!SaveData().HasKey(stored_key(key))) SaveString(key, fallback);
    return SaveData().GetString(stored_key(key));
}

}  // namespace vexo
