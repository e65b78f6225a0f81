#pragma once

#include "engine/scene/component.h"

namespace game {

/// A scene's switch for the aids that tune gadgets: the log of impacts, and a `VFXTest` on the same object.
class DebugManager : public engine::Component {
public:
    static inline engine::Ref<DebugManager> instance;  ///< The first one created.

    bool isActive = false;

    static void describe(engine::Describe<DebugManager>& type);

    /// Nothing unless a manager exists and is active.
    static void PrintCollisionEnergy(const engine::Object& object, float energy,
                                     engine::Ref<engine::Object> other = {});

private:
    void on_create() override;
    void on_start() override;
};

}  // namespace game
