/*
 * Raises, in place, the ammo, damage, health and speed numbers of a level's components by
 * percentages read from BalanceCentral. OnStart gathers the targets first and then runs one pass
 * for each kind of number; a pass leaves out whatever was not found. The passes read
 * BalanceCentral::instance without a check of their own and rely on the one in OnStart. Nothing
 * records that a raise has happened, so calling a ChangeBalance method again raises the already
 * raised numbers.
 */
#include "levels/balance/level_balance_manager.h"

#include "enemies/ground/enemy_weapon.h"
#include "enemies/stats.h"
#include "levels/balance/balance_central.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/props/pickups.h"

namespace cubeburst {

namespace {

// A list that already has entries is kept, so one filled in the scene wins over the search. The
// parent is written back through the reference, so the second call for "Enemies" reuses what the
// first one found. Inactive children are gathered too, which covers objects that are switched on
// later.
template <class T>
void Gather(std::vector<Ref<T>>& list, Ref<Object>& parent, std::string_view parentName) {
    if (!parent) parent = FindObject(parentName);
    if (parent && list.empty()) list = parent->GetAllInChildren<T>(Search::IncludeInactive);
}

/// `amountOf` leads from a component to the number that is to be raised.
template <class T, class AmountOf>
void RaiseAll(const std::vector<Ref<T>>& list, AmountOf amountOf, float percent) {
    for (const Ref<T>& entry : list) {
        if (!entry) continue;
        // The reference is what makes the raise stick: the new number is written into the
        // component itself, not into a copy.
        auto& amount = std::invoke(amountOf, *entry);
        amount = BalanceCentral::Raised(amount, percent);
    }
}

} // namespace

COMPONENT(LevelBalanceManager) {
    FIELDS(ammoPickupsC17, enemiesWeapon, enemiesStats, healthPickups, ridigBodyWalker,
           ammoPickupsParent, enemiesParent, healthPacksParent, FPSPlayer);
    ORDER(-1);
}

void LevelBalanceManager::OnStart() {
    if (!BalanceCentral::instance) return;
    FindParents();
    ChangeBalance_AmmoPickups();
    ChangeBalance_EnemyDamage();
    ChangeBalance_EnemyHP();
    ChangeBalance_HealthPickups();
    ChangeBalance_PlayerSpeed();
}

void LevelBalanceManager::FindParents() {
    Gather(ammoPickupsC17, ammoPickupsParent, "Ammo Pickups");
    Gather(enemiesWeapon, enemiesParent, "Enemies");
    Gather(enemiesStats, enemiesParent, "Enemies");
    Gather(healthPickups, healthPacksParent, "Health Pickups");
    if (!FPSPlayer) FPSPlayer = FindObject("FPS Player");
    if (FPSPlayer && !ridigBodyWalker)
        ridigBodyWalker = FPSPlayer->GetInChildren<FPSRigidBodyWalker>();
}

void LevelBalanceManager::ChangeBalance_AmmoPickups() {
    RaiseAll(ammoPickupsC17, &AmmoPickupC17::ammoToAdd, BalanceCentral::instance->GetAmmoDrops());
}

void LevelBalanceManager::ChangeBalance_EnemyDamage() {
    // The damage sits in a nested struct, which a plain member pointer cannot reach. The explicit
    // float& matters, because a lambda returning a copy would give RaiseAll nothing to bind its
    // reference to.
    const auto damageOf = [](BaseEnemyWeapon& gun) -> float& { return gun.properties.damage; };
    RaiseAll(enemiesWeapon, damageOf, BalanceCentral::instance->GetAIDamage());
}

void LevelBalanceManager::ChangeBalance_EnemyHP() {
    RaiseAll(enemiesStats, &Stats::maxHealth, BalanceCentral::instance->GetAIHealthPoints());
}

void LevelBalanceManager::ChangeBalance_HealthPickups() {
    RaiseAll(healthPickups, &HealthPickup::healthToAdd, BalanceCentral::instance->GetHealthPacks());
}

void LevelBalanceManager::ChangeBalance_PlayerSpeed() {
    if (!ridigBodyWalker) return;
    const float percent = BalanceCentral::instance->GetPlayerSpeed();
    // Each speed grows by its own share: at 20 percent a walkSpeed of 5 becomes 5 + 20 * (5 / 100)
    // = 6.
    for (float* speed : {&ridigBodyWalker->walkSpeed, &ridigBodyWalker->sprintSpeed})
        *speed += percent * (*speed / 100);
}

} // namespace cubeburst
