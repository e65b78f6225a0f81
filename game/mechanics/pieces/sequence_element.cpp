/*
 * Waits frame by frame for the interaction flag, then for the associated element to go through its
 * own wait, and last reports to the level's sequence through Interact. Destruction skips the
 * waiting and reports at once.
 */
#include "game/mechanics/pieces/sequence_element.h"

#include "engine/scene/describe.h"
#include "game/flow/levels/interaction_sequence.h"

namespace game {

void SequenceElement::describe(engine::Describe<SequenceElement>& type) {
    type.field("associatedElement", &SequenceElement::associatedElement);
    type.field("dependencies", &SequenceElement::dependencies);
    type.property("Interaction", &SequenceElement::interaction, &SequenceElement::set_Interaction);
}
ENGINE_TYPE(SequenceElement);

engine::Routine SequenceElement::StartWaitInteraction() {
    if (waiting) co_return;
    while (!interaction) {
        waiting = true;
        co_await engine::next_frame();
    }
    waiting = false;

    if (associatedElement) {
        const auto other = associatedElement->start_routine(associatedElement->StartWaitInteraction());
        // A routine that ended in its first step is no longer running, so there is nothing to
        // await.
        if (other.running()) co_await other;
    }
    Interact(this);
}

void SequenceElement::Interact(engine::Ref<SequenceElement>) {
    if (sequence) sequence->CheckLevelSequence(*this);
}

void SequenceElement::on_destroy() {
    waiting = false;
    Interact(this);
}

}  // namespace game
