#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace game {

class InteractionSequence;

/// Tells the level's sequence, once, that its object has been worked: in the frame after it is marked, or when the
/// object is destroyed.
///
///     SequenceElement: {dependencies: [First switch]}
class SequenceElement : public engine::Component {
public:
    engine::Ref<InteractionSequence> sequence;               ///< Empty outside the level's list.
    engine::Ref<SequenceElement> associatedElement;          ///< It waits for that one to be marked as well.
    std::vector<engine::Ref<SequenceElement>> dependencies;  ///< Reporting before these loses the level.

    static void describe(engine::Describe<SequenceElement>& type);

    void set_Interaction(bool value) { interaction = value; }
    /// Run it on this element. It ends at once while another is waiting.
    engine::Routine StartWaitInteraction();
    /// `source` is not consulted.
    void Interact(engine::Ref<SequenceElement> source = {});

private:
    void on_destroy() override;

    bool interaction = false;
    bool waiting = false;
};

/// Marks the element, if there is one.
inline void mark_interaction(engine::Ref<SequenceElement> element) {
    if (element) element->set_Interaction(true);
}

}  // namespace game
