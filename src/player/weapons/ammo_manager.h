#pragma once

#include "engine/prelude.h"
#include "engine/scene/scenes.h"
#include "player/weapons/weapon_catalogue.h"

namespace cubeburst {

class PlayerWeapons;
class Text;

/// A pool's content and its maximum.
struct DoubleInt {
    int a = 0;
    int b = 0;

    bool operator==(const DoubleInt&) const = default;
};

/// The spare ammunition, in one pool for each category of weapons. It outlives the scenes, and
/// every load refills it.
class AmmoManager : public Component {
    DECLARE_COMPONENT(AmmoManager, Component);

public:
    enum class AmmoType { Melee, Bows, MechAndCrossbows, Magic, NoCategory = 100 };

    inline static Ref<AmmoManager> instance;

    AmmoManager() { TakeCategories(WeaponsSortByType()); }

    Asset<WeaponsSortByType> weaponsByType;
    std::vector<WeaponID> meleeWeaponIDs, bowsWeaponIDs, mechAndCrossbowsWeaponIDs, magicWeaponIDs;
    int initialAmmoMelee = 20, initialAmmoBows = 20, initialAmmoMechAndCross = 20,
        initialAmmoMagic = 20;
    int ammoMelee = 20, ammoBows = 20, ammoMechAndCross = 20, ammoMagic = 20;
    int maxAmmoMelee = 60, maxAmmoBows = 40, maxAmmoMechAndCross = 40, maxAmmoMagic = 40;
    /// The HUD's slots: those of the carried weapons, and then those of the picked-up ones.
    std::vector<Ref<Object>> weaponSlots;

    /// Adds to the weapon's pool, within 0 and the maximum.
    void SetAmmo(WeaponID id, int amount);
    /// Adds to a pool, up to the maximum.
    void SetAmmo(AmmoType type, int amount);
    /// Takes from the weapon's pool, or without `decrease` sets it to any amount.
    void SetAmmo(WeaponID id, int amount, bool decrease);
    DoubleInt GetAmmo(WeaponID id);
    void ResetAmmoValues();

    AmmoType GetAmmoType(WeaponID id) const;
    bool CompareWeaponType(WeaponID first, WeaponID second) const;
    bool isMeele(WeaponID id) const { return GetAmmoType(id) == AmmoType::Melee; }
    void SetWeaponTypes();

    /// The weapon that the shop has put on an equip slot; `Unarmed` for none.
    static WeaponID HardGetWeaponSlot(int slot);
    static void HardSetWeaponSlot(int slot, WeaponID id);

    void GetSlots();
    void SetAmmoTextOnSlots();
    void UpdateWeaponAmmoOnUI(const Ref<Weapon>& weapon, const Ref<Text>& text);

private:
    struct Pool {
        int& content;
        int maximum;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void TakeCategories(const WeaponsSortByType& categories);
    std::optional<Pool> PoolOf(AmmoType type);
    Routine SetSlots();

    Ref<PlayerWeapons> playerWeapons;
};

} // namespace cubeburst
