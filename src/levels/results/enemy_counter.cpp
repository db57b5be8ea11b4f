/*
 * Turns an enemy count of zero into a recorded victory and, eight seconds later, a call to the
 * score. OnStart saves the level's place and takes the first count; each later frame acts on the
 * previous count before it takes a new one. EndLevel runs again on every cleared frame, but a
 * latch lets its records, award and texts through once. TimeManager holds the clock's reading for
 * the award and the texts, and PointSystemManager takes over from StartResultScreen.
 */
#include "levels/results/enemy_counter.h"

#include "enemies/enemy_manager.h"
#include "engine/ui/text.h"
#include "frame/data.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "frame/ui/ui_manager.h"
#include "levels/dynamic_difficulty_manager.h"
#include "levels/results/point_system_manager.h"
#include "levels/results/weapon_image_swap.h"
#include "levels/time_manager.h"
#include "platform/analytics.h"
#include "platform/platform.h"
#include "player/fps_player.h"
#include "player/props/power_up.h"
#include "services/analytics_manager.h"

namespace cubeburst {
namespace {

constexpr float kResultDelay = 8; // seconds in which to gather the last cubes
constexpr float kLowHealth = 11;
constexpr int kLevelsBeforeExtras = 6;

/// How the HUD and the analytics name the level.
std::string LevelLabel() {
    const std::string& scene = SceneManagement::Name();
    const auto after = [&](std::size_t length) {
        // The start is held within the name because substr throws when it lies past the end; a
        // name that is too short gives an empty label.
        return scene.substr(std::min(length, scene.size()));
    };
    if (Contains(scene, "Sniper")) return "Sniper";
    // Skips the scene's name and one more character, then parses what follows: extra level 2 is
    // labelled 8. A tail that is not a number counts as 0 and gives 6.
    if (Contains(scene, SceneName::kExtraLevel))
        return std::to_string(ParseInt(after(SceneName::kExtraLevel.size() + 1)).value_or(0) +
                              kLevelsBeforeExtras);
    return after(SceneName::kLevel.size());
}

// Level 3 reads entry 2 of the reward tables. Level number 0 falls on entry 0 as level 1 does, so
// EndLevel tests the number itself before it awards anything.
int TableIndex() {
    return std::max(SceneManagement::GetLevelNum() - 1, 0);
}

} // namespace

COMPONENT(EnemyCounter) {
    FIELDS(discardOldEnemyAIAgents, banner, enemyCount, enemiesInLevel);
    // EndLevel schedules this operation by its name as a string, so a rename has to reach both
    // places.
    OPERATIONS(StartResultScreen);
    // The first count must see what the enemy managers found at their start.
    ORDER(10);
}

void EnemyCounter::OnStart() {
    UI = Locator::Get<UIManager>();
    player = Locator::Get<FPSPlayer>();
    manager = Locator::Get<EnemyManager>();
    if (const auto& hud = UIInformationManager::instance) SetText(hud->m_LevelText, LevelLabel());

    enemyCount = enemiesInLevel = CountEnemies();
    Preferences::SetInt(Pref::kKilled, enemyCount);
    Preferences::SetInt(Pref::kCurrentLevel, SceneManagement::Index());
    Preferences::SetInt(Pref::kNextLevel, SceneManagement::Index() + 1);
    Preferences::Save();

    // Read before play starts, because AwardWeapon may unlock the same weapon at the end and the
    // texts must tell an old weapon from a new one.
    m_ClockAlreadyBeaten = Data::GetBool(Pref::WeaponWon(TableIndex())) ||
                           Data::WeaponUnlocked(TimeManager::Reward(TableIndex()));
    // The sentence is made now, while the number is at hand; by the victory enemyCount has dropped
    // to zero.
    m_EnemiesKilled = fmt::format("You Killed {} Enemies", enemiesInLevel);
    m_LookControl = FindObject("TouchLooking");
}

void EnemyCounter::OnDestroy() {
    // The HUD goes on to the next level.
    if (resultsShown) Switch(m_LookControl, true);
}

// The test below uses the count from OnStart or the previous frame, so a level that starts without
// enemies is cleared on its first frame.
void EnemyCounter::OnFrame() {
    if (player && player->hitPoints < kLowHealth) PowerUp::NoPowerUp();
    // EndLevel dereferences both instances unchecked, so this guard has to stay ahead of it. In a
    // tutorial the count is not refreshed either.
    if (SceneManagement::IsTutorial() || !TimeManager::instance ||
        !DynamicDifficultyManager::instance)
        return;

    const bool cleared = enemyCount == 0 && SceneManagement::IsLevel();
    if (cleared) {
        EndLevel();
    } else if (UI) {
        Switch(UI->m_LevelCompleteCanvas, false);
    }
    // On from the clearing until StartResultScreen sets resultsShown.
    Switch(banner, cleared && !resultsShown);

    enemyCount = CountEnemies();
    if (const auto& hud = UIInformationManager::instance)
        SetText(hud->m_EnemyText, std::to_string(enemyCount));
}

std::vector<Ref<Object>> EnemyCounter::Counted() const {
    std::vector<Ref<Object>> counted;
    if (manager && !discardOldEnemyAIAgents) counted = manager->object().Children();
    if (NewEnemyManager::instance)
        std::ranges::copy(NewEnemyManager::instance->object().Children(), back_inserter(counted));
    return counted;
}

// With 3 older enemies and 2 new ones this gives 5, or 2 when the older ones are discarded.
// Counted applies the same condition to the older manager, and the two should change together.
int EnemyCounter::CountEnemies() const {
    const int older = manager && !discardOldEnemyAIAgents ? manager->Children() : 0;
    return older + (NewEnemyManager::instance ? NewEnemyManager::instance->enemiesNumber : 0);
}

void EnemyCounter::EndLevel() {
    TimeManager& goals = *TimeManager::instance;
    // From here to the latch the code repeats on each cleared frame, which does no harm since it
    // writes the stopped clock's values again.
    goals.m_LevelIndex = TableIndex();
    if (player) {
        player->StopClock();
        goals.m_MinutesToTest = player->m_CurrentMinutes;
        goals.m_SecondsToTest = player->m_CurrentSeconds;
    }
    // Reads the flag and clears it in one step, so a second cleared frame stops here.
    if (!std::exchange(m_SendOffLevelComplete, false)) return;

    CallAfter("StartResultScreen", kResultDelay);
    // An extra level has no place on the map, and so no progress and no weapon.
    const int level = SceneManagement::GetLevelNum();
    if (level > 0) RecordVictory(level);
    // RecordVictory takes its stars from the difficulty, so it runs before this step up.
    DynamicDifficultyManager::instance->IncrementDifficulty();
    ReportVictory();
    // At level number 0 the && skips AwardWeapon, which would otherwise hand out the reward of
    // entry 0.
    ShowOutcome(TableIndex(), level > 0 && AwardWeapon(TableIndex()));
}

void EnemyCounter::RecordVictory(int level) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->AddLevelTime(level - 1);
    const int stars = DynamicDifficultyManager::instance->GetDifficultyHighlight() + 1;
    // The best result stands: with 2 stars saved, a win worth 1 changes nothing.
    if (Preferences::GetInt(Pref::LevelStars(level)) < stars)
        Preferences::SetInt(Pref::LevelStars(level), stars);
    Preferences::SetInt(Pref::kLastLevelProgression, level);
    Preferences::SetInt(Pref::kLastLevelPlayed, level);
    Preferences::SetInt(Pref::kLocksChanged, 1);
    // Winning level 3 opens level 4, which is also what kNextLevelIndex then names.
    Preferences::SetInt(Pref::LevelUnlocked(level + 1), 1);
    Preferences::SetInt(Pref::kNextLevelIndex, level + 1);
}

void EnemyCounter::ReportVictory() const {
    const auto& counters = AnalyticsManager::Instance;
    if (!counters) return;
    Platform::Current().analytics->Record(
        fmt::format("Level{}Completed", LevelLabel()),
        {{"NumberOfDeaths", counters->m_NumberOfDeaths},
         {"NumberOfDeathWatches", counters->m_NumberOfDeathWatches},
         {"NumberOfAmmoWatches", counters->m_NumberOfAmmoWatches}});
}

/// Answers whether the weapon is the player's now.
bool EnemyCounter::AwardWeapon(int index) const {
    if (m_ClockAlreadyBeaten) return true;
    if (!TimeManager::instance->CompletedInTime()) return false;
    // An entry of Unarmed has nothing to unlock, but beating the clock still answers true.
    if (const WeaponID reward = TimeManager::Reward(index); reward != WeaponID::Unarmed)
        Data::WeaponUnlocked(reward, true);
    return true;
}

void EnemyCounter::ShowOutcome(int index, bool hasWeapon) const {
    const auto& hud = UIInformationManager::instance;
    if (!hud) return;
    const TimeManager& goals = *TimeManager::instance;
    SetText(hud->m_LevelCompleteEnemyText, m_EnemiesKilled);
    SetText(hud->m_LevelCompleteTimerText,
            "Mission time was: " + TimeManager::FormatTimeRequire(index));
    SetText(hud->m_LevelCompletedInTimeText,
            "You took: " + TimeManager::FormatTime(goals.m_MinutesToTest, goals.m_SecondsToTest));
    // The earlier ownership is tested first, because hasWeapon is true in that case as well.
    SetText(hud->m_LevelCompleteWeaponText,
            m_ClockAlreadyBeaten ? "You already have the permanent weapon"
            : hasWeapon          ? "You now have the permanent weapon"
                                 : "TRY AGAIN to unlock the permanent weapon");
    if (const Ref<WeaponImageSwap>& image = hud->m_CongratsWeaponImage) {
        // SetWeapon takes no arguments, so both fields are filled before the call.
        image->m_Index = index;
        image->m_WeaponUnlocked = hasWeapon;
        image->SetWeapon();
    }
}

void EnemyCounter::StartResultScreen() {
    const auto score = Locator::Get<PointSystemManager>();
    // levelcomplete is lowered once the score has been handed over, so a repeated call ends here.
    if (!score || !score->levelcomplete) return;
    // Takes the banner down on the next frame, and tells OnDestroy that the look control has to be
    // switched on again.
    resultsShown = true;
    Switch(m_LookControl, false);
    score->SetTimeBonusPoints();
    score->levelcomplete = false;
}

} // namespace cubeburst
