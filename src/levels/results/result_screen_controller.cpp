/*
 * Shows a finished level's score, pays it out and plays the counting animation. Open pays at once
 * and remembers the old balances, so the counters that run afterwards are display only and may be
 * skipped without loss. The counters share one routine, guarded by updatingScore, while doItOnce
 * marks that the ending has not begun. Both the normal ending and CancelAnimation clear doItOnce
 * and lead to the leaderboard and the stars. The buttons then leave through Leave, which restores
 * the time scale and hides the canvas.
 */
#include "levels/results/result_screen_controller.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/back_button_manager.h"
#include "frame/data.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"
#include "levels/economy/block_currency.h"
#include "services/companion/transition_save_system.h"
#include "services/leaderboards/leaderboard_handler.h"
#include "services/leaderboards/leaderboard_manager.h"

namespace cubeburst {
namespace {

constexpr float kFillDelay = 0.1f;
constexpr float kBalanceSeconds = 1; // for counting the cubes, and the overall score
constexpr float kStarInterval = 0.5f;
constexpr float kTickInterval = 0.06f;
constexpr std::string_view kFinalLevel = "Level18";
// Where ResetResultsScreen puts the label of the total back.
const Vec3 kTotalRestPosition{0, 14.47499f, 0};

void Trigger(const Ref<Animator>& animator, std::string_view name) {
    if (animator) animator->SetTrigger(name);
}

void SetAnimated(const Ref<Object>& object, bool on) {
    if (const auto animator = object ? object->Get<Animator>() : nullptr) animator->SetEnabled(on);
}

void SetNumber(const Ref<Text>& label, int number) {
    SetText(label, std::to_string(number));
}

} // namespace

COMPONENT(ResultScreenController) {
    FIELDS(parentCanvas, leaderboard, level, FinishedLevelLabel, pointsCollected, levelBonusScore,
           timeBonusScore, dificultyScore, cubesCollected, goldText, finalScore, finalScoreFly,
           OverAllScore, CubesScore);
    FIELDS(resultScreenAnim, anim, leaderboardAnim, HighscoreAnim, GlowAnim, goldAnim);
    FIELDS(GoldObject, finalScoreUI, bonusesUI, finalScoreLabelUI, overAllScoreObj, totalCubesUI,
           stars, starsSprites, tickSound, timeBetweenScores, duration, isGoldBonus);
    // SetScores here and two of the operations below are scheduled by name, so a renamed method
    // needs its string changed too.
    OPERATIONS(Open, SetScores, UpdateLeaderboard, SetLeaderboardValues, ShowLeaderboard);
    OPERATIONS(StartCounters, StartHighScoreAnimation, StartGoldBonusPoints,
               StartLeaderboardAnimation, SetOverAllScore, PauseGame, ItsDone, CancelAnimation);
    OPERATIONS(NextLevel, GPSChecker, Retry, GoHome, RemovePopup);
}

void ResultScreenController::OnCreate() {
    Locator::Add(*this);
}

void ResultScreenController::OnEnable() {
    if (BackButtonManager::instance) BackButtonManager::instance->resultScreenEvent = true;
    if (Contains(SceneManagement::Name(), kFinalLevel) && TransitionSaveSystem::instance)
        TransitionSaveSystem::instance->Level6Finished();
    // The sum is made in double, where one more than the largest int is still exact; as an int it
    // would overflow.
    const double finished = Preferences::GetInt(Pref::kModesFinished);
    Preferences::SetInt(Pref::kModesFinished, TruncateToInt(finished + 1));
}

void ResultScreenController::Open() {
    // Without a canvas nothing is paid either, as PayOut comes after this test.
    if (!parentCanvas) return;
    parentCanvas->SetActive(true);
    // Fetches the record that PayOut reads, so it has to come first. The labels are filled a
    // moment later, when PayOut has stored the old balances they start from.
    SetUIScores();
    PayOut();
    if (leaderboard) leaderboard->LogIn();
}

int ResultScreenController::Total() const {
    return UIPointSystem ? UIPointSystem->Scores[UIPoitSystemController::kTotal] : 0;
}

void ResultScreenController::PayOut() {
    // The record is tested first, so a call without one leaves paid unset and a later opening can
    // still pay.
    if (!UIPointSystem || std::exchange(paid, true)) return;
    // Both balances are kept from before the payment, because AddGoldCubes and SetOverAllScore
    // count up from them.
    cubesBefore = BlockCurrency::Balance();
    overallBefore = UIPointSystem->overAllScore;
    // isGoldBonus governs the cubes alone; the overall score grows either way.
    if (isGoldBonus) BlockCurrency::Add(UIPointSystem->gold);
    // Added in double so that two large scores cannot overflow an int.
    UIPointSystem->overAllScore = TruncateToInt(static_cast<double>(overallBefore) + Total());
    PointSystemManager::SetOverallScore(UIPointSystem->overAllScore);
}

void ResultScreenController::SetUIScores() {
    if (Locator::Fetch(UIPointSystem)) UIPointSystem->GetScores();
    CallAfter("SetScores", kFillDelay);
}

void ResultScreenController::SetScores() {
    if (!UIPointSystem) return;
    const UIPoitSystemController& record = *UIPointSystem;
    SetNumber(pointsCollected, record.Scores[record.kCubes]);
    SetNumber(levelBonusScore, record.Scores[record.kLevel]);
    SetNumber(timeBonusScore, record.Scores[record.kTime]);
    SetNumber(dificultyScore, record.Scores[record.kDifficulty]);
    SetNumber(cubesCollected, record.cubesCollected);
    SetNumber(goldText, record.gold);
    SetText(level, fmt::format("Level {} Cleared!", record.level));
    SetText(FinishedLevelLabel, fmt::format("Finish Level {}", record.level));
    // The three running counts begin at their old values and are moved on by the animation.
    ShowCount(kFinalScore, scoreNum);
    ShowCount(kCubes, cubesBefore);
    ShowCount(kOverallScore, overallBefore);
    Highscore = record.highscoreFlag;
    UpdateLeaderboard();
}

void ResultScreenController::UpdateLeaderboard() {
    if (!leaderboard || !UIPointSystem) return;
    const std::string board = LeaderboardHandler::BoardOf(UIPointSystem->level);
    // A level without a board of its own hides the leaderboard and sends no score.
    Switch(leaderboard, !board.empty());
    if (board.empty()) return;
    leaderboard->leaderboardID = board;
    leaderboard->SaveScoreForLaterUse(Total(), board);
    leaderboard->LogIn();
    leaderboard->AddScore(Total(), board);
}

void ResultScreenController::SetLeaderboardValues() {
    if (!leaderboard) return;
    leaderboard->ClearLeaderboard();
    leaderboard->LoadScores(TimeSpan::AllTime);
}

void ResultScreenController::ShowLeaderboard() {
    if (leaderboard) leaderboard->OnShowLeaderBoard();
}

// If a count is already running, this moves its target and drops the other arguments: the running
// count keeps its own duration, callback, start and label.
void ResultScreenController::UpdateScore(int target, float seconds,
                                         std::function<void()> onComplete, int scoreNumber,
                                         CountTarget UItarget) {
    targetScore = target;
    if (!updatingScore) Start(Count(seconds, std::move(onComplete), scoreNumber, UItarget));
}

Routine ResultScreenController::Count(float seconds, std::function<void()> onComplete, int start,
                                      CountTarget where) {
    updatingScore = true;
    float progress = 0;
    float nextTick = 0;
    // The target is read again on each pass, since UpdateScore may move it. When start and target
    // are equal the loop is skipped and onComplete follows at once.
    for (int shown = start; shown != targetScore;) {
        progress += Divide(Time::Delta(), seconds, 1);
        // A float cannot hold every large score, so the last step is taken exactly.
        shown = progress < 1 ? TruncateToInt(Lerp(static_cast<float>(start),
                                                  static_cast<float>(targetScore), progress))
                             : targetScore;
        ShowCount(where, shown);
        // Limits the ticks to one in 0.06 seconds, whatever the frame rate; the last argument of
        // the sound rises from 1 to 1.5 with the progress.
        if (Time::Now() >= nextTick) {
            nextTick = Time::Now() + kTickInterval;
            Audio::PlayOneShot(tickSound, 1, 1 + Clamp01(progress) / 2);
        }
        co_await NextFrame();
    }
    // Cleared before the callback, so that a count started from there runs as a new one and does
    // not just move the target of this one.
    updatingScore = false;
    if (onComplete) onComplete();
}

void ResultScreenController::ShowCount(CountTarget where, int value) {
    switch (where) {
    // This case also stores the number, so the next part goes on from what the label shows.
    case kFinalScore: SetNumber(finalScore, scoreNum = value); break;
    case kCubes: SetText(CubesScore, fmt::format("x {}", value)); break;
    case kOverallScore: SetNumber(OverAllScore, value); break;
    }
}

void ResultScreenController::StartCounters() {
    Trigger(anim, "CollectingEnemyBlocks");
}

// Adds one part to the running total: with 300 shown and a part of 700 the label climbs from 300
// to 1000. Once the ending has begun the call does nothing, which keeps a late part from
// disturbing the final number.
void ResultScreenController::CountPart(UIPoitSystemController::Part part) {
    if (!doItOnce || !UIPointSystem) return;
    Trigger(GlowAnim, "glow");
    UpdateScore(scoreNum + UIPointSystem->Scores[part], duration, {}, scoreNum, kFinalScore);
}

void ResultScreenController::ShowTotal() {
    StopAllRoutines();
    // Stopping the routine also stops it from clearing this flag itself. Left set, it would keep
    // UpdateScore from ever starting another count.
    updatingScore = false;
    // The exact total replaces whatever number the stopped count had reached.
    ShowCount(kFinalScore, Total());
    SetNumber(finalScoreFly, Total());
}

void ResultScreenController::StartFinalScoreAnimation() {
    // A skip also leaves the last part's state, which must not start the ending a second time.
    if (!doItOnce) return;
    Trigger(GlowAnim, "glow");
    ShowTotal();
    Switch(finalScoreUI, true);
    HighScoreAnim();
}

void ResultScreenController::HighScoreAnim() {
    // From here on CountPart and CancelAnimation do nothing.
    doItOnce = false;
    if (Highscore) Switch(HighscoreAnim, true);
    // With a gold bonus the cubes get their own stage, which then schedules the leaderboard;
    // without one that stage is left out.
    CallAfter(isGoldBonus ? "StartGoldBonusPoints" : "StartLeaderboardAnimation",
              timeBetweenScores);
}

void ResultScreenController::StartHighScoreAnimation() {
    Trigger(anim, "HighScore");
}

void ResultScreenController::StartGoldBonusPoints() {
    Switch(HighscoreAnim, false);
    Switch(GoldObject, true);
    CallAfter("StartLeaderboardAnimation", timeBetweenScores);
}

void ResultScreenController::AddGoldCubes() {
    // The payment was made in PayOut, so with 40 cubes before and 19 earned this counts from 40 to
    // 59 and adds nothing.
    UpdateScore(BlockCurrency::Balance(), kBalanceSeconds, {}, cubesBefore, kCubes);
    SetAnimated(totalCubesUI, true);
}

void ResultScreenController::SetOverAllScore() {
    if (!UIPointSystem) return;
    SetAnimated(overAllScoreObj, true);
    // The record already holds the new sum, and overallBefore the one it started from.
    UpdateScore(UIPointSystem->overAllScore, kBalanceSeconds, {}, overallBefore, kOverallScore);
}

void ResultScreenController::StartLeaderboardAnimation() {
    Switch(HighscoreAnim, false);
    Trigger(resultScreenAnim, "leaderboard");
    StarsAnimation();
}

void ResultScreenController::StarsAnimation() {
    ShowCount(kFinalScore, Total());
    // Difficulty level 1 earns two stars. Without a record one star is shown.
    SetStarSprites(UIPointSystem ? UIPointSystem->dificulty + 1 : 1);
    Start(RevealStars());
}

void ResultScreenController::SetStarSprites(int earned) const {
    for (int index = 0; index < std::ssize(stars); ++index) {
        if (const auto image = stars[index] ? stars[index]->Get<Image>() : nullptr)
            image->sprite = starsSprites[index < earned ? 0 : 1];
    }
}

// Switches on every star, earned or not, half a second apart; SetStarSprites has to run first to
// give them their pictures.
Routine ResultScreenController::RevealStars() {
    for (const Ref<Object>& star : stars) {
        Switch(star, true);
        co_await Seconds(kStarInterval);
    }
}

void ResultScreenController::CancelAnimation() {
    // A skip works once, and only while the ending has not started by itself.
    if (!std::exchange(doItOnce, false)) return;
    Trigger(anim, "CancelAnimation");
    FinalPoints();
}

void ResultScreenController::FinalPoints() {
    // ShowTotal stops all routines, so it must run before StartLeaderboardAnimation starts the one
    // that reveals the stars.
    ShowTotal();
    Switch(GoldObject, isGoldBonus);
    Trigger(leaderboardAnim, "open");
    StartLeaderboardAnimation();
}

// Shared by the ways out, so that a time scale set while the screen was open does not outlast it.
void ResultScreenController::Leave() {
    Time::SetScale(1);
    Switch(parentCanvas, false);
}

void ResultScreenController::NextLevel() {
    Leave();
    const int next = SceneManagement::GetLevelNum() + 1;
    // Read before the flag may be set below, so the run that finishes the game still stores its
    // zoom level.
    const bool finished = Data::GetBool(Pref::kGameFinished);
    if (!finished) Preferences::SetInt(Pref::kLevelToZoom, next);
    Data::SetBool(Pref::kComesFromMenu, !finished);

    const auto launch = Locator::Get<LaunchController>();
    const auto ui = Locator::Get<UIManager>();
    // With 18 levels, winning the last makes next 19, which marks the game as finished and goes
    // straight to the map.
    if (launch && next > launch->levelCount()) {
        Data::SetBool(Pref::kGameFinished, true);
    } else if (ui && ui->rateUsGameObject) {
        ui->rateUsGameObject->SetActive(true); // closing it leads on to the map
        return;
    }
    UIManager::LoadScene(SceneName::kLevelSelect);
}

void ResultScreenController::Retry() {
    Leave();
    UIManager::LoadScene(SceneManagement::Name());
}

void ResultScreenController::GoHome() {
    Leave();
    UIManager::LoadScene(SceneName::kMenu);
}

void ResultScreenController::RemovePopup() {
    // Brings the counts and stars to their end state before the screen closes; if the ending has
    // already begun this changes nothing.
    CancelAnimation();
    CloseResultsScreen();
    // An extra level only closes the screen and stays in its scene.
    if (!Contains(SceneManagement::Name(), SceneName::kExtraLevel))
        SceneManagement::Load(SceneName::kLevelSelect);
}

void ResultScreenController::CloseResultsScreen() {
    object().SetActive(false);
    Leave();
}

// Makes the animation ready to play again from zero. It leaves paid as it is, so a second showing
// does not pay the same score twice.
void ResultScreenController::ResetResultsScreen() {
    // Both ending stages may still be waiting, and would otherwise start on the reset screen.
    CancelCalls("StartGoldBonusPoints");
    CancelCalls("StartLeaderboardAnimation");
    scoreNum = 0;
    doItOnce = true;
    updatingScore = false;

    for (const auto& animator : {resultScreenAnim, anim, leaderboardAnim, HighscoreAnim, goldAnim})
        Trigger(animator, "reset");
    for (const auto& animator : {leaderboardAnim, HighscoreAnim, goldAnim}) Switch(animator, false);
    SetAnimated(overAllScoreObj, false);
    SetAnimated(totalCubesUI, false);
    Switch({finalScoreUI, GoldObject}, false);
    Switch(stars, false);
    // Passing the full number of stars gives each of them the earned sprite.
    SetStarSprites(static_cast<int>(stars.size()));
    if (bonusesUI) bonusesUI->transform().SetLocalPosition({});
    if (finalScoreLabelUI) finalScoreLabelUI->transform().SetLocalPosition(kTotalRestPosition);
}

} // namespace cubeburst
