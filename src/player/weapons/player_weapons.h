#pragma once

#include "engine/prelude.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

class UIGamePlay;
class Weapon;

/// The weapons that the player carries and has picked up.
class PlayerWeapons : public Component {
    DECLARE_COMPONENT(PlayerWeapons, Component);

public:
    Ref<Weapon> activeWeapon;
    bool switching = false;

    int Count() const { return static_cast<int>(weapons.size()); }
    const std::vector<Ref<Weapon>>& Weapons() const { return weapons; }
    void SetGameplayUI(UIGamePlay& hud, int numberOfPickUpWeapons);
    Ref<Weapon> SpawnWeapon(WeaponID id, int slot);
    void SelectWeapon(int index);

private:
    void OnCreate() override;

    std::vector<Ref<Weapon>> weapons;
};

/// On each pick-up slot of the HUD.
class ResetPickupWeaponSlot : public Component {
    DECLARE_COMPONENT(ResetPickupWeaponSlot, Component);

public:
    int indexPosition = 0;
    int numberOfWeaponsFromStoreActive = 2;
};

} // namespace cubeburst
