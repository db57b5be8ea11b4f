#pragma once

#include "engine/render/texture.h"
#include "player/props/pickup.h"
#include "player/weapons/ammo_manager.h"

namespace cubeburst {

/// Ammunition for a whole category.
class AmmoPickUniversal : public Pickup {
    DECLARE_COMPONENT(AmmoPickUniversal, Pickup);

public:
    AmmoManager::AmmoType ammoType = AmmoManager::AmmoType::Melee;
    int ammoToAdd = 1;

private:
    Outcome Give(FPSPlayer& player) override;
    void RemovePickup() override { object().SetActive(false); }
};

/// Ammunition for one weapon. What the player has no weapon for is noted in the save.
class WeaponAmmoPickup : public Pickup {
    DECLARE_COMPONENT(WeaponAmmoPickup, Pickup);

public:
    WeaponID weaponID = WeaponID::Unarmed;
    int ammoToAdd = 1;
    Asset<Texture> ammoPickupReticle; // only carried

protected:
    WeaponAmmoPickup() = default;

private:
    Outcome Give(FPSPlayer& player) override;
};

class AmmoPickupC17 : public WeaponAmmoPickup {
    DECLARE_COMPONENT(AmmoPickupC17, WeaponAmmoPickup);
};

/// The form that older levels use.
class AmmoPickup : public WeaponAmmoPickup {
    DECLARE_COMPONENT(AmmoPickup, WeaponAmmoPickup);

public:
    int weaponNumber = 0; // only carried, for snapshots
};

class HealthPickup : public Pickup {
    DECLARE_COMPONENT(HealthPickup, Pickup);

public:
    float healthToAdd = 25;
    Asset<Texture> healthPickupReticle; // only carried

private:
    Outcome Give(FPSPlayer& player) override;
    void RemovePickup() override { object().SetActive(false); }
};

/// A helmet, or a whole suit with speeds of its own. Only a wounded player takes it.
class Pickup_Armor : public Pickup {
    DECLARE_COMPONENT(Pickup_Armor, Pickup);

public:
    float healthToAdd = 0, armorToAdd = 25, armorVarforFPS = 0;
    bool simpleArmorPiece = false;
    int newWalkSpeed = 0, newSpeed = 0, newJumpSpeed = 0;

private:
    Outcome Give(FPSPlayer& player) override;
    void ShowArmor() const;
    void PutOnSuit(FPSPlayer& player) const;
};

class FoodPickup : public Pickup {
    DECLARE_COMPONENT(FoodPickup, Pickup);

public:
    float hungerToRemove = 15, healthToRestore = 5;

private:
    Outcome Give(FPSPlayer& player) override;
};

class DrinkPickup : public Pickup {
    DECLARE_COMPONENT(DrinkPickup, Pickup);

public:
    float thirstToRemove = 15, healthToRestore = 5;

private:
    Outcome Give(FPSPlayer& player) override;
};

/// Gold for the older gun shop.
class _GoldPickup : public Pickup {
    DECLARE_COMPONENT(_GoldPickup, Pickup);

public:
    int GoldValue = 1;
    Asset<Sound> GoldSound;

private:
    Outcome Give(FPSPlayer& player) override;
    void RemovePickup() override;
};

} // namespace cubeburst
