/*
 * Shows the player's weapons in a wheel and keeps the pictures of the HUD's pick-up slots current.
 * Opening the wheel gathers the usable weapons and centres the equipped one; closing it selects
 * whatever is centred. The slot part checks its weapon every frame and writes to the image when
 * the picture differs.
 */
#include "player/weapons/weapon_slots.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "frame/utility/index_utility.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {

RECORD(WeaponSelectionObj) {
    FIELDS(WeaponImg, WeaponAmmo);
}

void WeaponSelectionObj::Show(const Weapon& weapon) const {
    SetText(WeaponAmmo, fmt::format("{}/{}", weapon.bulletsLeft, weapon.ammo));
    if (!WeaponImg) return;
    WeaponImg->sprite = weapon.mySprite;
    // Without a picture the image is switched off, not left as a blank tile.
    WeaponImg->SetEnabled(static_cast<bool>(weapon.mySprite));
}

COMPONENT(weaponslot) {
    FIELDS(m_WeaponName, MidWeapon, indexCenter);
}

void weaponslot::OnEnable() {
    SetText(m_WeaponName, "");
    // Stays at -1 when no weapon qualifies, which OnDisable then takes as nothing to select.
    indexCenter = -1;
    FindWeapons();
    if (!weapons.empty()) FindMiddleWeapon();
}

void weaponslot::FindWeapons() {
    weapons = Locator::Fetch(playerWeapons) ? playerWeapons->Weapons() : std::vector<Ref<Weapon>>();
    // indexCenter counts in this filtered list, so it can't be used as an index into the player's
    // own weapons.
    std::erase_if(weapons, [](const Ref<Weapon>& weapon) {
        return !weapon || weapon->id == WeaponID::Unarmed || !weapon->unlocked;
    });
}

void weaponslot::FindMiddleWeapon() {
    const auto equipped = std::ranges::find(weapons, playerWeapons->activeWeapon);
    // An equipped weapon that was filtered out, such as Unarmed, makes find return the end: 3 in a
    // list of 3. Clamp brings that back into range, which needs a list that isn't empty.
    indexCenter = IndexUtility::Clamp(weapons, static_cast<int>(equipped - weapons.begin()));
    MidWeapon.Show(*weapons[indexCenter]);
    SetText(m_WeaponName, weapons[indexCenter]->object().name);
}

void weaponslot::OnDisable() {
    if (!playerWeapons || IndexUtility::OutOfBounds(weapons, indexCenter)) return;
    const Ref<Weapon>& shown = weapons[indexCenter];
    if (shown && shown->id != playerWeapons->currentWeaponID)
        playerWeapons->SelectWeapon(shown->id);
}

COMPONENT(ResetPickupWeaponSlot) {
    FIELDS(weaponIcon, weaponIconSprite, indexPosition, numberOfWeaponsFromStoreActive);
    OPERATIONS(ForceReset);
}

void ResetPickupWeaponSlot::ForceReset() {
    if (weaponIcon) weaponIcon->sprite = weaponIconSprite;
}

void ResetPickupWeaponSlot::OnFrame() {
    constexpr int kCarriedSlots = 4;
    if (indexPosition < kCarriedSlots || !weaponIcon || !Locator::Fetch(playerWeapons)) return;
    // The complement turns pick-up slots into negative indices: slot 4 gives ~0 = -1 and slot 5
    // gives ~1 = -2.
    const Ref<Weapon> weapon = (*playerWeapons)[~(indexPosition - kCarriedSlots)];
    const Asset<Texture>& sprite = weapon ? weapon->mySprite : weaponIconSprite;
    if (weaponIcon->sprite != sprite) weaponIcon->sprite = sprite;
}

} // namespace cubeburst
