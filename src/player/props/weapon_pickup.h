#pragma once

#include "engine/render/texture.h"
#include "player/props/pickup.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

class PlayerWeapons;
class Weapon;

/// Whether a weapon was found, and the weapon.
struct BoolAndWeapon {
    bool a = false;
    Ref<Weapon> b;
};

/// A weapon lying in the level. It goes into a pick-up slot, or is worth a clip to its owner.
class WeaponPickupBase : public Pickup {
    DECLARE_COMPONENT(WeaponPickupBase, Pickup);

public:
    WeaponID weaponID = WeaponID::Unarmed;
    Asset<Texture> weaponPickupReticle; // only carried

    /// Takes the id from the object's name.
    void SetID();

protected:
    WeaponPickupBase() = default;

    Outcome Give(FPSPlayer& player) override;
    /// For a weapon that the player has already.
    virtual void GiveAmmo(Weapon& weapon) const = 0;
    /// For a weapon that has just been handed over.
    virtual void Load(Weapon&) const {}
    void GiveClip(Weapon& weapon, bool hasRoom) const;

private:
    void Unlock(Weapon& weapon) const;
    /// Empty when the inventory cannot take it.
    Ref<Weapon> SpawnWeapon(PlayerWeapons& inventory) const;
};

/// The form that older levels use. A new weapon brings no ammunition.
class WeaponPickup : public WeaponPickupBase {
    DECLARE_COMPONENT(WeaponPickup, WeaponPickupBase);

private:
    void GiveAmmo(Weapon& weapon) const override;
};

/// Also what a dropped weapon becomes. Its second child holds its glow.
class WeaponPickupC17 : public WeaponPickupBase {
    DECLARE_COMPONENT(WeaponPickupC17, WeaponPickupBase);

public:
    int ammoType = 0; // an AmmoManager::AmmoType
    bool canPickUp = true;
    bool wasAlreadyPicked = false; // the player dropped it
    int lastBullets = 0;
    int itemIndex = 0; // of its spare in the drop pool

    static BoolAndWeapon CheckIfExistInPlayerWeaponsStack(WeaponID id);
    /// Keeps the dropped weapon's clip, and refuses to be taken for a moment.
    void SetAsAlreadyPickedUp(int clip);
    void Toss(Vec3 impulse);
    void RestrictRigidBody();

private:
    void OnStart() override;
    void OnTriggerBegin(Collider& other) override;
    Outcome Give(FPSPlayer& player) override;
    void GiveAmmo(Weapon& weapon) const override;
    void Load(Weapon& weapon) const override;
    void RemovePickup() override { object().SetActive(false); }
    Routine LockPickUp();
};

/// Puts a new copy of a pick-up in its place, some time after the last one was taken.
class WeaponSpawn : public Component {
    DECLARE_COMPONENT(WeaponSpawn, Component);

public:
    Ref<Object> gunPrefab;
    float spawnTime = 30; // seconds

private:
    void OnFrame() override;

    Ref<Object> gunInstance;
    float timeLeft = 0;
};

} // namespace cubeburst
