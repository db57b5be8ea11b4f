/*
 * Turns a weapon lying in the level into one in the player's inventory, or into ammunition for one
 * already carried. WeaponPickupBase::Give picks between the two, and the derived classes fill in
 * GiveAmmo and Load. A dropped weapon is a WeaponPickupC17 that remembers its clip, is locked for
 * a second, and may be tossed and later frozen in place. WeaponSpawn stands apart and replaces a
 * copy once it has gone.
 */
#include "player/props/weapon_pickup.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "frame/locator.h"
#include "player/fps_player.h"
#include "player/props/droppable_items.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

// Must match the operation name registered for WeaponPickupC17, since both the delayed call and
// its cancelling go by this text.
constexpr std::string_view kSettle = "RestrictRigidBody";
constexpr Color kDroppedGlow{0, 1, 1, 1};

/// Drops a weapon to make room, if it must.
int FreeSlot(PlayerWeapons& inventory) {
    const std::vector<Ref<Weapon>>& slots = inventory.pickUpWeapons;
    // An empty reference marks a free slot, and the first one found is used.
    const auto empty = std::ranges::find(slots, Ref<Weapon>());
    if (empty != slots.end()) return static_cast<int>(empty - slots.begin());
    const int slot = inventory.GetPickUpWeaponWithLessAmmo();
    // The complement passes a slot as a negative number: slot 0 becomes -1 and slot 2 becomes -3.
    if (const Ref<Weapon> givenUp = inventory[~slot]) inventory.DropWeapon(givenUp->id);
    return slot;
}

} // namespace

COMPONENT(WeaponPickupBase) {
    FIELDS(weaponID, weaponPickupReticle);
    OPERATIONS(SetID);
}

void WeaponPickupBase::SetID() {
    const std::string own = ToLower(object().name);
    // The object's name has to contain a weapon's name, not equal it, so extra text around it does
    // no harm.
    weaponID =
        LastWeaponNamed([&](const std::string& name) { return Contains(own, name); }, weaponID);
}

Pickup::Outcome WeaponPickupBase::Give(FPSPlayer& player) {
    if (!player.weaponManager) return Outcome::Ignored;
    PlayerWeapons& inventory = *player.weaponManager;
    if (const Ref<Weapon> owned = inventory[weaponID]) {
        Unlock(*owned);
        GiveAmmo(*owned);
        return Outcome::Taken;
    }
    const Ref<Weapon> weapon = SpawnWeapon(inventory);
    if (!weapon) return Outcome::Ignored;
    Unlock(*weapon);
    // Loading comes before SelectWeapon, so that the weapon has its rounds when it is selected.
    Load(*weapon);
    inventory.SelectWeapon(weaponID);
    return Outcome::Taken;
}

Ref<Weapon> WeaponPickupBase::SpawnWeapon(PlayerWeapons& inventory) const {
    // Checked before FreeSlot runs, because that may drop a weapon; an id without settings must
    // not cost the player one.
    if (!inventory.Settings()[weaponID]) return {};
    return inventory.SpawnWeapon(weaponID, FreeSlot(inventory));
}

void WeaponPickupBase::Unlock(Weapon& weapon) const {
    weapon.unlocked = true;
    // A pick-up that stays can be taken again, so a dropped copy of its weapon would be a
    // duplicate.
    weapon.dropWillDupe = !removeOnUse;
}

void WeaponPickupBase::GiveClip(Weapon& weapon, bool hasRoom) const {
    // A pick-up that stays gives no clip to an owner, or it would be an endless supply. Weapons
    // that are not ranged get none either.
    if (!hasRoom || !removeOnUse || !weapon.IsRanged() || !AmmoManager::instance)
        return Play(fullSound);
    AmmoManager::instance->SetAmmo(weapon.id, weapon.bulletsPerClip);
    weapon.GetAmmo();
}

COMPONENT(WeaponPickup) {}

void WeaponPickup::GiveAmmo(Weapon& weapon) const {
    const DoubleInt pool = weapon.GetAmmo();
    GiveClip(weapon, pool.a < pool.b);
}

COMPONENT(WeaponPickupC17) {
    FIELDS(ammoType, canPickUp, wasAlreadyPicked, lastBullets, itemIndex);
    OPERATIONS(SetAsAlreadyPickedUp, RestrictRigidBody);
}

BoolAndWeapon WeaponPickupC17::CheckIfExistInPlayerWeaponsStack(WeaponID id) {
    const Ref<PlayerWeapons> inventory = Locator::Get<PlayerWeapons>();
    const Ref<Weapon> weapon = inventory ? (*inventory)[id] : nullptr;
    return {static_cast<bool>(weapon), weapon};
}

void WeaponPickupC17::OnStart() {
    // Both lookups go by weaponID, so it must be set before the component starts.
    if (AmmoManager::instance)
        ammoType = static_cast<int>(AmmoManager::instance->GetAmmoType(weaponID));
    if (const auto pool = FindFirst<DroppableItemsManager>()) itemIndex = pool->AddWeapon(weaponID);
}

void WeaponPickupC17::OnTriggerBegin(Collider& other) {
    // Touching something solid on the default layer freezes the position half a second later,
    // which leaves time to come to rest. Triggers do not count as ground.
    if (other.GetLayer() == Layer::Default && !other.IsTrigger()) CallAfter(kSettle, 0.5f);
    Pickup::OnTriggerBegin(other);
}

Pickup::Outcome WeaponPickupC17::Give(FPSPlayer& player) {
    return canPickUp ? WeaponPickupBase::Give(player) : Outcome::Ignored;
}

void WeaponPickupC17::GiveAmmo(Weapon& weapon) const {
    // The remembered clip replaces the owned weapon's loaded rounds, without the test for room.
    if (wasAlreadyPicked)
        weapon.SetLoadedRounds(lastBullets);
    else
        GiveClip(weapon, weapon.bulletsLeft < weapon.maxAmmo);
}

void WeaponPickupC17::Load(Weapon& weapon) const {
    // The remembered clip is restored before AddClipToAmmo, which runs for fresh and dropped
    // weapons alike.
    if (wasAlreadyPicked) {
        Log::Debug("WeaponAlreadyPicked");
        weapon.wasAlreadyPicked = true;
        weapon.SetLoadedRounds(lastBullets);
    }
    weapon.AddClipToAmmo();
}

void WeaponPickupC17::SetAsAlreadyPickedUp(int clip) {
    lastBullets = clip;
    wasAlreadyPicked = true;
    // An earlier lock still waiting would end the new one too soon: dropped again after 0.7
    // seconds, the weapon would open after 0.3 instead of 1.
    StopAllRoutines();
    Start(LockPickUp());
    if (const Ref<Object> glow = object().Child(1)) {
        for (const auto& particles : glow->GetAllInChildren<ParticleSystem>())
            particles->startColor = kDroppedGlow;
    }
}

Routine WeaponPickupC17::LockPickUp() {
    canPickUp = false;
    co_await Seconds(1);
    canPickUp = true;
}

void WeaponPickupC17::Toss(Vec3 impulse) {
    const Ref<Rigidbody> body = Get<Rigidbody>();
    if (!body) return;
    // A freeze still pending from an earlier landing would stop the weapon in flight. The position
    // must also be released before the impulse, or the body could not move; rotation stays locked.
    CancelCalls(kSettle);
    body->freezePosition = Axes::None();
    body->freezeRotation = Axes::All();
    body->AddForce(impulse, ForceMode::Impulse);
}

void WeaponPickupC17::RestrictRigidBody() {
    if (const Ref<Rigidbody> body = Get<Rigidbody>()) body->freezePosition = Axes::All();
}

COMPONENT(WeaponSpawn) {
    FIELDS(gunPrefab, spawnTime);
}

void WeaponSpawn::OnFrame() {
    // The countdown runs only while no active copy exists. It starts at 0, so the first copy
    // appears on the first frame; with a spawnTime of 30, the next comes 30 seconds after that one
    // is taken.
    if (gunInstance && gunInstance->IsActiveSelf()) return;
    timeLeft -= Time::Delta();
    if (timeLeft > 0 || !gunPrefab) return;
    Destroy(gunInstance); // some pick-ups only switch themselves off
    gunInstance = Instantiate(*gunPrefab, transform().Position(), transform().Rotation());
    timeLeft = spawnTime;
}

} // namespace cubeburst
