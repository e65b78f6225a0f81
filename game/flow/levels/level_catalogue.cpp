/*
 * Turns environment and level indices into names, templates and goals. `LoadEnv` stores the index
 * and the folder name first, because both template loaders build their paths from them. The other
 * lookups then read the lists it filled, which hold one environment at a time.
 */
#include <array>

#include "game/flow/levels/level_manager.h"
#include "game/flow/localization/localization.h"
#include "game/flow/progress/tracked_infos.h"

namespace game {
namespace {

struct Environment {
    std::string_view folder, shown_name;
};
// The position in this table is the environment index, so the order matters.
constexpr std::array<Environment, TrackedInfos::environment_count> environments{{
    {"entrance", "$_._0005$GATEWAY"},
    {"core", "$_._0006$GLADE"},
    {"tree", "$_._0007$TREE OF LIFE"},
}};

const Environment* find_environment(int index) {
    // Null for an index outside the table; the name lookups turn that into an empty string.
    return index >= 0 && index < std::ssize(environments) ? &environments[index] : nullptr;
}

/// All of "Level 1" to "Level `count`", or none.
std::vector<engine::Template> load_numbered(const std::string& folder, std::size_t count) {
    std::vector<engine::Template> levels;
    for (std::size_t number = 1; number <= count; ++number) {
        levels.push_back(engine::Template::find(fmt::format("{}/Level {}", folder, number)));
        // One gap discards the whole set: with a count of 3 and no "Level 2", the result is empty.
        // A filled list therefore has exactly `count` entries, with "Level 1" at index 0.
        if (!levels.back()) return {};
    }
    return levels;
}

ScoreParameters parameters_of(const engine::Template& source) {
    const auto level = source.read<Level>();
    // A template without a `Level` gets default goals.
    return level ? level->levelParams : ScoreParameters{};
}

}  // namespace

void LevelManager::LoadEnv(int envIndex) {
    // Leaves before anything is stored, so the previous environment stays in place.
    if (envIndex < 0) return engine::log_error("LoadEnv - Negative environment index!");
    TrackedInfos::instance->envIndex = envIndex;
    currentEnv = GetEnvironmentName(envIndex);
    levelsUnlocked = TrackedInfos::instance->GetLevelsUnlocked(envIndex);
    instance->LoadLevelsTemplates();
    instance->LoadArcadeLevelsTemplates();
}

std::string LevelManager::GetEnvironmentName(int envIndex) {
    const Environment* environment = find_environment(envIndex);
    return environment ? std::string(environment->folder) : "";
}

std::string LevelManager::GetTrueEnvironmentName(int envIndex) {
    const Environment* environment = find_environment(envIndex);
    return environment ? Localization::getTranslation(environment->shown_name) : "";
}

void LevelManager::LoadLevelsTemplates() {
    engine::log_info("CURRENT ENV --> {}", currentEnv);
    levelTemplates = load_numbered(fmt::format("{}/{}", levelsPath, currentEnv), MAX_LEVELS);
}

void LevelManager::LoadArcadeLevelsTemplates() {
    const int env = TrackedInfos::instance->envIndex;
    // Folders count from one, so environment 0 reads "arcade/env1". The table of places sets how
    // many levels are expected, one for each place.
    arcadeLevelTemplate = load_numbered(fmt::format("{}/arcade/env{}", levelsPath, env + 1), arcade_places(env).size());
}

std::span<const engine::Template> LevelManager::AllLevels() {
    // A view into the manager's own list. Do not keep it across `LoadEnv`, which replaces that
    // list.
    return instance ? instance->levelTemplates : std::span<const engine::Template>();
}

ScoreParameters LevelManager::Parameters(int levelIndex) {
    return parameters_of(instance->levelTemplates.at(levelIndex));
}

// The unnamed flag only selects this arcade overload; its value is ignored.
ScoreParameters LevelManager::Parameters(int levelIndex, bool) {
    return parameters_of(instance->arcadeLevelTemplate.at(levelIndex));
}

std::unique_ptr<Level> LevelManager::GetArcadeLevel(int levelIndex) {
    return instance->arcadeLevelTemplate.at(levelIndex).read<Level>();
}

int LevelManager::Environments() { return TrackedInfos::instance->envsUnlocked; }

// Only stores the choice; nothing is loaded here.
void LevelManager::set_LevelToLoad(int levelIndex) { TrackedInfos::instance->levelIndex = levelIndex; }

std::span<const int> LevelManager::arcade_places(int envIndex) const {
    if (envIndex < 0 || envIndex >= std::ssize(arcadeLevelIndex)) return {};
    return arcadeLevelIndex[envIndex].levelIndex;
}

std::span<const int> LevelManager::arcade_places() const {
    // Empty until the arcade templates are loaded, so `CheckIfNextLevelIsArcade` cannot lead to a
    // level that has no template.
    return arcadeLevelTemplate.empty() ? std::span<const int>() : arcade_places(TrackedInfos::instance->envIndex);
}

}  // namespace game
