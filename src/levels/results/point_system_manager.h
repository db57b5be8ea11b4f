#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class DynamicDifficultyManager;
class FPSPlayer;
class LaunchController;
class ResultScreenController;

/// One level's score: it counts the cubes as they come, and adds the bonuses at the end.
class PointSystemManager : public Component {
    DECLARE_COMPONENT(PointSystemManager, Component);

public:
    int PointsForEnemyBlock = 10;
    /// By level number; the last entry serves every later level.
    std::vector<int> PointsForLevel{100, 300, 700, 1700, 3700, 7900};
    Ref<ResultScreenController> resultScreen;

    int EnemyBlocksCollected = 0;
    // The four parts of the total
    int CollectingEnemyBlocks = 0, LevelFinishBonus = 0, TimeCompletionBonus = 0,
        DifficultyBonus = 0;
    int TotalPoints = 0;
    int Gold = 0; // the cubes that the total pays
    int highScore = 0, overallScore = 0;
    bool isHighScore = false;
    int currentLevel = 0;
    int dificultyLevel = 0;
    /// True while the result screen is still to come.
    bool levelcomplete = true;
    /// From the opening of the result screen on.
    bool levelEndTriggered = false;

    static int GetHighScore();
    static int GetOverallScore();
    static void SetHighScore(int score);
    static void SetOverallScore(int score);
    static void LoadUIScoreCanvas();

    void StartSystem();
    void GetSavedScores();
    void GetCurrentLevel();
    void SetLevelFinishBonus();
    /// For each collected cube.
    void SetEnemyBlockPoints();
    /// Completes the score and opens the result screen, once.
    void SetTimeBonusPoints();
    void SetDifficultyBonus();
    void SetTotalPoints();
    void OpenResultScreen();
    void ActiveResultScreen();
    void LevelIsComplete() { levelcomplete = true; }

private:
    void OnCreate() override;
    void OnStart() override { StartSystem(); }
    int Subtotal() const { return CollectingEnemyBlocks + LevelFinishBonus + TimeCompletionBonus; }

    Ref<FPSPlayer> player;
    Ref<LaunchController> launchController;
    Ref<DynamicDifficultyManager> dynamicDifficulty;
    bool doItOnce = true;
};

/// The result screen's copy of the score.
class UIPoitSystemController : public Component {
    DECLARE_COMPONENT(UIPoitSystemController, Component);

public:
    /// The indices of `Scores`.
    enum Part { kCubes, kLevel, kTime, kDifficulty, kTotal };

    std::array<int, 5> Scores{1000, 100, 350, 500, 1250};
    int cubesCollected = 0, gold = 0, level = 0, dificulty = 0, overAllScore = 0;
    bool highscoreFlag = false;

    void GetScores();

private:
    void OnCreate() override;
    void OnStart() override { GetScores(); }

    Ref<PointSystemManager> pointSystem;
};

/// Lays the score's scene over its level.
class LoadLevelAdditive : public Component {
    DECLARE_COMPONENT(LoadLevelAdditive, Component);

private:
    void OnStart() override { PointSystemManager::LoadUIScoreCanvas(); }
};

} // namespace cubeburst
