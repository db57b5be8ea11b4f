/*
 * Adds free rounds to the pool of the weapon in the hand, and separately shows a notice that
 * switches itself off. GiveReward() does not show the notice, so a caller that wants both must
 * also call ShowTemporalIndicator().
 */
#include "player/weapons/earn_ammo_script.h"

#include "engine/ui/text.h"
#include "frame/locator.h"
#include "levels/balance/balance_central.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

int RewardFor(int bulletsPerClip) {
    constexpr int kQuiver = 20;
    if (bulletsPerClip == 1) return kQuiver;
    if (!BalanceCentral::instance) return bulletsPerClip;
    const auto clip = static_cast<float>(bulletsPerClip);
    // GetNumberOfClips() acts as a percentage on top of one clip: a clip of 30 and a value of 50
    // give 30 + 15 = 45.
    return TruncateToInt(clip + BalanceCentral::instance->GetNumberOfClips() * clip / 100);
}

} // namespace

COMPONENT(EarnAmmoScript) {
    FIELDS(freeAmmoText, earnAmmoText, adIcon, secondsToDisappearIndicator, m_WeaponToReward);
    OPERATIONS(RewardAmmo, GiveReward, ShowTemporalIndicator);
}

bool EarnAmmoScript::GiveReward() {
    const Ref<PlayerWeapons> inventory = Locator::Get<PlayerWeapons>();
    const Ref<AmmoManager> pools = AmmoManager::instance;
    m_WeaponToReward = inventory ? inventory->activeWeapon : nullptr;
    if (!m_WeaponToReward || !pools) return false;
    Weapon& weapon = *m_WeaponToReward;
    pools->SetAmmo(weapon.id, RewardFor(weapon.bulletsPerClip));
    // Judged by what the weapon now has, not by what was added.
    return weapon.GetAmmo().a > 0;
}

void EarnAmmoScript::ShowTemporalIndicator() {
    constexpr std::string_view kRoutine = "TurnIndicatorOff";
    ShowFace("You got free ammo", false);
    object().SetActive(true);
    // Showing the notice again restarts its time, or the earlier routine would switch it off too
    // soon.
    StopRoutine(kRoutine);
    Start(kRoutine, TurnIndicatorOff());
}

void EarnAmmoScript::ShowFace(const char* caption, bool offering) const {
    SetText(freeAmmoText, caption);
    Switch(adIcon, offering);
    Switch(earnAmmoText, offering);
}

Routine EarnAmmoScript::TurnIndicatorOff() {
    co_await Seconds(secondsToDisappearIndicator);
    object().SetActive(false);
}

} // namespace cubeburst
