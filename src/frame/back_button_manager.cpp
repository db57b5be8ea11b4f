#include "frame/back_button_manager.h"

#include "engine/input/input.h"
#include "frame/back_button.h"
#include "frame/scene_management.h"
#include "frame/singleton_behaviour.h"
#include "frame/ui/menu/pause_manager.h"
#include "frame/ui/menu/settings_manager.h"
#include "frame/ui/ui_loading.h"
#include "frame/ui/ui_manager.h"
#include "levels/economy/daily_reward.h"
#include "levels/map/new_level_select_manager.h"
#include "levels/results/result_screen_controller.h"
#include "player/revive.h"

namespace cubeburst {

namespace {

constexpr int kInfoWindowChild = 5;   // of the map's canvas
constexpr int kSignInPromptChild = 2; // of the result screen

bool IsShown(const Ref<Object>& popup) {
    return popup && popup->IsActive();
}

/// False when it was not showing.
bool Hide(const Ref<Object>& popup) {
    if (!IsShown(popup)) return false;
    popup->SetActive(false);
    return true;
}

/// Hides a prompt that shows, and shows one that does not.
void Flip(const Ref<Object>& prompt) {
    Switch(prompt, !IsShown(prompt));
}

/// Calls the running manager of that class. False when `popup` or the manager is not there.
template <class Manager>
bool CloseThrough(const Ref<Object>& popup, void (Manager::*close)()) {
    const Ref<Manager> manager = IsShown(popup) ? FindFirst<Manager>() : nullptr;
    if (manager) ((*manager).*close)();
    return static_cast<bool>(manager);
}

} // namespace

COMPONENT(BackKeyPopups) {
    FIELDS(gameSettingsWindow, privacyPolicyWindow, rateUsPopup, allLeaderboardPopup, gpsJoinPopup,
           pausePopup, powerUpPopup, noInternetPopup);
    FIELDS(areYouSureAppQuitPopup, areYouSureLevelQuitPopup, joystickArea, crosshairIcon,
           gamePlayTapIcon);
}

COMPONENT(BackButtonManager) {
    FIELDS(resultScreenEvent, currentSceneName);
}

void BackButtonManager::OnCreate() {
    KeepFirstCopy(instance, *this);
}

void BackButtonManager::OnEnable() {
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode) { LookAtScene(); });
}

void BackButtonManager::OnDisable() {
    Scenes::Loaded().Remove(*this);
}

void BackButtonManager::LookAtScene() {
    rootObjects = Scenes::RootObjects();
    uiManager = UIManager::instance;
    popups = uiManager ? uiManager->Get<BackKeyPopups>() : nullptr;
    // The game runs on behind this prompt, so the level may have ended while it showed.
    if (popups) Switch(popups->areYouSureLevelQuitPopup, false);
    resultScreenEvent = false;
    // It comes with the score overlay, a scene of its own.
    if (const auto results = FindFirst<ResultScreenController>(Search::IncludeInactive)) {
        resultScreenPopup = results->object().Root();
        areYouSureGPSResultScreenPopup = resultScreenPopup->Child(kSignInPromptChild);
    }
}

Ref<Object> BackButtonManager::GetGameObjectFromRootList(std::string_view name) const {
    Ref<Object> last;
    for (const Ref<Object>& root : rootObjects) {
        if (root && Contains(root->name, name)) last = root;
    }
    return last;
}

void BackButtonManager::AskToLeaveLevel() const {
    if (popups) Switch(popups->areYouSureLevelQuitPopup, true);
}

void BackButtonManager::CheckBackButton() {
    if (!Input::BackPressed() || !popups) return;
    // These two are on the stack, which answers when the key comes up.
    if (uiManager->saveMe && uiManager->saveMe->IsRunning()) return;
    if (uiManager->loader && uiManager->loader->IsRunning()) return;

    currentSceneName = SceneManagement::Name();
    if (Contains(currentSceneName, SceneName::kLevel) && !Contains(currentSceneName, "Select"))
        currentSceneName = SceneName::kLevel;

    if (currentSceneName == SceneName::kMenu) {
        GoBackInMenu();
    } else if (currentSceneName == SceneName::kLevelSelect) {
        GoBackOnMap();
    } else if (currentSceneName == SceneName::kLevel) {
        GoBackInLevel();
    } else if (currentSceneName == SceneName::kTutorial) {
        GoBackInTutorial();
    }
    // The release would reach the loading screen and start a second load.
    if (Scenes::IsReplacePending()) BackButton::IgnoreRelease();
}

void BackButtonManager::GoBackInMenu() {
    if (!dailyRewardPopup) dailyRewardPopup = GetGameObjectFromRootList("DailyRewardPopUp");
    if (CloseThrough(dailyRewardPopup, &DailyRewardManager::ClosePopUp)) return;
    if (Hide(popups->noInternetPopup) || CloseSettings()) return;
    if (Hide(popups->rateUsPopup)) {
        Switch(popups->gameSettingsWindow, true);
    } else if (!Hide(popups->allLeaderboardPopup) && !Hide(popups->gpsJoinPopup)) {
        Flip(popups->areYouSureAppQuitPopup);
    }
}

void BackButtonManager::GoBackOnMap() {
    if (!levelSelectInfoWindow) {
        if (const auto canvas = GetGameObjectFromRootList("LevelSelectCanvas"))
            levelSelectInfoWindow = canvas->Child(kInfoWindowChild);
    }
    if (Hide(popups->noInternetPopup) || Hide(popups->powerUpPopup)) return;
    if (!CloseThrough(levelSelectInfoWindow, &NewLevelSelectManager::CloseInfoCanvas))
        UIManager::LoadScene(SceneName::kMenu);
}

/// The pop-ups of play, which a level and the tutorial share. False when none was open.
bool BackButtonManager::ClosePlayPopup() {
    if (Hide(popups->noInternetPopup)) return true;
    if (CloseThrough(popups->pausePopup, &PauseManager::ClosePauseCanvas)) {
        Switch({popups->joystickArea, popups->crosshairIcon, popups->gamePlayTapIcon}, true);
        return true;
    }
    if (CloseSettings()) return true;
    if (!Hide(popups->rateUsPopup)) return false;
    if (resultScreenEvent) {
        UIManager::LoadScene(SceneName::kLevelSelect);
    } else {
        Switch(popups->gameSettingsWindow, true);
    }
    return true;
}

void BackButtonManager::GoBackInLevel() {
    if (ClosePlayPopup()) return;
    if (IsShown(resultScreenPopup)) {
        GoBackOnResultScreen();
    } else {
        Flip(popups->areYouSureLevelQuitPopup);
    }
}

/// As in a level, but with nothing open the way out is the stack's, when the key comes up. A press
/// that closed something must not go on to leave.
void BackButtonManager::GoBackInTutorial() {
    if (ClosePlayPopup() || Hide(popups->areYouSureLevelQuitPopup)) BackButton::IgnoreRelease();
}

/// The privacy policy lies on top of the settings, so it goes first.
bool BackButtonManager::CloseSettings() const {
    return Hide(popups->privacyPolicyWindow) ||
           CloseThrough(popups->gameSettingsWindow, &SettingsManager::CloseButtonClicked);
}

void BackButtonManager::GoBackOnResultScreen() {
    const auto results = FindFirst<ResultScreenController>();
    if (!results) return;
    if (Hide(areYouSureGPSResultScreenPopup)) {
        results->NextLevel();
    } else {
        resultScreenEvent = true;
        results->CancelAnimation();
    }
}

} // namespace cubeburst
