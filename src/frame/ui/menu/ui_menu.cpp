/*
 * Handles the main menu's buttons, which lead to the map, the first level, the tutorial and other
 * scenes, and gives the one-time community reward. Three of the buttons get their handlers while
 * the menu is enabled and lose them when it is disabled. Whether the first level has been started
 * and the reward given is kept in Preferences, and the code branches on those keys.
 */
#include "frame/ui/menu/ui_menu.h"

#include "engine/audio/audio_source.h"
#include "engine/content/settings.h"
#include "frame/data.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "player/input/ui_button.h"
#include "player/props/power_up.h"
#include "services/rewarded_ads.h"

namespace cubeburst {

namespace {

// A position among the root's children, so reordering them changes what PlayButton hides.
constexpr int kMenuChild = 1;           // of the UI root
constexpr float kGiftPopUpDelay = 1.5f; // seconds

} // namespace

COMPONENT(UIMenu) {
    FIELDS(playButton, tutorialButton, weaponButton, trailerButton, trailerText);
    OPERATIONS(PlayButton, LoadTutorial, LoadHorde, LoadWeaponUpgrade, CreditButton,
               MoreGamesButton, TrailerButton, CreatePrefsForLevelSelect);
}

void UIMenu::OnCreate() {
    Locator::Add(*this);
}

void UIMenu::OnEnable() {
    if (playButton) playButton->up.Add(*this, &UIMenu::PlayButton);
    if (tutorialButton) tutorialButton->up.Add(*this, &UIMenu::LoadTutorial);
    if (weaponButton) weaponButton->up.Add(*this, &UIMenu::LoadWeaponUpgrade);
}

void UIMenu::OnDisable() {
    for (const Ref<UIButton>& button : {playButton, tutorialButton, weaponButton}) {
        if (button) button->up.Remove(*this);
    }
}

void UIMenu::PlayButton() {
    if (!Locator::Fetch(UI)) return;
    PowerUp::WaitedForPlay();
    Preferences::SetInt(Pref::kComesFromMenu, 0);
    UI->OpenPowerUpScreen();
    // Read before SetFisrtTimeEvent below writes it. A 0 goes on into level 1 and becomes 1, so
    // the next press takes this branch to the map.
    if (GetFisrtTimeEvent() == 1) {
        SceneManagement::Load(SceneName::kLevelSelect);
        return;
    }
    SetFisrtTimeEvent();
    // Only the way into level 1 gets here, so the music and the menu child stay as they are when
    // the map is loaded.
    if (const auto music = UI->Get<AudioSource>()) music->SetEnabled(false);
    Switch(UI->object().Child(kMenuChild), false);
    UIManager::LoadScene(SceneName::OfLevel(1));
}

void UIMenu::LoadTutorial() {
    UIManager::LoadScene(SceneName::kTutorial);
    object().SetActive(false);
    if (Locator::Fetch(UI)) Switch(UI->m_GamePlayCanvas, true);
}

void UIMenu::LoadHorde() {
    UIManager::LoadScene(SceneName::kHorde);
}

void UIMenu::LoadWeaponUpgrade() {
    UIManager::LoadScene(SceneName::kWeaponUpgrade, [menu = Ref(this)] {
        // The load may have failed, or given way to another.
        if (SceneManagement::Name() != SceneName::kWeaponUpgrade) return;
        // Hiding waits until the new scene is there. Done earlier, it would leave the player
        // without menu or UI root after a failed load.
        Switch(menu, false);
        Switch(UIManager::instance, false);
    });
}

void UIMenu::CreditButton() {
    SceneManagement::Load(SceneName::kCredits);
}

void UIMenu::MoreGamesButton() {
    if (RewardedAds::instance) RewardedAds::instance->LoadRewarded();
}

int UIMenu::GetFisrtTimeEvent() {
    // Even a mere query creates the key, with 0 for "not yet played".
    if (!Preferences::HasKey(Pref::kFirstTimeLevel1))
        Preferences::SetInt(Pref::kFirstTimeLevel1, 0);
    return Preferences::GetInt(Pref::kFirstTimeLevel1);
}

void UIMenu::SetFisrtTimeEvent() {
    Preferences::SetInt(Pref::kFirstTimeLevel1, 1);
}

void UIMenu::CreatePrefsForLevelSelect() {
    if (!Preferences::HasKey(Pref::kComesFromMenu)) Preferences::SetInt(Pref::kComesFromMenu, 0);
    if (Preferences::HasKey(Pref::kLevelToZoom)) Preferences::SetInt(Pref::kLevelToZoom, 1);
}

COMPONENT(DiscordButton) {
    FIELDS(URL, m_discordPopUp);
    OPERATIONS(ClickDiscord, InvokedPopUp);
}

void DiscordButton::ClickDiscord() {
    Platform::Current().links->Open(URL.empty() ? Settings::Get("communityUrl") : URL);
    // The key's presence counts, not its value. The page has already been opened by now, so later
    // clicks still open it but give nothing more.
    if (Preferences::HasKey(Pref::kCommunityReward)) return;

    Data::WeaponUnlocked(WeaponID::ArmySniper, true);
    const std::string scope = Data::AttachmentKey(WeaponID::ArmySniper, WeaponUpgradeID::Upgrade2,
                                                  WeaponAttachType::Scope);
    Data::SaveAttachment(scope, Data::kAttachmentUnlocked, true);
    Data::SaveAttachment(scope, Data::kAttachmentOn, true);
    // Written after the weapon and its scope, so an interruption in between repeats the reward
    // instead of losing it.
    Preferences::SetInt(Pref::kCommunityReward, 1);
    // The string names the method listed in OPERATIONS above, so the two must be renamed together.
    CallAfter("InvokedPopUp", kGiftPopUpDelay);
}

COMPONENT(LeaderboardComingSoon) {}

} // namespace cubeburst
