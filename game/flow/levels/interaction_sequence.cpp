/*
 * Checks reports from a level's elements against their dependencies. `Initialize` fills two lists:
 * `elements` stays whole and answers who belongs, while `awaited_` loses each element that
 * reports. A report then either loses the level or moves its hints on.
 */
#include "game/flow/levels/interaction_sequence.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "game/flow/levels/level_manager.h"
#include "game/mechanics/pieces/sequence_element.h"

namespace game {
namespace {

bool holds(const std::vector<engine::Ref<SequenceElement>>& list, const SequenceElement* element) {
    // Null never matches, even if the list holds an empty reference.
    return element && std::ranges::any_of(list, [&](const auto& entry) { return entry.get() == element; });
}

}  // namespace

ENGINE_TYPE(InteractionSequence);

void InteractionSequence::Initialize(Level& level) {
    engine::log_info("Sequence Start");
    levelToTrack = level;
    elements.clear();
    for (const auto& object : level.interactionSequence) {
        if (const auto element = object ? object->get<SequenceElement>() : nullptr) elements.push_back(element);
    }
    awaited_ = elements;
    for (const auto& element : elements) {
        element->sequence = this;
        element->start_routine(element->StartWaitInteraction());
    }
}

void InteractionSequence::CheckLevelSequence(SequenceElement& se) {
    if (elements.empty() || !levelToTrack || !levelToTrack->active_and_enabled()) return;
    // Tested before membership, so an element outside the sequence can also lose the level if it
    // depends on one still awaited.
    if (!CheckDependencies(se)) return LevelManager::instance->LevelFailed(false);
    if (!holds(elements, &se)) return;
    std::erase(awaited_, engine::Ref(se));
    levelToTrack->SkipHint(se.object());
}

bool InteractionSequence::CheckDependencies(const SequenceElement& se) const {
    // With A and B awaited and B depending on A, B is refused until A has reported. Dependencies
    // outside the sequence never block.
    return std::ranges::none_of(se.dependencies, [this](const auto& needed) { return holds(awaited_, needed.get()); });
}

bool InteractionSequence::IsSequenceElement(const engine::Object& go) const {
    return holds(elements, go.get<SequenceElement>().get());
}

}  // namespace game
