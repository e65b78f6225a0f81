#pragma once

// Holds GUI_AchievementLine and GUI_AchievementList.

#include "engine/scene/template.h"
#include "game/flow/challenges/goal_line.h"

namespace engine::ui {
class ScrollView;
}

namespace game {

class GUI_AchievementLine : public GoalLine {
public:
    engine::Ref<engine::Object> checkmark;

    static void describe(engine::Describe<GUI_AchievementLine>& type);

    void Setup(const Challenge& achievement);
};

/// Lists every achievement anew whenever it is enabled.
class GUI_AchievementList : public engine::Component {
public:
    static inline engine::Ref<GUI_AchievementList> instance;  ///< The first one loaded.

    engine::Template achievementLineTemplate;
    engine::Ref<engine::Object> listContent;
    engine::Ref<engine::ui::ScrollView> scrollRect;

    static void describe(engine::Describe<GUI_AchievementList>& type);

    void Init();

private:
    void on_loaded() override;
    void on_enable() override { Init(); }
    engine::Routine hold_at_top();
};

}  // namespace game
