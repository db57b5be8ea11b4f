#include "player/weapons/player_weapons.h"

#include "frame/locator.h"
#include "player/weapons/weapon.h"

namespace cubeburst {

COMPONENT(PlayerWeapons) {}

void PlayerWeapons::OnCreate() {
    Locator::Add(*this);
}

void PlayerWeapons::SetGameplayUI(UIGamePlay&, int) {}

Ref<Weapon> PlayerWeapons::SpawnWeapon(WeaponID id, int) {
    weapons.push_back(Object::Create("Weapon", &object())->Add<Weapon>());
    weapons.back()->id = id;
    return weapons.back();
}

void PlayerWeapons::SelectWeapon(int index) {
    if (index >= 0 && index < Count()) activeWeapon = weapons[index];
}

COMPONENT(ResetPickupWeaponSlot) {}

} // namespace cubeburst
