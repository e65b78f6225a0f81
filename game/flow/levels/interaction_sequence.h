#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace game {

class Level;
class SequenceElement;

/// Watches the order in which the current level's elements are worked. It sits beside the level manager.
class InteractionSequence : public engine::Component {
public:
    engine::Ref<Level> levelToTrack;
    std::vector<engine::Ref<SequenceElement>> elements;

    void Initialize(Level& level);
    /// An element reports: out of order it loses the level, in order it takes its hint down. Reports are ignored
    /// while the level is torn down.
    void CheckLevelSequence(SequenceElement& se);
    /// False while a tracked element that `se` depends on has not reported in this attempt.
    bool CheckDependencies(const SequenceElement& se) const;
    bool IsSequenceElement(const engine::Object& go) const;

private:
    std::vector<engine::Ref<SequenceElement>> awaited_;
};

}  // namespace game
