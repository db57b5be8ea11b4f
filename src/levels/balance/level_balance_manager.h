#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class AmmoPickupC17;
class BaseEnemyWeapon;
class FPSRigidBodyWalker;
class HealthPickup;
class Stats;

/// Applies the level's balance percentages once, before the enemies read their health and damage.
class LevelBalanceManager : public Component {
    DECLARE_COMPONENT(LevelBalanceManager, Component);

public:
    /// Fills whatever the scene left unset from the level's groups of objects.
    void FindParents();

    void ChangeBalance_AmmoPickups();
    void ChangeBalance_EnemyDamage();
    void ChangeBalance_EnemyHP();
    void ChangeBalance_HealthPickups();
    void ChangeBalance_PlayerSpeed();

private:
    void OnStart() override;

    std::vector<Ref<AmmoPickupC17>> ammoPickupsC17;
    std::vector<Ref<BaseEnemyWeapon>> enemiesWeapon;
    std::vector<Ref<Stats>> enemiesStats;
    std::vector<Ref<HealthPickup>> healthPickups;
    Ref<FPSRigidBodyWalker> ridigBodyWalker;
    Ref<Object> ammoPickupsParent, enemiesParent, healthPacksParent, FPSPlayer;
};

} // namespace cubeburst
