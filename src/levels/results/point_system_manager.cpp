/*
 * Adds up a level's score and hands a copy of it to the result screen. StartSystem loads the saved
 * scores and fixes the level bonus, and SetEnemyBlockPoints adds to the cube points during play.
 * SetTimeBonusPoints closes the sum in a fixed order of time, difficulty, total and high score,
 * then opens the screen. UIPoitSystemController finds the manager through the Locator and copies
 * its results when asked, so it has to be asked again after a change.
 */
#include "levels/results/point_system_manager.h"

#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/utility/index_utility.h"
#include "levels/dynamic_difficulty_manager.h"
#include "levels/results/result_screen_controller.h"
#include "player/fps_player.h"

namespace cubeburst {
namespace {

constexpr float kSecondsThatDouble = 100; // so many seconds to spare double the points
constexpr float kMediumShare = 0.25f;
constexpr float kGoldPerPoint = 0.01f;
constexpr float kRearmSeconds = 5;

} // namespace

COMPONENT(PointSystemManager) {
    FIELDS(PointsForEnemyBlock, PointsForLevel, resultScreen);
    FIELDS(EnemyBlocksCollected, CollectingEnemyBlocks, LevelFinishBonus, TimeCompletionBonus,
           DifficultyBonus, TotalPoints, Gold, highScore, overallScore, isHighScore, currentLevel,
           dificultyLevel, levelcomplete, levelEndTriggered);
    OPERATIONS(StartSystem, SetEnemyBlockPoints, SetTimeBonusPoints, OpenResultScreen,
               LoadUIScoreCanvas, ActiveResultScreen, LevelIsComplete);
}

void PointSystemManager::OnCreate() {
    // EnemyCounter and UIPoitSystemController look the manager up through the Locator, and so
    // depend on this entry.
    Locator::Add(*this);
}

void PointSystemManager::StartSystem() {
    // A missing partner ends the set-up here, and the level bonus then stays at zero.
    if (!Locator::Fetch(player) || !Locator::Fetch(launchController)) return;
    dynamicDifficulty = launchController->Get<DynamicDifficultyManager>();
    if (!dynamicDifficulty) return;
    GetSavedScores();
    // SetLevelFinishBonus uses currentLevel as its index, so the level is read first.
    GetCurrentLevel();
    SetLevelFinishBonus();
}

int PointSystemManager::GetHighScore() {
    return Preferences::GetInt(Pref::kHighScore);
}

int PointSystemManager::GetOverallScore() {
    return Preferences::GetInt(Pref::kOverallScore);
}

void PointSystemManager::SetHighScore(int score) {
    Preferences::SetInt(Pref::kHighScore, score);
}

void PointSystemManager::SetOverallScore(int score) {
    Preferences::SetInt(Pref::kOverallScore, score);
}

void PointSystemManager::GetSavedScores() {
    highScore = GetHighScore();
    overallScore = GetOverallScore();
}

void PointSystemManager::GetCurrentLevel() {
    currentLevel = SceneManagement::GetLevelNum();
}

void PointSystemManager::SetLevelFinishBonus() {
    if (PointsForLevel.empty()) return;
    // With the six default entries, level 9 becomes index 5 and earns 7900. The clamped number
    // overwrites currentLevel.
    currentLevel = IndexUtility::Clamp(PointsForLevel, currentLevel);
    LevelFinishBonus = PointsForLevel[currentLevel];
}

void PointSystemManager::SetEnemyBlockPoints() {
    ++EnemyBlocksCollected;
    CollectingEnemyBlocks += PointsForEnemyBlock;
}

void PointSystemManager::SetTimeBonusPoints() {
    // Nothing sets this latch again, not even LevelIsComplete, so the bonuses are added once in
    // the component's life.
    if (!std::exchange(doItOnce, false)) return;
    // Fetches the true number again, since the level bonus may have clamped it and the result
    // screen prints it.
    GetCurrentLevel();
    // A countdown at 2:05 gives 125 seconds. Without a player there is no time bonus.
    const int secondsLeft =
        player ? player->countingDownMinutes * 60 + player->countingDownSeconds : 0;
    const float share = static_cast<float>(secondsLeft) / kSecondsThatDouble;
    // 300 cube points and a level bonus of 700 with 50 seconds left give 0.5 * 1000 = 500.
    TimeCompletionBonus =
        RoundToInt(share * static_cast<float>(CollectingEnemyBlocks + LevelFinishBonus));
    // The difficulty bonus is a share of a subtotal that already holds the time bonus, and the
    // total needs both, so the order matters.
    SetDifficultyBonus();
    SetTotalPoints();
    // Equalling the old high score does not count as a new one.
    if (highScore < TotalPoints) {
        highScore = TotalPoints;
        isHighScore = true;
        SetHighScore(highScore);
    }
    OpenResultScreen();
}

void PointSystemManager::SetDifficultyBonus() {
    if (!dynamicDifficulty) return;
    dificultyLevel = dynamicDifficulty->GetDifficultyHighlight();
    switch (dynamicDifficulty->m_DifficultySetting) {
        using enum DynamicDifficultyManager::DifficultyRange;
    case easy: DifficultyBonus = 0; break;
    case medium:
        // A subtotal of 1500 earns 375 here; on hard it earns another 1500.
        DifficultyBonus = TruncateToInt(static_cast<float>(Subtotal()) * kMediumShare);
        break;
    case hard: DifficultyBonus = Subtotal(); break;
    }
}

void PointSystemManager::SetTotalPoints() {
    TotalPoints = Subtotal() + DifficultyBonus;
    // 1875 points pay 18.75, rounded to 19 cubes.
    Gold = RoundToInt(static_cast<float>(TotalPoints) * kGoldPerPoint);
}

void PointSystemManager::OpenResultScreen() {
    // Raised even when no result screen is found.
    levelEndTriggered = true;
    if (Locator::Fetch(resultScreen)) resultScreen->Open();
}

void PointSystemManager::LoadUIScoreCanvas() {
    SceneManagement::Load(SceneName::kPointSystem, LoadMode::Additive);
}

void PointSystemManager::ActiveResultScreen() {
    CallAfter("LevelIsComplete", kRearmSeconds);
}

COMPONENT(UIPoitSystemController) {
    FIELDS(Scores, cubesCollected, gold, level, dificulty, overAllScore, highscoreFlag);
    OPERATIONS(GetScores);
}

void UIPoitSystemController::OnCreate() {
    Locator::Add(*this);
}

void UIPoitSystemController::GetScores() {
    // Without a manager the fields keep what they held before.
    if (!Locator::Fetch(pointSystem)) return;
    const PointSystemManager& score = *pointSystem;
    // The order must match the Part enum, by which the result screen picks its numbers.
    Scores = {score.CollectingEnemyBlocks, score.LevelFinishBonus, score.TimeCompletionBonus,
              score.DifficultyBonus, score.TotalPoints};
    level = score.currentLevel;
    dificulty = score.dificultyLevel;
    cubesCollected = score.EnemyBlocksCollected;
    gold = score.Gold;
    highscoreFlag = score.isHighScore;
    overAllScore = score.overallScore;
}

COMPONENT(LoadLevelAdditive) {}

} // namespace cubeburst
