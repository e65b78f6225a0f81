#pragma once

#include "engine/scene/component.h"

namespace game {

class TutorialInstance;
class UITutorialPanelManager;

/// Something that the step on its object shows. Elements of one `visualGroup` play together, and the next group waits
/// until each of them has reported its end.
class VisualTutorial : public engine::Component {
public:
    int visualGroup = 0;
    float delay = 0;          ///< Seconds before it shows.
    bool loop = false;        ///< It plays again on every pass through the groups.
    engine::Event<> OnStart;  ///< After `delay`.

    static void describe(engine::Describe<VisualTutorial>& type);

    virtual engine::Routine EnableCO() = 0;
    /// Gives back what it holds of the overlay.
    virtual void Disable() {}

protected:
    /// An override calls this too.
    void on_create() override;
    virtual void OnTutorialStarted() {}
    virtual void OnTutorialEnded() {}

    static UITutorialPanelManager& panel();
    /// Whether the overlay is its step's to draw on. A reset leaves the element running, so it asks after each wait.
    bool on_stage() const;
    void report_end();

private:
    engine::Ref<TutorialInstance> tutorialInstance;
};

}  // namespace game
