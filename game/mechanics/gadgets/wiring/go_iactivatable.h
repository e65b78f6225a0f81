#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "game/mechanics/gadgets/wiring/activation.h"

namespace game {

class SequenceElement;

/// The base of every gadget that acts when it is activated. It ties the action to the running level.
class GO_IActivatable : public engine::Component, public IActivatable {
public:
    static void describe(engine::Describe<GO_IActivatable>& type);

    /// Raises the level manager's `onActivateObject`.
    void activate(IActivator* activator) override;
    /// Marks the object's sequence element, and takes the object off the level's hints.
    void on_activation_end(bool stop) override;

protected:
    /// An override calls this first.
    void on_create() override;

    /// Once, at full volume.
    static void play_sound(std::string_view name);

    bool activated = false;  ///< An action is under way. It is the subclass's to keep.

private:
    engine::Ref<SequenceElement> se;
};

/// Takes the object off the current level's hints, if there is a level.
void skip_hint(engine::Object& object);

}  // namespace game
