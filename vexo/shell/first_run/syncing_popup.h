#pragma once

#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// Starts the hub's synchronisation at each opening, and shows the profiles when it has ended.
///
/// A synchronisation outlives the popup, which a lost board may close. The next one then waits for it.
class SyncingPopup : public BasePopup {
public:
    engine::Ref<engine::Object> trackingPopup;  ///< Asks an adult before the parent is written to.

    static void describe(engine::Describe<SyncingPopup>& type);

    /// Shows `trackingPopup` until it has been confirmed once.
    engine::Routine WaitConfirm();
    void ConfirmCallback() { permissionGranted = true; }
    void on_sync_complete(bool) { syncing_completed = true; }

private:
    void on_enable() override;
    void update() override;
    static engine::Routine sync_after(engine::RoutineHandle earlier, engine::Ref<SyncingPopup> popup, int opening);

    bool permissionGranted = false;
    bool syncing = false, syncing_completed = false;
    engine::RoutineHandle sync_;
    int openings_ = 0;
};

}  // namespace vexo
