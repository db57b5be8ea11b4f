/*
 * Runs the pop-up that turns the player's cubes into rewards for a companion game.
 * TransitionPopupManager decides whether to open it and disables other objects meanwhile. On the
 * first canvas EtherBlock floats until it is triggered or its wait runs out, then has
 * TransitionAnimationsManager2 swap in the reward canvas. TransitionAnimationsManager works out
 * medals and coins once at its start, counts them up on screen, and passes the same figures to the
 * save system.
 */
#include "services/companion/hand_over.h"

#include "engine/animation/animator.h"
#include "engine/content/settings.h"
#include "engine/net/http.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/index_utility.h"
#include "platform/analytics.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "services/companion/transition_save_system.h"

namespace cubeburst {
namespace {

constexpr float kBurstSeconds = 1.5f;
constexpr int kCountSteps = 20;
constexpr float kCountInterval = 0.01f; // seconds

void Report(std::string_view event) {
    Platform::Current().analytics->Record(event, {});
}

} // namespace

COMPONENT(TransitionPopupManager) {
    FIELDS(objectsToDisable, firstTransitionCanvas, mainTransitionCanvas, musicPlayerThingy);
    OPERATIONS(GetData, DisableObjects, EnableObjects, ClosePopUp);
}

void TransitionPopupManager::GetData() {
    const Ref<TransitionSaveSystem>& bridge = TransitionSaveSystem::instance;
    if (!bridge) return;
    Log::Debug("{}", bridge->GetGame());
    // The flag arrives as text, so spaces and letter case are ignored: " True " counts as true. A
    // finished transition isn't offered again.
    if (ToLower(Trim(bridge->GetGame())) != "true" ||
        Preferences::GetInt(Pref::kTransitionFinished) == 1) {
        Log::Debug("JUEGO NO TERMINADO");
        return;
    }
    DisableObjects();
    Switch(firstTransitionCanvas, true);
    Report("Transition_FirstPopUp_Opened");
    Switch(musicPlayerThingy, true);
}

void TransitionPopupManager::OnFrame() {
    // Repeated each frame while the first canvas is open, so objects that other code switches back
    // on are disabled again.
    if (firstTransitionCanvas && firstTransitionCanvas->IsActive()) DisableObjects();
}

void TransitionPopupManager::ClosePopUp() {
    Report("Transition_PopUp_Closed");
    EnableObjects();
    // The first canvas has to close along with enabling the objects, or the next OnFrame would
    // disable them again.
    Switch({firstTransitionCanvas, mainTransitionCanvas}, false);
}

COMPONENT(TransitionAnimationsManager2) {
    FIELDS(etherObject, transitionCanvas, parentCanvas);
    OPERATIONS(ShowEther, ShowRewards);
}

void TransitionAnimationsManager2::OnStart() {
    if (const auto ui = Locator::Get<UIManager>()) Switch(ui->m_PowerUpCanvas, false);
}

void TransitionAnimationsManager2::ShowRewards() {
    Switch(parentCanvas, false);
    Switch(transitionCanvas, true);
}

COMPONENT(EtherBlock) {
    FIELDS(animator, transitionAnimations, etherParent, etherParticles, runFloat, yValue, goUp,
           maxY, minY, Yspeed, timeToWaitForRewards, rewardsShown);
    OPERATIONS(AfterFalling, AfterFalling2, ShowEtherParticles, ShowRewardPanel);
}

void EtherBlock::OnStart() {
    // Called directly, so the block floats from the start without waiting for an animation to call
    // it.
    AfterFalling();
    Start("AutomaticShowRewards", AutomaticShowRewards());
}

void EtherBlock::AfterFalling() {
    Log::Debug("after falling");
    runFloat = true;
}

void EtherBlock::AfterFalling2() {
    if (animator) animator->SetEnabled(false);
}

void EtherBlock::OnPhysicsStep() {
    if (runFloat) Floating();
}

// Moves the block up and down between minY and maxY. MoveTowards lands exactly on its target, so
// the equality test is reliable and flips the direction there. With limits 1 and 2 and a speed of
// 0.5, one way takes 2 seconds. Height comes from yValue, not from the transform, so a height set
// elsewhere is overwritten; x and z are kept.
void EtherBlock::Floating() {
    const float turn = goUp ? maxY : minY;
    yValue = MoveTowards(yValue, turn, Time::kPhysicsStep * Yspeed);
    if (yValue == turn) goUp = !goUp;
    const Vec3 position = transform().Position();
    transform().SetPosition({position.x, yValue, position.z});
}

Routine EtherBlock::AutomaticShowRewards() {
    co_await Seconds(timeToWaitForRewards);
    ShowEtherParticles();
}

void EtherBlock::ShowEtherParticles() {
    // The burst can be triggered by the automatic wait or called as an operation. Whichever comes
    // first wins, so the panel is opened and reported once.
    if (std::exchange(rewardsShown, true)) return;
    StopRoutine("AutomaticShowRewards");
    Switch(etherParticles, true);
    Switch(etherParent, false);
    // Leaves the particles 1.5 seconds on screen before the reward panel replaces them.
    CallAfter("ShowRewardPanel", kBurstSeconds);
}

void EtherBlock::ShowRewardPanel() {
    if (!object().IsActive()) return; // the player left during the burst
    if (transitionAnimations) transitionAnimations->ShowRewards();
    Report("Transition_FirstPopUp_Closed");
    object().SetActive(false);
}

COMPONENT(TransitionAnimationsManager) {
    FIELDS(panelAnimator, generalCurrencyText, cubesText, secondCubesText, medalsText,
           containerMedalsText, coinsText, containerCoinsText, timerText, continueButton,
           openURLButton, particles);
    FIELDS(timeForNextReward, medalsDivider, coinsMultiplier, finalChest, secondsToEnd, cubesAmt,
           finalMedals, finalCoins, currentReward);
    OPERATIONS(PauseAnimation, ResumeAnimation, HideParticles, CubesCounter, SecondCubesCounter,
               ChangeButtons, StartCounting, SaveData, OpenGameURL);
}

void TransitionAnimationsManager::OnStart() {
    currentReward = 0;
    cubesAmt = Preferences::GetInt(Pref::kCubesPickup);
    // As a double, the count keeps its fraction until the result is truncated: 125 cubes with a
    // divider of 10 give 12 medals, and with a multiplier of 1.5 give 187 coins. A divider of 0
    // gives no medals.
    const double cubes = cubesAmt;
    finalMedals = medalsDivider == 0 ? 0 : TruncateToInt(cubes / medalsDivider);
    finalCoins = TruncateToInt(cubes * coinsMultiplier);
    Report("Transition_PopUp_Opened");
    Start("AutomaticRewards", AutomaticRewards());
}

// Resumes the panel animation at intervals until all particles have had their turn. currentReward
// doesn't advance here but in HideParticles, so the loop depends on that being called.
Routine TransitionAnimationsManager::AutomaticRewards() {
    while (currentReward < std::ssize(particles)) {
        co_await Seconds(timeForNextReward);
        ResumeAnimation();
    }
}

void TransitionAnimationsManager::SetAnimationSpeed(float speed) {
    if (panelAnimator) panelAnimator->speed = speed;
}

void TransitionAnimationsManager::HideParticles() {
    Switch(IndexUtility::At(particles, currentReward++), false);
}

void TransitionAnimationsManager::CubesCounter() {
    Start(CountUp(cubesText, finalMedals, medalsText, containerMedalsText));
}

void TransitionAnimationsManager::SecondCubesCounter() {
    Start(CountUp(secondCubesText, finalCoins, coinsText, containerCoinsText));
}

// Counts the cubes up in 20 equal steps over about 0.2 seconds, then shows the reward. The text
// references are taken by value so that they outlive the caller while the routine waits.
Routine TransitionAnimationsManager::CountUp(Ref<Text> cubes, int reward, Ref<Text> rewardText,
                                             Ref<Text> containerText) {
    SetText(generalCurrencyText, std::to_string(cubesAmt));
    for (int step = 1; step <= kCountSteps; ++step) {
        co_await Seconds(kCountInterval);
        // Whole-number division makes the steps round down: 125 cubes rise by 6 to 120, and fewer
        // than 20 stay at 0. The exact count is therefore written after the loop.
        SetText(cubes, std::to_string(cubesAmt / kCountSteps * step));
    }
    SetText(cubes, std::to_string(cubesAmt));
    SetText(rewardText, std::to_string(reward));
    SetText(containerText, std::to_string(reward));
}

// Shows the time before each wait, so the starting value and zero both appear: 75 begins as 1:15.
// A start of zero is shown once and ends without waiting.
Routine TransitionAnimationsManager::CountDown() {
    for (int counter = secondsToEnd;; --counter) {
        SetText(timerText, fmt::format("{}:{}", counter / 60, counter % 60));
        if (counter <= 0) break;
        co_await Seconds(1);
    }
}

void TransitionAnimationsManager::ChangeButtons() {
    Switch(continueButton, false);
    Switch(openURLButton, true);
}

// Relies on OnStart having worked out the coins and medals; it saves those and doesn't read the
// cubes again.
void TransitionAnimationsManager::SaveData() {
    if (TransitionSaveSystem::instance)
        TransitionSaveSystem::instance->SaveFinishedGame(finalCoins, finalMedals, finalChest);
}

void TransitionAnimationsManager::OpenGameURL() {
    // Reported before the address is looked up, so a click counts even when no store is
    // configured.
    Report("Transition_Clicked_Store");
    const std::string& store = Settings::Get("companionStoreUrl");
    if (store.empty()) return;
    // The app id is escaped because it becomes part of a query string.
    Platform::Current().links->Open(fmt::format("{}/store/apps/details?id={}", store,
                                                Http::Escape(Settings::Get("companionAppId"))));
}

} // namespace cubeburst
