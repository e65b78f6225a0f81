/*
 * Keeps the player's progress in two places: fields that the game reads directly, and keyed
 * entries in the tables of the save document. Scores, unlocked levels, hints and the first run are
 * written to both, while the flags of levels and elements live in the tables alone. Most level
 * arguments count within the current environment and become a global index before they pick a key
 * or an array entry, so envIndex has to be right before such a call. The first component created
 * becomes the shared instance, and it alone listens for login and logout and runs the timer that
 * retries failed saves.
 */
#include "game/flow/progress/tracked_infos.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/describe.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/progress/serializable_player_prefs.h"
#include "game/flow/state/game_manager.h"
#include "vexo/hub/logged_user.h"

namespace game {
namespace {

SerializablePlayerPrefs& document() { return SerializablePlayerPrefs::Instance(); }

// With 3 environments of 10 levels, the global indices run from 0 to 29.
bool is_level(int globalIndex) { return globalIndex >= 0 && globalIndex < TrackedInfos::level_count; }

bool is_environment(int env) { return env >= 0 && env < TrackedInfos::environment_count; }

// Gives keys such as Level_12_no_miss. These texts are stored in save games, so with another
// format the values saved under the old one would no longer be found.
std::string level_key(int index, std::string_view name) { return fmt::format("Level_{}_{}", index, name); }

std::string element_key(int env, int element) { return fmt::format("Env_{}Elem_{}_first_customize", env, element); }

std::string list_key(int env) { return fmt::format("{}_customList", env); }

/// Between two attempts at a save that failed, in real seconds.
constexpr double retry_seconds = 10;

/// The list without its entries of exactly this name.
std::string without(const std::string& list, const std::string& name) {
    // A list of nothing but white space counts as empty.
    if (list.find_first_not_of(" \t\r\n") == std::string::npos) return "";
    // The added "$" gives the first entry the same shape as the others, so a search for "$a$"
    // matches whole names and not the end of a longer one.
    std::string rest = "$" + list;
    const std::string entry = "$" + name + "$";
    // The closing "$" stays, because it opens the next entry. Removing a from "a$ab$a$" goes from
    // "$a$ab$a$" over "$ab$a$" to "$ab$", and the result is "ab$".
    for (std::size_t at; (at = rest.find(entry)) != std::string::npos;) rest.erase(at, entry.size() - 1);
    return rest.substr(1);
}

}  // namespace

void TrackedInfos::describe(engine::Describe<TrackedInfos>& type) {
    type.field("useInspectorData", &TrackedInfos::useInspectorData);
    type.field("gameDifficulty", &TrackedInfos::gameDifficulty);
    type.field("isArcadeLevel", &TrackedInfos::isArcadeLevel);
    type.field("levelIndex", &TrackedInfos::levelIndex);
    type.field("envIndex", &TrackedInfos::envIndex);
    type.field("envsUnlocked", &TrackedInfos::envsUnlocked);
    type.field("envLevelsUnlocked", &TrackedInfos::envLevelsUnlocked);
    type.field("envArcadeLevelsUnlocked", &TrackedInfos::envArcadeLevelsUnlocked);
    type.field("levelsBestScore", &TrackedInfos::levelsBestScore);
    type.field("hardLevelsBestScore", &TrackedInfos::hardLevelsBestScore);
    type.field("arcadeLevelCompleted", &TrackedInfos::arcadeLevelCompleted);
    type.field("totalGameover", &TrackedInfos::totalGameover);
    type.field("ballsFired", &TrackedInfos::ballsFired);
    type.field("targetsHit", &TrackedInfos::targetsHit);
    type.field("ballsMissed", &TrackedInfos::ballsMissed);
    type.field("hintCurrency", &TrackedInfos::hintCurrency);
    type.field("envElementIndex", &TrackedInfos::envElementIndex);
    type.field("envElementsUnlocked", &TrackedInfos::envElementsUnlocked);
    type.field("envElementSelected", &TrackedInfos::envElementSelected);
    type.field("firstRun", &TrackedInfos::firstRun);
    type.field("hardModeTutorialTriggered", &TrackedInfos::hardModeTutorialTriggered);
    type.field("objectDestroyed", &TrackedInfos::objectDestroyed);
    type.field("shotsSeries", &TrackedInfos::shotsSeries);
    type.field("levelsSeries", &TrackedInfos::levelsSeries);
    type.field("customizedElements", &TrackedInfos::customizedElements);
    type.field("sharedElements", &TrackedInfos::sharedElements);
    type.field("challengesCompleted", &TrackedInfos::challengesCompleted);
    type.field("achievementsCompleted", &TrackedInfos::achievementsCompleted);
    type.field("completionTime", &TrackedInfos::completionTime);
    type.field("tutorialPhase", &TrackedInfos::tutorialPhase);
    type.property("GameCompletion", &TrackedInfos::GameCompletion);
    type.method("NuboSave", &TrackedInfos::NuboSave);
    type.method("UnlockAll", &TrackedInfos::UnlockAll);
    // The document is a static that outlives the components. This replaces it with a blank one,
    // which has no session and nothing waiting for a save.
    type.on_new_world([] { document() = {}; });
}
ENGINE_TYPE(TrackedInfos);

void TrackedInfos::on_create() {
    if (!instance) instance = this;
    engine::make_persistent(object());
}

void TrackedInfos::on_start() {
    // Stands before the return below, so a later store that starts turns hints on as well.
    GameManager::instance->canHint = true;
    // A later store is ignored: were it to load and save too, it would write its own values over the player's.
    if (instance != this) return;
    vexo::LoggedUser::instance()->on_user_changed.add(*this, &TrackedInfos::OnUserLoggedIn);
    vexo::LoggedUser::instance()->on_user_pre_log_out.add(*this, &TrackedInfos::OnUserLoggedOut);
    // Waits in real seconds, so the retries go on while a paused game holds the clock's scale at
    // 0. The wait comes first, so nothing is tried right at the start.
    start_routine([this]() -> engine::Routine {
        for (;;) {
            co_await engine::real_seconds(retry_seconds);
            SaveIfUnsaved();
        }
    });
}

int TrackedInfos::GetInt(const std::string& key) { return document().GetInt(key); }
void TrackedInfos::SetInt(const std::string& key, int value) { document().SetInt(key, value); }
float TrackedInfos::GetFloat(const std::string& key) { return document().GetFloat(key); }
void TrackedInfos::SetFloat(const std::string& key, float value) { document().SetFloat(key, value); }
std::string TrackedInfos::GetString(const std::string& key) { return document().GetString(key); }
void TrackedInfos::SetString(const std::string& key, std::string value) { document().SetString(key, std::move(value)); }
bool TrackedInfos::HasKey(const std::string& key) { return document().HasKey(key); }

int& TrackedInfos::arcade_completion(int arcade_level) {
    // Arcade level 2 of environment 1 is entry 2 + 1 * 3 = 5. The at call throws for an index
    // outside the nine entries. The caller gets a reference and changes the entry in place, which
    // does not touch the save game's tables.
    return arcadeLevelCompleted.at(arcade_level + envIndex * arcade_levels_each);
}

std::string TrackedInfos::difficulty_key(int globalIndex, std::string_view flag) const {
    // Gives HardLevel_12_sprint in Hard and Level_12_sprint otherwise. It goes by the difficulty
    // of the moment, so a flag has to be read under the difficulty it was set in.
    return (is_hard() ? "Hard" : "") + level_key(globalIndex, flag);
}

void TrackedInfos::SaveCurrentLevelState() {
    // Needs a current level, as the pointer is used without a test.
    const Level& level = *LevelManager::GetCurrentLevel();
    SetInt(level_key(levelIndex, "fired"), level.ballsFired);
    SetInt(level_key(levelIndex, "missed"), level.ballsMissed);
    SetInt(level_key(levelIndex, "hitted"), level.targetsHit);
}

int TrackedInfos::GetLevelFired() const { return GetInt(level_key(levelIndex, "fired")); }
int TrackedInfos::GetLevelMiss() const { return GetInt(level_key(levelIndex, "missed")); }
int TrackedInfos::GetLevelHit() const { return GetInt(level_key(levelIndex, "hitted")); }

void TrackedInfos::SetLevelBestScore(int level, int newScore) {
    const int index = global_index(level);
    // The range test has to come first: outside the table GetLevelBestScore gives -1, which a
    // score of 0 would beat, and the write below would miss the array. An equal score changes
    // nothing, so a first result of 0 is not recorded as new.
    if (!is_level(index) || GetLevelBestScore(level) >= newScore) return;
    SetLevelHasNewScore(index, true);
    (is_hard() ? hardLevelsBestScore : levelsBestScore)[index] = newScore;
    SetInt(fmt::format("{}{}", is_hard() ? "Best_Hard_Score_" : "Best_Score_", index), newScore);
}

int TrackedInfos::GetLevelBestScore(int level, GameDifficulty difficulty) const {
    const int index = global_index(level);
    if (!is_level(index)) return -1;
    return (difficulty == GameDifficulty::Hard ? hardLevelsBestScore : levelsBestScore)[index];
}

// Takes a global index, while HasLevelNewScore takes a level of the current environment and
// converts it.
void TrackedInfos::SetLevelHasNewScore(int globalIndex, bool value) {
    if (is_level(globalIndex)) SetBool(difficulty_key(globalIndex, "new_score"), value);
}

bool TrackedInfos::HasLevelNewScore(int level) const {
    // Needs no range test: the setter writes no key outside the table, and a missing key reads as
    // false. The other level flags rely on the same.
    return GetBool(difficulty_key(global_index(level), "new_score"));
}

void TrackedInfos::SetLevelFirstComplete(int level, bool value) {
    if (is_level(global_index(level))) SetBool(level_key(global_index(level), "first_complete"), value);
}

bool TrackedInfos::GetLevelFirstComplete(int level) const {
    return GetBool(level_key(global_index(level), "first_complete"));
}

void TrackedInfos::SetLevelNoMiss(int level, bool value) {
    if (is_level(global_index(level))) SetBool(difficulty_key(global_index(level), "no_miss"), value);
}

bool TrackedInfos::GetLevelNoMiss(int level) const { return GetBool(difficulty_key(global_index(level), "no_miss")); }

void TrackedInfos::SetLevelSprint(int level, bool value) {
    const std::string key = difficulty_key(global_index(level), "sprint");
    // The presence of the key, not its value, tells that the level was sprinted before. The first
    // sprint finds no key and stores true, the second finds it and stores false, and so does any
    // after that. A call with false leaves the key as it is.
    if (value && is_level(global_index(level))) SetBool(key, !HasKey(key));
}

bool TrackedInfos::GetLevelSprint(int level) const { return GetBool(difficulty_key(global_index(level), "sprint")); }

void TrackedInfos::SetElementFirstCustomized(int element, bool value) {
    // The key depends on the current environment: element 2 of environment 1 is
    // Env_1Elem_2_first_customize.
    SetBool(element_key(envIndex, element), value);
}

bool TrackedInfos::GetElementFirstCustomized(int element) const { return GetBool(element_key(envIndex, element)); }

void TrackedInfos::SetLevelsUnlocked(int env, int value) {
    if (!is_environment(env)) return;
    // The field and the table must change together, since GetLevelsUnlocked reads the field while
    // the document is written from the table.
    envLevelsUnlocked[env] = value;
    SetInt(fmt::format("Env_Levels_Unlocked_{}", env), value);
}

int TrackedInfos::GetLevelsUnlocked(int env) const { return is_environment(env) ? envLevelsUnlocked[env] : -1; }

int TrackedInfos::GetLevelsCompleted() const {
    return static_cast<int>(std::ranges::count_if(levelsBestScore, [](int stars) { return stars > 0; }));
}

int TrackedInfos::SumCompletedArcadeLevels() const {
    return std::reduce(arcadeLevelCompleted.begin(), arcadeLevelCompleted.end());
}

// The cast comes before the division, which would otherwise drop the fraction: 7 levels won give
// 700 / 30, about 23.3.
float TrackedInfos::GameCompletion() const { return static_cast<float>(GetLevelsCompleted() * 100) / level_count; }

void TrackedInfos::IncreaseHintCurrency(int amount) { set_hint_currency(hintCurrency + amount); }

// Stops at zero: taking 5 from 3 leaves 0.
void TrackedInfos::DecreaseHintCurrency(int amount) { set_hint_currency(std::max(hintCurrency - amount, 0)); }

void TrackedInfos::set_hint_currency(int amount) {
    // Changed before the menu is refreshed, so that a refresh which reads the field finds the new
    // amount.
    hintCurrency = amount;
    Levels_Menu::UpdateHintUI();
    SetInt("Hint_Currency", hintCurrency);
}

void TrackedInfos::SetFirstRun(bool value) {
    firstRun = value;
    SetBool("First_Run", value);
}

void TrackedInfos::AddCustomizedElementToList(int env, const std::string& name) {
    // Taking the name out first moves a repeated one to the front instead of listing it twice:
    // adding a to "b$a$" gives "a$b$". A name must not contain "$", or it would read back as two
    // entries.
    const std::string list = name + "$" + without(GetCustomizedElementList(env), name);
    SetString(list_key(env), list);
    engine::log_info("List of env {}:{}", env, list);
}

std::string TrackedInfos::GetCustomizedElementList(int env) { return GetString(list_key(env)); }

std::string TrackedInfos::GetLastCustomizedElement(int env) {
    const std::string list = GetCustomizedElementList(env);
    // An empty list has no "$", so the whole of it, an empty text, is returned.
    // HasCustomizedElementToShow depends on that.
    return list.substr(0, list.find('$'));
}

void TrackedInfos::RemoveCustomizedElement(int env, const std::string& name) {
    // The test keeps an environment that never had a list from gaining an empty one in the save
    // game.
    if (HasKey(list_key(env))) SetString(list_key(env), without(GetCustomizedElementList(env), name));
}

void TrackedInfos::UnlockAll() {
    envsUnlocked = environment_count;
    // Fills the fields directly, because SetLevelsUnlocked would also write each value to the save
    // game's table.
    envLevelsUnlocked.fill(levels_each);
    envElementsUnlocked.fill(elements_each);
}

}  // namespace game
