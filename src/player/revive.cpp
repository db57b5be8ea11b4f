/*
 * Offers the player a revive and carries out the answer. UISaveMe holds the clock and the buttons,
 * and hands a refusal to the SaveLifeScript that it looks up when created. Accepting goes through
 * SaveLife() to GiveReward(), while the countdown's end and RemovePopup() lead to DontSave(),
 * which kills the player and loads a scene. Enabling either component sets the time scale to 0,
 * and GiveReward() and DontSave() set it back to 1, so a new way out must do that too.
 */
#include "player/revive.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/internet_ping.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"
#include "levels/dynamic_difficulty_manager.h"
#include "player/fps_player.h"
#include "player/props/power_up.h"

namespace cubeburst {
namespace {

constexpr float kRevivedHitPoints = 100;
constexpr float kGuardSeconds = 1;

} // namespace

COMPONENT(SaveLifeScript) {
    FIELDS(m_SafeGuard, m_FellDown, invulnerabilityShieldDuration, OverrideHealthReward,
           HealthReward, saveText, adImage, freeIcon);
    OPERATIONS(FreeSaveLife, SaveLife, GiveReward, DontSave, KillPlayer, FallingDown);
}

void SaveLifeScript::OnEnable() {
    player = Locator::Get<FPSPlayer>();
    m_SafeGuard = false;
    Start(Guard());
    SetText(saveText, "Continue for free!");
    if (adImage) adImage->sprite = freeIcon;
    Time::SetScale(0);
}

Routine SaveLifeScript::Guard() {
    // Counted in real time, because OnEnable() sets the time scale to 0 and a wait in game time
    // would not end.
    co_await WaitForRealSeconds(kGuardSeconds);
    m_SafeGuard = true;
}

void SaveLifeScript::FreeSaveLife() {
    GiveReward();
    if (UIManager::instance) Switch(UIManager::instance->saveMe, false);
}

void SaveLifeScript::SaveLife() {
    if (m_SafeGuard) FreeSaveLife();
}

void SaveLifeScript::GiveReward() {
    // Read and cleared together, even without a player, so that one fall does not send a later
    // revive back to the start.
    const bool fell = std::exchange(m_FellDown, false);
    if (player) {
        if (fell) player->ReturnToStart();
        player->ReenableCamera();
        // HealPlayer() gets the difference, not the target: with 30 points left and the usual 100,
        // it is passed 70.
        player->HealPlayer((OverrideHealthReward ? HealthReward : kRevivedHitPoints) -
                           player->hitPoints);
        if (invulnerabilityShieldDuration > 0)
            player->setInvencibilityTimer(invulnerabilityShieldDuration);
    }
    object().SetActive(false);
    Time::SetScale(1);
}

void SaveLifeScript::DontSave() {
    if (!m_SafeGuard) return;
    m_FellDown = false;
    Time::SetScale(1);
    if (UIManager::instance) UIManager::instance->SetInvulnerabilityPanelStatus(false);
    KillPlayer();
    object().SetActive(false);
}

void SaveLifeScript::KillPlayer() {
    if (player) player->object().Send("Die");
    PowerUp::NoPowerUp();
    if (PowerUp::GetNoPowerUp()) {
        PowerUp::PlayerDied();
        SceneManagement::Load(SceneName::kLevelSelect);
    } else {
        PowerUp::Reset();
        SceneManagement::Load(SceneManagement::Index());
    }
}

COMPONENT(UISaveMe) {
    FIELDS(touchController, saveButtonGameObject, noInternetGameObject, selfDestructLabel,
           closeSeconds, deaths, isPaused);
    OPERATIONS(Open, InternetAvailable, PauseCounter, RemovePopup);
}

void UISaveMe::OnCreate() {
    saveLife = Get<SaveLifeScript>();
}

void UISaveMe::OnEnable() {
    BackButton::AddPopup(*this);
    InternetAvailable();
    Open();
    Time::SetScale(0);
}

void UISaveMe::OnDisable() {
    Switch(touchController, true);
    BackButton::RemovePopup(*this);
}

void UISaveMe::InternetAvailable() {
    // With no ping object the connection counts as present, and the save button is shown.
    const bool online = !InternetPing::Instance || InternetPing::Instance->internetAvailable;
    Switch(saveButtonGameObject, online);
    Switch(noInternetGameObject, !online);
}

void UISaveMe::Open() {
    Switch(touchController, false);
    // Added as a double, so that the largest int does not overflow in the sum. Each call of Open()
    // counts one more death.
    deaths = TruncateToInt(Preferences::GetInt(Pref::kDeaths) + 1.0);
    if (DynamicDifficultyManager::instance) DynamicDifficultyManager::instance->IncrementDeath();
    Preferences::SetInt(Pref::kDeaths, deaths);
    Preferences::Save();
    isPaused = false;
    // A second Open() would otherwise leave two countdowns raising the same closeSeconds.
    StopAllRoutines();
    Start(CountDown());
}

Routine UISaveMe::CountDown() {
    const int limit = LaunchController::Instance ? LaunchController::Instance->autoWatchTime()
                                                 : LaunchController::kUsualAutoWatchTime;
    // Starts at -1 because the count rises before the label is written: a limit of 5 shows 5, 4,
    // 3, 2, 1, 0 for a second each, and then gives up. While paused, the loop keeps turning
    // without counting.
    for (closeSeconds = -1; closeSeconds < limit;) {
        if (!isPaused) ++closeSeconds;
        SetText(selfDestructLabel,
                fmt::format("This message will self-destruct in {} Seconds", limit - closeSeconds));
        co_await WaitForRealSeconds(1);
    }
    RemovePopup();
}

void UISaveMe::RemovePopup() {
    if (saveLife) saveLife->DontSave();
}

COMPONENT(NoAdsFillPopupControler) {}

} // namespace cubeburst
