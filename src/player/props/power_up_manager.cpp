/*
 * Drives the popup that offers the day's power-up, the HUD icons that show what is active, and a
 * panel of boosts for the walker and the player's health. Enabling the popup loads the flags,
 * chooses a power-up and presents it; from there a reward or a refusal records the day through
 * PowerUp, which decides what the next opening may offer. The icon reads the same static flags.
 * The boost panel is independent of them and works on the player directly, stopping time until
 * Close.
 */
#include "player/props/power_up_manager.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/internet_ping.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"
#include "player/fps_player.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "services/rewarded_ads.h"

namespace cubeburst {

namespace {

constexpr float kCongratulationSeconds = 10;

} // namespace

RECORD(PowerUpManager::PanelEarn) {
    FIELDS(main, buttonGameObject, noThanksGameObject, noInternetGameObject);
}

void PowerUpManager::PanelEarn::SetActive(bool value, bool online,
                                          const Ref<Object>& closeButton) const {
    SetActive(value);
    // Hiding switches main alone; the parts inside are set again at the next opening.
    if (!value) return;
    Switch({buttonGameObject, noThanksGameObject}, online);
    Switch({noInternetGameObject, closeButton}, !online);
}

COMPONENT(PowerUpManager) {
    FIELDS(powerupType, title, PowerUptitle, image, spriteSpecialBullet, spriteDoubleDamage,
           spriteBodyArmor, spriteSprint, panelEarn, panelCongratulations, closeButton);
    OPERATIONS(EarnPowerUp, GiveReward, NoThanks, AdFailed, RemovePopup);
}

void PowerUpManager::OnCreate() {
    // OnEnable may overwrite the text with the last-chance title, so the usual one is kept for
    // later openings.
    if (title) usualTitle = title->text;
}

void PowerUpManager::OnEnable() {
    Locator::Fetch(UI);
    BackButton::AddPopup(*this);
    // Must come before ChoosePowerUp, which leaves out whatever the flags show as active.
    PowerUp::Load();
    // This offer needs no video, so one that failed elsewhere must not take it away.
    if (RewardedAds::instance) RewardedAds::instance->RewardFailedActive = false;

    SetText(title, PowerUp::IsToday(Pref::kLastPowerUpDay) ? "last chance" : usualTitle);
    // Without an InternetPing the player counts as online and gets the two choices.
    panelEarn.SetActive(
        true, !InternetPing::Instance || InternetPing::Instance->InternetAvailable(), closeButton);
    Switch(panelCongratulations, false);
    powerupType = PowerUp::ChoosePowerUp(false);
    Present();
}

void PowerUpManager::Present() {
    const auto show = [this](const Asset<Texture>& sprite, std::string name) {
        if (image) image->sprite = sprite;
        SetText(PowerUptitle, std::move(name));
    };
    switch (powerupType) {
    case PowerUp::Type::bullet: show(spriteSpecialBullet, "+25% Damage"); break;
    case PowerUp::Type::bulletRIP: show(spriteDoubleDamage, "2X Damage"); break;
    case PowerUp::Type::armor: show(spriteBodyArmor, "Body Armor"); break;
    // Speed has a weight of 0 in the draw, so ChoosePowerUp does not lead to this case.
    case PowerUp::Type::speed: show(spriteSprint, ""); break;
    case PowerUp::Type::none:
        SetText(PowerUptitle, "");
        object().SetActive(false);
        break;
    }
}

void PowerUpManager::OnFrame() {
    // Reading the flag also clears it, so one failure opens the notice once and not on each frame.
    if (RewardedAds::instance && std::exchange(RewardedAds::instance->RewardFailedActive, false))
        AdFailed();
}

void PowerUpManager::GiveReward() {
    // Both days are marked, so that ChoosePowerUp answers none for the rest of the day, even if
    // this was the first offer.
    PowerUp::SetToday(Pref::kLastPowerUpDay);
    PowerUp::SetToday(Pref::kLastChanceDay);
    PowerUp::Grant(powerupType);
    panelEarn.SetActive(false);
    Switch({panelCongratulations, closeButton}, true);
    Start(CloseLater());
}

Routine PowerUpManager::CloseLater() {
    co_await Seconds(kCongratulationSeconds);
    // From level index 0 the popup leads on into level 1; elsewhere it just closes.
    if (SceneManagement::LevelIndex() == 0) UIManager::LoadScene(SceneName::OfLevel(1));
    object().SetActive(false);
}

void PowerUpManager::NoThanks() {
    // The first refusal marks LastPowerUpDay, so the next opening is titled as the last chance. A
    // second one marks LastChanceDay, after which ChoosePowerUp has nothing to offer. RemovePopup
    // takes this path too; after a reward it merely writes the same day again.
    PowerUp::SetToday(PowerUp::IsToday(Pref::kLastPowerUpDay) ? Pref::kLastChanceDay
                                                              : Pref::kLastPowerUpDay);
    object().SetActive(false);
}

void PowerUpManager::AdFailed() {
    if (!Locator::Fetch(UI)) return;
    if (!UI->noAdsFillPopup) Log::Debug("No Ads fill popup reference...");
    Switch(UI->noAdsFillPopup, true);
    Switch(UI->m_PowerUpCanvas, false);
}

COMPONENT(PowerUpSwapScript) {
    FIELDS(m_Type, m_Colour, m_Grey);
}

void PowerUpSwapScript::OnEnable() {
    const Ref<Image> icon = Get<Image>();
    // The choice is made on enabling, so an icon that is already showing keeps its look when its
    // power-up is granted.
    if (icon && m_Type != PowerUp::Type::none)
        icon->sprite = PowerUp::IsActive(m_Type) ? m_Colour : m_Grey;
}

COMPONENT(SuitUpgrade) {
    FIELDS(newHealth, healthToAdd, newWalkSpeed, newSpeed, newJumpSpeed, suitUpgradeCanvas);
    FIELDS(button1Ad, button2Ad, button3Ad, button4Ad, button5Ad, button6Ad);
    FIELDS(button1Earned, button2Earned, button3Earned, button4Earned, button5Earned,
           button6Earned);
    OPERATIONS(HealthBoost, SpeedBoost, JumpBoost, OtherBoost, AnotherBoost, DamageBoost, Close);
}

void SuitUpgrade::OnEnable() {
    // A scale of 0 is not stored: if the panel were enabled again while time stands still, Close
    // would have lost the running scale and could not restart the game.
    if (Time::Scale() > 0) {
        pausedTime = Time::Scale();
        Time::SetScale(0);
    }
    Locator::Fetch(player);
    Locator::Fetch(playerWalker);
}

void SuitUpgrade::HealthBoost() {
    if (player) {
        // Health is overwritten before the healing, not raised: 130 points drop to a newHealth of
        // 100, and HealPlayer starts from there.
        player->hitPoints = newHealth;
        player->HealPlayer(healthToAdd);
    }
    ShowTaken(button1Ad, button1Earned);
}

void SuitUpgrade::SpeedBoost() {
    // The button changes its face even when no walker was found.
    if (playerWalker) {
        playerWalker->walkSpeed = static_cast<float>(newWalkSpeed);
        playerWalker->sprintSpeed = static_cast<float>(newSpeed);
    }
    ShowTaken(button2Ad, button2Earned);
}

void SuitUpgrade::JumpBoost() {
    if (playerWalker) playerWalker->jumpSpeed = static_cast<float>(newJumpSpeed);
    ShowTaken(button3Ad, button3Earned);
}

void SuitUpgrade::Close() {
    // If something else has set time running in the meantime, its scale stands.
    if (Time::Scale() == 0) Time::SetScale(pausedTime);
    Switch(suitUpgradeCanvas, false);
}

void SuitUpgrade::ShowTaken(const Ref<Object>& offered, const Ref<Object>& earned) {
    Switch(offered, false);
    Switch(earned, true);
}

} // namespace cubeburst
