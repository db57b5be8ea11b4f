#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"

namespace cubeburst {

class Image;
class PlayerWeapons;
class Text;
class Weapon;

/// One tile of a weapon wheel.
struct WeaponSelectionObj {
    DECLARE_RECORD(WeaponSelectionObj);

    Ref<Image> WeaponImg;
    Ref<Text> WeaponAmmo;

    /// Its picture, and its clip and pool.
    void Show(const Weapon& weapon) const;
};

/// The weapon wheel. It opens on the weapon in the hand, and draws the one it shows when it closes.
class weaponslot : public Component {
    DECLARE_COMPONENT(weaponslot, Component);

public:
    Ref<Text> m_WeaponName;
    WeaponSelectionObj MidWeapon;
    int indexCenter = -1;

private:
    void OnEnable() override;
    void OnDisable() override;
    void FindWeapons();
    void FindMiddleWeapon();

    Ref<PlayerWeapons> playerWeapons;
    std::vector<Ref<Weapon>> weapons;
};

/// Keeps the picture on one of the HUD's pick-up slots true.
class ResetPickupWeaponSlot : public Component {
    DECLARE_COMPONENT(ResetPickupWeaponSlot, Component);

public:
    Ref<Image> weaponIcon;
    Asset<Texture> weaponIconSprite; // for an empty slot
    /// Among all the HUD's slots; 0 until the HUD has set it.
    int indexPosition = 0;
    int numberOfWeaponsFromStoreActive = 2; // only carried

    void ForceReset();

private:
    void OnFrame() override;

    Ref<PlayerWeapons> playerWeapons;
};

} // namespace cubeburst
