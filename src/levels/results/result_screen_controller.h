#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "engine/render/texture.h"
#include "frame/back_button.h"
#include "levels/results/point_system_manager.h"

namespace cubeburst {

class Animator;
class LeaderboardManager;
class Text;

/// Counts a cleared level's score up part by part, then shows the gold and the stars. Its
/// animations call the steps. The gold is paid as it opens, so that no way out can lose it.
class ResultScreenController : public Component, public IPopup {
    DECLARE_COMPONENT(ResultScreenController, Component);

public:
    /// The text that a count-up writes to.
    enum CountTarget { kFinalScore, kCubes, kOverallScore };

    Ref<Object> parentCanvas;
    Ref<LeaderboardManager> leaderboard;

    void Open();
    void SetUIScores();
    void SetScores();
    void UpdateLeaderboard();
    void SetLeaderboardValues();
    void ShowLeaderboard();

    // The sequence, in order
    void StartCounters();
    void StartCollectingEnemyBlocksAnimation() { CountPart(UIPoitSystemController::kCubes); }
    void StartLevelFinishBonusAnimation() { CountPart(UIPoitSystemController::kLevel); }
    void StartTimeCompletionBonusAnimation() { CountPart(UIPoitSystemController::kTime); }
    void StartDifficultyBonusAnimation() { CountPart(UIPoitSystemController::kDifficulty); }
    void StartFinalScoreAnimation();
    void HighScoreAnim();
    void StartHighScoreAnimation();
    void StartGoldBonusPoints();
    void AddGoldCubes();
    void StartLeaderboardAnimation();
    void StarsAnimation();
    void SetOverAllScore();
    void PauseGame() { Time::SetScale(0); }
    void ItsDone() {}

    /// Skips to the end, unless the total is already on show.
    void CancelAnimation();
    void FinalPoints();
    /// Counts a text from `scoreNumber` to `target`. A count that is running only takes the target.
    void UpdateScore(int target, float seconds, std::function<void()> onComplete, int scoreNumber,
                     CountTarget UItarget);

    // The ways out
    void NextLevel();
    void GPSChecker() { NextLevel(); }
    void Retry();
    void GoHome();
    void RemovePopup() override;
    void CloseResultsScreen();
    void ResetResultsScreen();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { ResetResultsScreen(); }

    int Total() const;
    void PayOut();
    void Leave();
    void CountPart(UIPoitSystemController::Part part);
    void ShowCount(CountTarget where, int value);
    void ShowTotal();
    void SetStarSprites(int earned) const;
    Routine Count(float seconds, std::function<void()> onComplete, int start, CountTarget where);
    Routine RevealStars();

    Ref<UIPoitSystemController> UIPointSystem;
    Ref<Text> level, FinishedLevelLabel, pointsCollected, levelBonusScore, timeBonusScore,
        dificultyScore, cubesCollected, goldText, finalScore, finalScoreFly, OverAllScore,
        CubesScore;
    Ref<Animator> resultScreenAnim, anim, leaderboardAnim, HighscoreAnim, GlowAnim, goldAnim;
    Ref<Object> GoldObject, finalScoreUI, bonusesUI, finalScoreLabelUI, overAllScoreObj,
        totalCubesUI;
    std::vector<Ref<Object>> stars;
    std::array<Asset<Texture>, 2> starsSprites; // earned, and not
    Asset<Sound> tickSound;
    float timeBetweenScores = 2; // seconds
    float duration = 0.2f;       // of one part's count
    bool isGoldBonus = true;

    bool Highscore = false;
    bool doItOnce = true; // the parts are still being counted
    bool updatingScore = false;
    int scoreNum = 0, targetScore = 0;
    bool paid = false;
    int cubesBefore = 0, overallBefore = 0;
};

} // namespace cubeburst
