/*
 * Decides what the player gains from ammunition, health, armour, food, drink and gold.
 * Pickup::PickUpItem calls Give, which tests the player's state first and hands something over
 * only when it will answer Taken. RemovePickup then runs if removeOnUse is set, and gold has a
 * version of its own so that its sound can finish. Ammunition goes through the shared AmmoManager,
 * while gold and ammunition for a weapon that is not carried go into Preferences.
 */
#include "player/props/pickups.h"

#include "engine/audio/audio_source.h"
#include "engine/render/drawable.h"
#include "engine/ui/text.h"
#include "frame/preference_keys.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "frame/ui/ui_manager.h"
#include "player/fps_player.h"
#include "player/movement/footsteps.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

/// Answers the new total.
int AddToPreference(std::string_view key, int amount) {
    // Adding in double keeps a large saved total from overflowing int before the conversion.
    const int total = TruncateToInt(static_cast<double>(Preferences::GetInt(key)) + amount);
    Preferences::SetInt(key, total);
    return total;
}

bool IsWounded(const FPSPlayer& player) {
    return player.hitPoints < player.maximumHitPoints;
}

/// What food does for hunger and drink for thirst: it takes away up to `relief` of a need that the
/// player feels, and heals a little. False when the player does not feel it.
bool EaseNeed(FPSPlayer& player, bool FPSPlayer::*felt, float FPSPlayer::*points,
              void (FPSPlayer::*update)(float), float relief, float healing) {
    // A need at 0 counts as not felt, so the item is refused and stays. Otherwise the need caps
    // the relief: at 10 points with a relief of 15, update receives -10.
    if (!(player.*felt) || player.*points <= 0) return false;
    (player.*update)(-std::min(relief, player.*points));
    player.HealPlayer(healing);
    return true;
}

} // namespace

COMPONENT(AmmoPickUniversal) {
    FIELDS(ammoType, ammoToAdd);
}

Pickup::Outcome AmmoPickUniversal::Give(FPSPlayer& player) {
    // Without the manager there is nowhere to put the ammunition, so the item stays. Otherwise it
    // is taken however full the stock is.
    if (!AmmoManager::instance) return Outcome::Ignored;
    AmmoManager::instance->SetAmmo(ammoType, ammoToAdd);
    if (const Ref<Weapon> weapon = player.ActiveWeapon()) weapon->GetAmmo();
    return Outcome::Taken;
}

COMPONENT(WeaponAmmoPickup) {
    FIELDS(weaponID, ammoToAdd, ammoPickupReticle);
}

Pickup::Outcome WeaponAmmoPickup::Give(FPSPlayer& player) {
    if (!AmmoManager::instance || !player.weaponManager) return Outcome::Ignored;
    const Ref<Weapon> weapon = (*player.weaponManager)[weaponID];
    // With no such weapon in the inventory, the amount joins the saved count under the weapon's
    // name, without a test for a full stock.
    if (!weapon) {
        const int total = AddToPreference(NameOf(weaponID), ammoToAdd);
        Log::Debug("{} {}", NameOf(weaponID), total);
        return Outcome::Taken;
    }
    // This test must come before SetAmmo. A pool of 90 out of 90 is refused, while 89 out of 90
    // passes and the whole ammoToAdd is handed on.
    if (const DoubleInt pool = weapon->GetAmmo(); pool.a >= pool.b) return Outcome::Refused;
    AmmoManager::instance->SetAmmo(weaponID, ammoToAdd);
    weapon->GetAmmo();
    return Outcome::Taken;
}

COMPONENT(AmmoPickupC17) {}

COMPONENT(AmmoPickup) {
    FIELDS(weaponNumber);
}

COMPONENT(HealthPickup) {
    FIELDS(healthToAdd, healthPickupReticle);
}

Pickup::Outcome HealthPickup::Give(FPSPlayer& player) {
    if (!IsWounded(player)) return Outcome::Refused;
    Log::Debug("Health Picked!!!!!!!!!!!!!");
    player.HealPlayer(healthToAdd);
    return Outcome::Taken;
}

COMPONENT(Pickup_Armor) {
    FIELDS(healthToAdd, armorToAdd, armorVarforFPS, simpleArmorPiece, newWalkSpeed, newSpeed,
           newJumpSpeed);
}

Pickup::Outcome Pickup_Armor::Give(FPSPlayer& player) {
    // Health decides, not armour: an unhurt player is refused even with no armour left.
    if (!IsWounded(player)) return Outcome::Refused;
    ShowArmor();
    player.HealPlayer(healthToAdd);
    player.isArmored = true;
    player.armorVar = armorVarforFPS;
    // The new armour replaces the old and does not add to it: 10 points out of 50 become 25 out of
    // 25 when armorToAdd is 25.
    player.armorPoints = player.maximumArmorPoints = armorToAdd;
    if (simpleArmorPiece)
        Switch(player.helmetArmor, true);
    else
        PutOnSuit(player);
    return Outcome::Taken;
}

void Pickup_Armor::ShowArmor() const {
    if (UIInformationManager::instance)
        SetText(UIInformationManager::instance->m_ArmorText, fmt::format("AP: {}", armorToAdd));
    if (!UIManager::instance) return;
    Switch(UIManager::instance->ArmorUIBar, true);
    UIManager::instance->SetArmor(armorToAdd, armorToAdd);
}

void Pickup_Armor::PutOnSuit(FPSPlayer& player) const {
    Switch(player.helmetSuit, true);
    // The suit's speeds overwrite the walker's, and nothing in this class puts the old ones back.
    FPSRigidBodyWalker& walker = *player.FPSWalkerComponent;
    walker.jumpSpeed = static_cast<float>(newJumpSpeed);
    walker.walkSpeed = static_cast<float>(newWalkSpeed);
    walker.sprintSpeed = static_cast<float>(newSpeed);
    if (walker.FootstepsComponent) walker.FootstepsComponent->SetDinoSteps();
}

COMPONENT(FoodPickup) {
    FIELDS(hungerToRemove, healthToRestore);
}

Pickup::Outcome FoodPickup::Give(FPSPlayer& player) {
    // The member pointers bind the shared routine to hunger. Healing comes only along with eased
    // hunger, so a wounded player who is not hungry is refused.
    return EaseNeed(player, &FPSPlayer::usePlayerHunger, &FPSPlayer::hungerPoints,
                    &FPSPlayer::UpdateHunger, hungerToRemove, healthToRestore)
               ? Outcome::Taken
               : Outcome::Refused;
}

COMPONENT(DrinkPickup) {
    FIELDS(thirstToRemove, healthToRestore);
}

Pickup::Outcome DrinkPickup::Give(FPSPlayer& player) {
    return EaseNeed(player, &FPSPlayer::usePlayerThirst, &FPSPlayer::thirstPoints,
                    &FPSPlayer::UpdateThirst, thirstToRemove, healthToRestore)
               ? Outcome::Taken
               : Outcome::Refused;
}

COMPONENT(_GoldPickup) {
    FIELDS(GoldValue, GoldSound);
}

Pickup::Outcome _GoldPickup::Give(FPSPlayer&) {
    // The source sits on the pick-up itself, so the object must outlive the sound; RemovePickup
    // sees to that.
    if (const Ref<AudioSource> audiosource = Get<AudioSource>())
        audiosource->PlayOneShot(GoldSound);
    AddToPreference(Pref::kCurrency, GoldValue);
    return Outcome::Taken;
}

/// It lingers, unseen and spent, until its sound has ended.
void _GoldPickup::RemovePickup() {
    // The object stays in the scene while the sound plays, so the component, the tag and the
    // drawables are dealt with at once and the destruction is left for last.
    SetEnabled(false);
    object().tag = Tag::Untagged;
    for (const Ref<Drawable>& part : object().GetAllInChildren<Drawable>()) part->SetEnabled(false);
    object().DestroyAfter(GoldSound ? GoldSound->Length() : 0);
}

} // namespace cubeburst
