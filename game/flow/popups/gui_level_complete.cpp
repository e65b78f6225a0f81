/*
 * Presents the result of a level, pays its bananas and leads on to a replay, the next level, the
 * menu or the outro. Show() starts present(), which fills the normal or the arcade layout and
 * starts the timed star effects as routines on the menu. The buttons all pass through leave(),
 * which stops those routines and turns away further presses until the next result is up. The level
 * index kept by present() is what NextLevel() later goes by.
 */
#include "game/flow/popups/gui_level_complete.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/levels/enviroment_loader.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/localization/localization.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "game/tutorials/tutorial_manager.h"

namespace game {
namespace {

using engine::Color;

constexpr int last_level = LevelManager::MAX_LEVELS - 1;
constexpr int outro_bonus = 10;
constexpr int points_per_banana = 10;

TrackedInfos& progress() { return *TrackedInfos::instance; }

// Tells the result of the tutorial from that of an ordinary level: it gets its own title and
// offers neither a replay nor a next level.
bool after_tutorial_level() { return TutorialManager::CurrentPhase() == TutorialPhase::MAIN_MENU; }

// If an environment had 15 normal and 3 arcade levels, the one with index 2 would start after 36.
int levels_before_environment() {
    return (LevelManager::MAX_LEVELS + LevelManager::MAX_ARCADE_LEVELS) * progress().envIndex;
}

engine::Routine land_star(engine::Ref<engine::Animator> star, float delay) {
    // Off during the wait, so that the star's animator plays nothing before its turn.
    star->set_enabled(false);
    co_await engine::seconds(delay);
    star->set_enabled(true);
    star->play("StarRewardIn");
}

engine::Routine return_to_menu() {
    // Waited for, so that GoBack() switches screens only after the first fade has run.
    co_await FadeEffectManager::FadeEffect(Color::black, 0.5f, true);
    Levels_Menu::GoBack();
    FadeEffectManager::FadeEffect(Color::black, 0.5f, false);
}

}  // namespace

void GUI_LevelComplete::describe(engine::Describe<GUI_LevelComplete>& type) {
    type.field("levelCompletedTexts", &GUI_LevelComplete::levelCompletedTexts);
    type.field("levelCompleted", &GUI_LevelComplete::levelCompleted);
    type.field("ballsFired", &GUI_LevelComplete::ballsFired);
    type.field("ballsMax", &GUI_LevelComplete::ballsMax);
    type.field("timePassed", &GUI_LevelComplete::timePassed);
    type.field("timeMax", &GUI_LevelComplete::timeMax);
    type.field("ballsCheck", &GUI_LevelComplete::ballsCheck);
    type.field("timeCheck", &GUI_LevelComplete::timeCheck);
    type.field("rewardBananasTexts", &GUI_LevelComplete::rewardBananasTexts);
    type.field("stars", &GUI_LevelComplete::stars);
    type.field("bestStars", &GUI_LevelComplete::bestStars);
    type.field("nextLevelButton", &GUI_LevelComplete::nextLevelButton);
    type.field("replayLevelButton", &GUI_LevelComplete::replayLevelButton);
    type.field("poacherPositiveImage", &GUI_LevelComplete::poacherPositiveImage);
    type.field("poacherNegativeImage", &GUI_LevelComplete::poacherNegativeImage);
    type.field("normalGraphics", &GUI_LevelComplete::normalGraphics);
    type.field("arcadeGraphics", &GUI_LevelComplete::arcadeGraphics);
    type.field("backgroundImage", &GUI_LevelComplete::backgroundImage);
    type.field("normalHeight", &GUI_LevelComplete::normalHeight);
    type.field("arcadeHeight", &GUI_LevelComplete::arcadeHeight);
    type.field("normalSprite", &GUI_LevelComplete::normalSprite);
    type.field("hardSprite", &GUI_LevelComplete::hardSprite);
    type.property("mustRunOutro", [] { return mustRunOutro; });
    type.method("Replay", &GUI_LevelComplete::Replay);
    type.method("NextLevel", &GUI_LevelComplete::NextLevel);
    type.method("Back", &GUI_LevelComplete::Back);
    // Static values outlive a scene, so they are reset here for a new world.
    type.on_new_world([] { mustRunOutro = firstTime = false; });
}
ENGINE_TYPE(GUI_LevelComplete);

void GUI_LevelComplete::on_loaded() {
    if (!instance) instance = this;
}

// The upper bound counts the arcade places up to and including levelIndex, which needs them in
// ascending order. In the first environment, with places 4 and 9, index 3 is shown as 4 and index
// 4 as 6, because one arcade level now comes before it.
int GUI_LevelComplete::GetLevelIndex(int levelIndex) {
    const std::span places = LevelManager::instance->arcade_places(progress().envIndex);
    const auto arcade_before = std::ranges::upper_bound(places, levelIndex) - places.begin();
    return levels_before_environment() + static_cast<int>(arcade_before) + levelIndex + 1;
}

// The table gives the number of normal levels before this arcade level. In the first environment
// an entry of 4 for index 0 gives 4 + 0 + 1 = 5.
int GUI_LevelComplete::GetArcadeLevelIndex(int levelIndex) {
    const int normal_before =
        LevelManager::instance->arcadeLevelIndex.at(progress().envIndex).levelIndex.at(levelIndex);
    return levels_before_environment() + normal_before + levelIndex + 1;
}

void GUI_LevelComplete::Show(int levelIndex) {
    if (!instance) return;
    // Clears the stars of an earlier result. For a normal level, present() lights them again after
    // its three seconds.
    Levels_Menu::HideBestScore(*instance->normalGraphics);
    instance->leaving_ = true;  // Until the bananas are paid.
    instance->run(instance->present(levelIndex));
}

// Needs a living menu. Handles of finished routines stay in the list until leave() empties it.
void GUI_LevelComplete::run(engine::Routine routine) {
    routines_.push_back(Levels_Menu::instance->start_routine(std::move(routine)));
}

engine::Routine GUI_LevelComplete::present(int levelIndex) {
    co_await engine::end_of_frame();
    // From here to the payment there is no wait, so a button press cannot slip in between.
    leaving_ = false;
    GameManager::instance->SetCatapultMovement(false);
    const bool arcade = progress().isArcadeLevel;
    arcade ? ShowArcadeAchievedScore(levelIndex) : ShowAchievedScore(levelIndex);
    currentLevelIndex = levelIndex;
    // Leaving during this wait stops the routine, and the best score then stays hidden.
    co_await engine::seconds(3);
    if (!arcade) Levels_Menu::ShowBestScore(levelIndex, *normalGraphics);
}

void GUI_LevelComplete::lay_out(bool arcade, int levelIndex) {
    const bool won = LevelManager::IsLevelCompleted();
    backgroundImage->sprite = progress().is_hard() ? hardSprite : normalSprite;
    // Axis 1 is the vertical one, so only the height changes between the layouts.
    backgroundImage->object().get<engine::ui::Box>()->set_length(1, arcade ? arcadeHeight : normalHeight);
    normalGraphics->set_active(!arcade);
    arcadeGraphics->set_active(arcade);
    levelCompleted->set_active(true);
    poacherPositiveImage->set_active(!arcade && won);
    poacherNegativeImage->set_active(!arcade && !won);
    // Offered after a win only, and not on the last index, which has no successor in the
    // environment.
    nextLevelButton->set_active(won && levelIndex != last_level && !after_tutorial_level());
    replayLevelButton->set_active(!after_tutorial_level());
}

// The name is text and not a number, because the tutorial passes a translated word. It replaces
// the placeholder in each title.
void GUI_LevelComplete::set_title(bool won, const std::string& level_name) {
    const std::string title =
        Localization::getTranslation(won ? "$_._0134$LEVEL # COMPLETED! " : "$_._0135$LEVEL # FAILED! ");
    for (const TextRef& text : levelCompletedTexts) text->set_text(fill_placeholder(title, level_name));
}

// The bonus is added before the texts are set, so the player sees the sum that is credited: 15
// bananas show as +25 while the outro is due. Saving comes last, to include the new balance. A
// lost normal level does not come here and gets no bonus either.
void GUI_LevelComplete::pay(int bananas) {
    if (mustRunOutro) bananas += outro_bonus;
    for (const TextRef& text : rewardBananasTexts) text->set_text(fmt::format("+{}", bananas));
    progress().IncreaseHintCurrency(bananas);
    progress().NuboSave();
}

void GUI_LevelComplete::ShowAchievedScore(int levelIndex) {
    const Level& level = *LevelManager::GetCurrentLevel();
    lay_out(false, levelIndex);
    if (after_tutorial_level()) {
        set_title(true, Localization::getTranslation("$_._0902$TUTORIAL"));
    } else {
        set_title(level.levelCompleted, std::to_string(GetLevelIndex(levelIndex)));
    }

    ballsFired->set_text(fmt::format("{}/{}", level.ballsFired, level.levelParams.BallsSuggested()));
    timePassed->set_text(LevelManager::timePassedEndGameToString() + "/" + level.levelParams.timeSuggestedToString());
    const bool lost = GameManager::activeState == GameState::GAME_OVER;
    // An unearned check mark is made transparent and its object stays active.
    ballsCheck->color = !lost && LevelManager::kept_shots() ? Color::white : Color::clear;
    timeCheck->color = !lost && LevelManager::kept_time() ? Color::white : Color::clear;

    if (level.levelCompleted) {
        pay(level.givenBananas);
    } else {
        for (const TextRef& text : rewardBananasTexts) text->set_text("0");
    }
    AnimationStars();
    // On a first time the best stars have to wait for the animation started above, otherwise they
    // would give the result away.
    if (firstTime) {
        run(BestStartFirstTimeCO(levelIndex));
    } else {
        show_best_stars(LevelManager::GetBestScore(levelIndex));
    }
}

void GUI_LevelComplete::ShowArcadeAchievedScore(int levelIndex) {
    lay_out(true, levelIndex);
    if (!after_tutorial_level())
        set_title(LevelManager::IsLevelCompleted(), std::to_string(GetArcadeLevelIndex(levelIndex)));
    // Paid whether the arcade level was won or lost. The division drops the remainder, so a score
    // of 47 pays 4 bananas.
    pay(LevelManager::instance->currentArcadeScore / points_per_banana);
}

void GUI_LevelComplete::AnimationStars() {
    for (int i = 0; i < std::ssize(stars); ++i) {
        const bool earned = LevelManager::StarCheck(i);
        const auto effect = stars[i]->find("VFX");
        effect->set_active(earned);
        // Inactive images are included, so no part of the effect shows before its animation brings
        // it in.
        for (const auto& image : effect->get_all_in_children<engine::ui::Image>(engine::Inactive::include))
            image->set_alpha(0);
        if (!earned) continue;
        // The time follows from the star's place and not from the number earned: 1.5, 2 and 2.5
        // seconds. If only the first and third are earned, the pause between them remains. The
        // clip starts half a second before the sound.
        const float lands_at = 1.5f + 0.5f * static_cast<float>(i);
        AudioManager::I()->PlayDelayed(fmt::format("FX_Star_{:02}", i + 1), lands_at);
        run(land_star(stars[i]->get<engine::Animator>(), lands_at - 0.5f));
    }
    // Half a second after the third star, which lands at 2.5 seconds.
    if (LevelManager::CalculateStars() == 3) AudioManager::I()->PlayDelayed("FX_3Stars", 3, 0.3f);
}

// Begins with no best stars lit. One earned star gives a wait of 2 seconds and three give 3, half
// a second after the last landing when the stars are earned in order.
engine::Routine GUI_LevelComplete::BestStartFirstTimeCO(int levelIndex) {
    co_await engine::end_of_frame();
    show_best_stars(0);
    const bool tutorial = progress().GetSavedTutorialPhase() == TutorialPhase::MAIN_MENU;
    co_await engine::seconds(tutorial ? 3 : 1.5 + 0.5 * LevelManager::CalculateStars());
    show_best_stars(LevelManager::GetBestScore(levelIndex));
}

// Lights the first ones and turns the rest off. Zero hides the whole row, and a count beyond its
// length lights it all.
void GUI_LevelComplete::show_best_stars(int count) {
    for (int i = 0; i < std::ssize(bestStars); ++i) bestStars[i]->set_active(i < count);
}

// The exchange sets the flag and returns its old value, so a second press gets true and stops
// here. The flag stays set until present() clears it for the next result.
bool GUI_LevelComplete::leave() {
    if (std::exchange(leaving_, true)) return false;
    for (const auto& routine : std::exchange(routines_, {})) routine.stop();
    AudioManager::I()->StopSampleSpecial();
    return true;
}

// The level manager gets this as a callback and may call it late, so it holds a reference to the
// object and checks it first.
std::function<void()> GUI_LevelComplete::hide_later() {
    return [popup = engine::Ref(object())] {
        if (popup) popup->set_active(false);
    };
}

void GUI_LevelComplete::Replay() {
    if (!leave()) return;
    AudioManager::I()->ResetSources();
    Levels_Menu::PlayAnimTransition("LevelCompleteOut");
    LevelManager::instance->ReloadLevel(hide_later());
}

void GUI_LevelComplete::NextLevel() {
    if (!leave()) return;
    Levels_Menu::PlayAnimTransition("LevelCompleteOut");
    // lay_out() hides the button on the last level. Should the call come anyway, it leads back to
    // the menu, as there is no next index.
    if (currentLevelIndex >= last_level) {
        EnviromentLoader::instance->UnloadLastLevel();
        Levels_Menu::GoBack();
    } else {
        LevelManager::instance->NextLevel(hide_later());
    }
}

void GUI_LevelComplete::Back() {
    if (!leave()) return;
    // The outro takes the place of the way back, so the level is not unloaded here and the menu
    // music does not start.
    if (LevelManager::IsLevelCompleted() && progress().levelIndex == last_level && mustRunOutro) return start_outro();
    EnviromentLoader::instance->UnloadLastLevel();
    Levels_Menu::PlayAnimTransition("LevelCompleteOut");
    AudioManager::I()->Music("Music_Menu");
    // Started on the game manager and not through run(), so it is not among the routines that
    // leave() stops.
    GameManager::instance->start_routine(return_to_menu());
}

void GUI_LevelComplete::start_outro() {
    engine::log_info("{} <<< level best score", LevelManager::GetBestScore(last_level));
    if (TutorialManager::instance) engine::destroy_now(TutorialManager::instance->object());
    GameManager::LoadScene(fmt::format("Outro_{}", progress().envIndex));
    // Ends the bonus in pay(), and lets the next Back() go to the menu.
    mustRunOutro = false;
}

}  // namespace game
