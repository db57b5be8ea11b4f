#pragma once

#include "engine/prelude.h"
#include "player/weapons/weapon_ids.h"
#include "player/weapons/weapon_values.h"

namespace cubeburst {

class Weapon;
struct WeaponAttachmentManager;

/// One level that the shop sells for a weapon.
struct WeaponUpgrade {
    DECLARE_RECORD(WeaponUpgrade);
    using ID = WeaponUpgradeID;

    ID id = ID::None;
    int cost = 0;
    /// What it adds. The sights' values count only for a scope or a target system.
    WeaponValues values;

    int Cost() const { return cost; }
};

/// A weapon's price and upgrades.
struct WeaponStats {
    DECLARE_RECORD(WeaponStats);

    WeaponID _id = WeaponID::Unarmed;
    int cost = 0;
    Ref<Weapon> _weapon; // its template
    std::vector<WeaponUpgrade> upgrade;

    WeaponID id() const { return _id; }
    int WeaponCost() const { return cost; }
    const Ref<Weapon>& weapon() const { return _weapon; }
    const std::vector<WeaponUpgrade>& Upgrade() const { return upgrade; }
    /// Null when the weapon has no such level.
    const WeaponUpgrade* GetUpgrade(WeaponUpgrade::ID level) const;
    /// The values with every level added whose attachment is bought and on.
    WeaponValues GetValues(WeaponValues values, const WeaponAttachmentManager& attachments) const;
};

/// The catalogue of weapon templates. Content names their folder; the starting weapons come first,
/// so that no purchase can crowd them out, and the others follow by id.
struct PlayerWeaponSettings {
    static constexpr const char* kDocument = "weapons/catalogue";
    static PlayerWeaponSettings Load(const Value& document);

    std::vector<Ref<Weapon>> weapons;
    /// What each level grants when its time goal is met.
    std::vector<WeaponID> unlockables;

    const std::vector<Ref<Weapon>>& Weapons() const { return weapons; }
    const std::vector<WeaponID>& Unlockables() const { return unlockables; }
    // Empty when there is none.
    Ref<Weapon> operator[](int index) const;
    Ref<Weapon> operator[](WeaponID id) const;
    /// Puts each template at the position of its id. Those that do not fit are dropped.
    void Sort();
};

/// The slots on which the shop equips weapons.
struct WeaponSlots {
    DECLARE_RECORD(WeaponSlots);

    std::vector<WeaponID> weaponSlot;
};

/// Which weapons share their ammunition.
struct WeaponsSortByType {
    DECLARE_RECORD(WeaponsSortByType);
    WeaponsSortByType();

    std::vector<WeaponID> meleeWeaponIDs, bowsWeaponIDs, mechAndCrossbowsWeaponIDs, magicWeaponIDs;
    int ammoMelee = 20, ammoBows = 20, ammoMechAndCross = 20, ammoMagic = 20;
    int maxAmmoMelee = 60, maxAmmoBows = 40, maxAmmoMechAndCross = 40, maxAmmoMagic = 40;
};

/// The last id, in value order, whose name in lower case passes the test; or else `fallback`.
WeaponID LastWeaponNamed(const std::function<bool(const std::string&)>& fits, WeaponID fallback);

} // namespace cubeburst
