#pragma once

// Holds FilteredActivator and PausingActivator.

#include "engine/physics/collider.h"
#include "game/mechanics/gadgets/wiring/activator.h"
#include "game/mechanics/helpers/object_filter.h"

namespace game {

class ActivationVFX;
class Trigger_Tracker;

/// An activator that fires for the bodies that its filter accepts.
class FilteredActivator : public Activator {
public:
    Object_Filter filter;  ///< It accepts nothing at first.

    static void describe(engine::Describe<FilteredActivator>& type);

    /// From now on the tracker's filter stands in for its own.
    void share_filter_of(Trigger_Tracker& tracker);

protected:
    /// Never while it is disabled, nor for a collider without a body.
    bool accepts(const engine::Collider& other) const;

private:
    engine::Ref<Trigger_Tracker> filter_owner_;
};

/// A filtered activator that shows its object's effect as it fires, and may then rest for a while.
class PausingActivator : public FilteredActivator {
public:
    float inactiveTime = 0;  ///< Seconds of game time; 0 for no rest.
    engine::Event<> onInactiveTimeEnd;

    static void describe(engine::Describe<PausingActivator>& type);

protected:
    void on_create() override;
    /// `ready` is a member that is kept clear during the rest.
    void fire(bool& ready);

private:
    engine::Ref<ActivationVFX> impactVFX;
};

}  // namespace game
